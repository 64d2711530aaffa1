// The strand figures: a DNA strand over its partner strand, and a DNA read
// as the coding and as the template strand with the mRNA of each.
#include <algorithm>
#include <array>

#include "figkit/letter_classes.h"
#include "figkit/letter_grid.h"
#include "figures/input_text.h"
#include "figures/returned_row.h"
#include "figures/sequence_builders.h"
#include "figures/sequence_input.h"

namespace orvane::figures {

namespace {

using qo::svg_fixed1;

// Expects upper-case letters, as read_sequence gives them. U is paired with A like T, so
// complementing twice turns U into T, and N stays N. Other letters have no partner here and give
// an empty result, which makes duplex_figure give up.
std::optional<char32_t> complement(char32_t base) {
    switch (base) {
    case U'A': return U'T';
    case U'C': return U'G';
    case U'G': return U'C';
    case U'N': return U'N';
    case U'T': return U'A';
    case U'U': return U'A';
    default: return std::nullopt;
    }
}

}  // namespace

// Builds the partner strand itself and draws it only if it agrees with the solver's revcomp, so
// the picture and the returned text can't contradict each other. Input with no letters, or with
// more than 40, gives no figure.
std::optional<qo::Figure> duplex_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", 40);
    if (!seq) return std::nullopt;
    std::optional<std::string> revcomp = qo::result_text(request.solved.values, "revcomp");
    if (!revcomp) return std::nullopt;
    // The partner is built from upper-case letters, so the returned text is brought to the same
    // case before the comparison.
    const std::string returned = ascii_upper(*revcomp);
    // Kept in the order of the given strand, so each letter falls under the one it pairs with.
    std::u32string partner;
    for (char32_t base : *seq) {
        std::optional<char32_t> pair = complement(base);
        if (!pair) return std::nullopt;
        partner.push_back(*pair);
    }
    // The partner reads 3' to 5' as built, so it is reversed for the check: AACG gives the partner
    // TTGC, which read backwards is CGTT and must equal revcomp.
    if (sequence_text(std::u32string(partner.rbegin(), partner.rend())) != returned) return std::nullopt;

    const std::size_t n = seq->size();
    std::string body = "<text class=\"qop-lt\" x=\"16\" y=\"22\">given strand 5' to 3'</text>";
    figkit::TextBlock given = figkit::letter_grid(*seq, n, 30, figkit::base_pair_class);
    // Same column count as the grid above, so the pairs line up; its top follows from where the
    // first grid ended.
    figkit::TextBlock paired = figkit::letter_grid(partner, n, given.y + 10, figkit::base_pair_class);
    body += given.svg + paired.svg;
    body += "<text class=\"qop-lt\" x=\"16\" y=\"" + svg_fixed1(paired.y + 12) +
            "\">partner strand, written 3' to 5' under it</text>";
    const std::array<figkit::LegendEntry, 2> legend{{{"qop-b", "A-T pair"}, {"qop-b2", "G-C pair"}}};
    body += figkit::legend_row(legend, paired.y + 34);
    figkit::TextBlock row = returned_row("revcomp = " + returned, paired.y + 56);
    body += row.svg;
    // The height follows the returned row but doesn't go below 120.
    return qo::make_figure(request, "duplex", "Reverse complement: the partner strand of a DNA sequence",
                           "The given strand " + sequence_text(*seq) +
                               " (top, 5' to 3') paired with its partner strand (bottom, 3' to 5'); A-T and G-C "
                               "pairs in two colours. Read 5' to 3', the partner strand is the model's reverse "
                               "complement, revcomp = " +
                               returned + ".",
                           body, std::max(row.y, 120.0));
}

// Solves the same DNA twice, once for each reading of the strand, whatever the request asked for.
// The strand input only decides which of the two blocks is marked as the input, yet the figure is
// withheld when it is missing.
std::optional<qo::Figure> transcription_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", 40);
    if (!seq) return std::nullopt;
    std::optional<std::string> given = text_input(request, "strand");
    if (!given) return std::nullopt;
    std::string body;
    std::vector<std::string> entries;
    double y = 16;
    // Each failure inside the loop returns at once, so after it entries holds exactly two texts,
    // coding first. The description relies on this when it reads entries[0] and entries[1].
    for (const char* strand : {"coding", "template"}) {
        const qo::ExtraInput extra{"strand", qo::InputValue(qo::InputValue::Text{strand})};
        std::optional<qo::SolveResult> result = qo::solve_varied(request, {&extra, 1});
        if (!result) return std::nullopt;
        // Points into result->values, so it is valid only within this pass of the loop; the text
        // is copied into mrna before the result goes away.
        const qo::OutputValue* mrna_value = nullptr;
        for (const qo::OutputValue& value : result->values)
            if (value.symbol == "mrna") {
                mrna_value = &value;
                break;
            }
        if (!mrna_value || !mrna_value->value.is_string()) return std::nullopt;
        const std::string mrna = mrna_value->value.as_string();
        const std::u32string mrna_letters = figkit::letters_of(mrna);
        body += "<text class=\"qop-bt\" x=\"16\" y=\"" + svg_fixed1(y + 8) + "\">" + strand + " strand given" +
                (equal_ignoring_ascii_case(strand, *given) ? " (the input)" : "") + "</text>";
        // The mRNA may differ in length from the DNA. Giving both grids the longer length as their
        // width keeps their columns aligned.
        const std::size_t w = std::max(seq->size(), mrna_letters.size());
        figkit::TextBlock dna = figkit::letter_grid(*seq, w, y + 16, figkit::thymine_class);
        figkit::TextBlock rna = figkit::letter_grid(mrna_letters, w, dna.y, figkit::uracil_class);
        body += dna.svg + rna.svg;
        // Both row labels sit 20 units below the top of their grid: the DNA grid starts at y + 16,
        // hence y + 36, and the mRNA grid starts at dna.y.
        body += "<text class=\"qop-lt\" x=\"52\" y=\"" + svg_fixed1(y + 36) +
                "\" text-anchor=\"end\">DNA</text><text class=\"qop-lt\" x=\"52\" y=\"" + svg_fixed1(dna.y + 20) +
                "\" text-anchor=\"end\">mRNA</text>";
        entries.push_back(std::string(strand) + ": " + mrna);
        // Carries the end of this block over as the top of the next; after the loop the same y
        // gives the figure's height.
        y = rna.y + 8;
    }
    return qo::make_figure(request, "sequence", "Transcription from the coding or the template strand",
                           "The DNA " + sequence_text(*seq) +
                               " (5' to 3') given once as the coding strand and once as the template strand, with "
                               "the mRNA the model returns for each (5' to 3'): " +
                               entries[0] + "; " + entries[1] + ". T and U shaded.",
                           body, y + 4);
}

}  // namespace orvane::figures
