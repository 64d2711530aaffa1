// fitch_figure: the tree with each leaf's character states beside it and,
// under every site, the changes the model needs for that site alone.
#include <algorithm>
#include <cmath>

#include "figkit/letter_grid.h"
#include "figkit/number_text.h"
#include "figkit/svg_text.h"
#include "figures/input_text.h"
#include "figures/sequence_input.h"
#include "figures/tree_builders.h"
#include "orvane/figkit/figure_tree.h"
#include "orvane/figkit/tree_drawing.h"
#include "qo/text/unicode.h"

namespace orvane::figures {

namespace {

using figkit::number_text;
using qo::svg_fixed1;

// Draws a tree with a grid of character states beside its leaves and a row of change counts below.
// The states are read into one record per taxon, then the model is solved again for each site
// alone, and the separate scores must add up to the solved score before anything is drawn. Leaves
// and records are joined by name. Any input that is absent, malformed, too large or inconsistent
// ends in no figure, not a partial one. The site limit also caps the number of extra solves.
constexpr std::size_t most_sites = 20;
constexpr std::size_t most_leaves = 12;

// The states are held as whole code points, so their count is the number of sites and an index
// picks one letter, whatever its length in UTF-8.
struct TaxonStates {
    std::string name;
    std::u32string states;
};

// The words of the text split at Unicode white space, each cut at its first
// ':' into a name and its states; none for a word without ':'.
std::optional<std::vector<TaxonStates>> read_taxon_states(std::string_view text) {
    std::vector<TaxonStates> records;
    std::u32string word;
    auto finish = [&]() -> bool {
        // An empty word is no error, so leading, trailing and repeated white space is skipped.
        if (word.empty()) return true;
        const std::size_t colon = word.find(U':');
        if (colon == std::u32string::npos) return false;
        // Only the first colon cuts: "A:CG:T" gives the name A and the states "CG:T".
        records.push_back({sequence_text(word.substr(0, colon)), word.substr(colon + 1)});
        word.clear();
        return true;
    };
    for (char32_t c : figkit::letters_of(text)) {
        if (!qo::unicode::is_white_space(c)) {
            word.push_back(c);
        } else if (!finish()) {
            return std::nullopt;
        }
    }
    // The last word usually has no white space after it, so it must be closed here.
    if (!finish()) return std::nullopt;
    return records;
}

// T and U share a class, so DNA and RNA look alike. Lower-case letters, gaps and other symbols get
// the default.
const char* state_class(char32_t c) {
    switch (c) {
    case U'A': return "qop-b";
    case U'C': return "qop-b2";
    case U'G': return "qop-b3";
    case U'T':
    case U'U': return "qop-b4";
    default: return "qop-ka";
    }
}

}  // namespace

std::optional<qo::Figure> fitch_figure(qo::FigureRequest& request) {
    std::optional<std::string> tree_text = text_input(request, "tree");
    if (!tree_text) return std::nullopt;
    std::optional<figkit::FigureTree> tree = figkit::read_figure_tree(*tree_text);
    if (!tree) return std::nullopt;
    std::optional<std::string> states_text = text_input(request, "states");
    std::optional<double> score = qo::result_number(request.solved, "score");
    if (!states_text || !score) return std::nullopt;
    std::optional<std::vector<TaxonStates>> records = read_taxon_states(*states_text);
    if (!records || records->empty()) return std::nullopt;
    // The first record sets the site count, and every other record must have the same length,
    // which makes the indexing by k below valid.
    const std::size_t sites = records->front().states.size();
    if (sites < 1 || sites > most_sites) return std::nullopt;
    for (const TaxonStates& record : *records)
        if (record.states.size() != sites) return std::nullopt;
    const std::size_t n = tree->leaves().size();
    if (n > most_leaves) return std::nullopt;

    std::vector<double> site_scores;
    double sum = 0;
    for (std::size_t k = 0; k < sites; ++k) {
        // Rebuilds the input in its own format with one letter per taxon: from "A:CG B:CT", k = 1
        // gives "A:G B:T".
        std::string site;
        for (const TaxonStates& record : *records)
            site += (site.empty() ? "" : " ") + record.name + ":" + sequence_text(record.states.substr(k, 1));
        const qo::ExtraInput extra{"states", qo::InputValue(qo::InputValue::Text{site})};
        std::optional<qo::SolveResult> result = qo::solve_varied(request, {&extra, 1});
        std::optional<double> site_score = result ? qo::result_number(*result, "score") : std::nullopt;
        if (!site_score) return std::nullopt;
        site_scores.push_back(*site_score);
        sum += *site_score;
    }
    // Parsimony scores add over sites, so counts of 2, 0 and 1 need a score of 3. The negated
    // comparison also rejects NaN.
    if (!(std::abs(sum - *score) < 1e-9)) return std::nullopt;

    const double span = static_cast<double>(n - 1) * 26;
    const figkit::TreeDrawing drawing = figkit::draw_tree(*tree, {30, 46, 180, span}, false, false, figkit::plain_edges);
    // The columns share 240 units but are never wider than 26, the leaf spacing: 20 sites give 12
    // each, 5 sites give 26.
    const double s = std::min(240.0 / static_cast<double>(sites), 26.0);
    const double h = s / 2;
    std::string cells;
    for (const figkit::PlacedNode& leaf : figkit::leaf_points(drawing, *tree)) {
        // The drawing's leaf order need not be the order of the records, hence the search by name;
        // of two records with one name the first is used.
        const auto record = std::ranges::find(*records, tree->names[leaf.node], &TaxonStates::name);
        if (record == records->end()) return std::nullopt;
        for (std::size_t k = 0; k < sites; ++k) {
            const char32_t c = record->states[k];
            const double x = 260 + static_cast<double>(k) * s;
            cells += "<rect class=\"" + std::string(state_class(c)) + "\" x=\"" + svg_fixed1(x) + "\" y=\"" +
                     svg_fixed1(leaf.y - h + 1) + "\" width=\"" + svg_fixed1(s - 2) + "\" height=\"" +
                     svg_fixed1(s - 2) + "\"/><text class=\"qop-bt\" x=\"" + svg_fixed1(x + h - 1) + "\" y=\"" +
                     svg_fixed1(leaf.y + 5) + "\" text-anchor=\"middle\">" +
                     figkit::xml_escape(sequence_text(std::u32string(1, c))) + "</text>";
        }
    }
    // The counts' row moves down with the leaves: 12 leaves give a span of 286 and y = 362, and
    // the figure ends 16 below that. Each count uses the same centre formula as the letters above
    // it.
    const double y = span + 76;
    std::string scores = "<text class=\"qop-lt\" x=\"252.0\" y=\"" + svg_fixed1(y) +
                         "\" text-anchor=\"end\">changes per site</text>";
    for (std::size_t k = 0; k < sites; ++k)
        scores += "<text class=\"qop-vt\" x=\"" + svg_fixed1(260 + static_cast<double>(k) * s + h - 1) + "\" y=\"" +
                  svg_fixed1(y) + "\" text-anchor=\"middle\">" + number_text(site_scores[k], 4) + "</text>";
    const std::string score_text = number_text(*score, 6);
    std::string site_list;
    for (const std::string& text : figkit::number_texts_short(site_scores))
        site_list += (site_list.empty() ? "" : ", ") + text;
    return qo::make_figure(
        request, "tree", "Fitch parsimony: changes needed at each site",
        "The tree " + *tree_text + ", with the character states of each taxon at " + std::to_string(sites) +
            " sites (" + *states_text +
            "); letters of a site are coloured by state. Under each site, the minimum number of changes the model "
            "returns for that site alone (" +
            site_list + "); their sum is the Fitch parsimony score of all sites, score = " + score_text + ".",
        "<text class=\"qop-mt\" x=\"16\" y=\"22\">parsimony score = " + score_text + "</text>" + drawing.svg + cells +
            scores,
        y + 16);
}

}  // namespace orvane::figures
