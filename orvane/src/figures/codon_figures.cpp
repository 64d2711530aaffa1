// The codon figures: a coding sequence in codons with the amino acids the
// model assigns, and the longest reading frame with the model's translation.
#include <algorithm>
#include <array>
#include <cmath>

#include "figkit/letter_classes.h"
#include "figkit/letter_grid.h"
#include "figkit/number_text.h"
#include "figures/returned_row.h"
#include "figures/sequence_builders.h"
#include "figures/sequence_input.h"

namespace orvane::figures {

namespace {

using figkit::number_text;
using qo::svg_fixed1;

// The cell pitch of letter_grid for a row of per_row letters.
double cell_pitch(std::size_t per_row) { return std::min(440.0 / static_cast<double>(per_row), 30.0); }

// The x of the middle of the three cells from letter i on.
double codon_middle(double i, double pitch) { return (i + 1.5) * pitch + 60 - 1; }

// The letter is converted from a code point to text and escaped before it enters the SVG. The x
// given is the middle of the text, as the anchor says.
std::string amino_acid_text(double x, double y, char32_t letter) {
    return "<text class=\"qop-vt\" x=\"" + svg_fixed1(x) + "\" y=\"" + svg_fixed1(y) + "\" text-anchor=\"middle\">" +
           qo::svg_escape(sequence_text(std::u32string(1, letter))) + "</text>";
}

// Compares upper-case DNA letters exactly, so a codon written with U or in lower case does not
// count as a stop.
bool is_stop(std::u32string_view codon) { return codon == U"TAA" || codon == U"TAG" || codon == U"TGA"; }

// The leftmost ATG whose first in-frame stop closes exactly length letters
// after it.
std::optional<std::size_t> frame_start(std::u32string_view seq, std::size_t length) {
    const std::size_t n = seq.size();
    // The bound is written as s + 2 < n because n - 2 would wrap around for an unsigned n below 2.
    for (std::size_t s = 0; s + 2 < n; ++s) {
        if (seq.substr(s, 3) != U"ATG") continue;
        for (std::size_t c = s; c + 3 <= n; c += 3)
            if (is_stop(seq.substr(c, 3))) {
                // The length counts both the start and the stop codon. In ATGAAATAG the stop is
                // found at c = 6, giving 6 + 3 - 0 = 9.
                if (c + 3 - s == length) return s;
                // A later stop cannot close this frame, so a first stop at the wrong distance ends
                // the attempt and the search goes on to the next ATG.
                break;
            }
    }
    return std::nullopt;
}

std::optional<std::string> text_output(const qo::SolveResult& result, std::string_view name) {
    // The first value with this symbol decides the result: if it is not a string, the function
    // returns nothing without looking further.
    for (const qo::OutputValue& value : result.values)
        if (value.symbol == name) return value.value.is_string() ? std::optional(value.value.as_string()) : std::nullopt;
    return std::nullopt;
}

}  // namespace

std::optional<qo::Figure> codon_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", 60);
    if (!seq) return std::nullopt;
    std::optional<std::string> protein_text = qo::result_text(request.solved.values, "protein");
    if (!protein_text) return std::nullopt;
    const std::u32string protein = figkit::letters_of(*protein_text);
    // Whole codons only: one or two letters left over at the end are not drawn, so 11 letters give
    // 3 codons.
    const std::size_t codons = seq->size() / 3;
    // At least one codon is needed, as the cell pitch divides by the letter count, and a protein
    // with more letters than codons could not be placed under the grid.
    if (seq->size() < 3 || protein.size() > codons) return std::nullopt;
    std::optional<double> length = qo::result_number(request.solved, "length");
    if (!length) return std::nullopt;

    const std::size_t per_row = std::min<std::size_t>(3 * codons, 60);
    figkit::TextBlock grid =
        figkit::letter_grid(std::u32string_view(*seq).substr(0, 3 * codons), per_row, 30, figkit::codon_class);
    std::string body = grid.svg;
    // Must agree with the pitch letter_grid uses for its row, or the numbers and amino acids drift
    // away from their codons. Twelve letters would give 36.7 and are held to 30; sixty give 7.33.
    const double pitch = cell_pitch(3 * codons);
    for (std::size_t k = 0; k < codons; ++k) {
        // For the first codon at a pitch of 30 this is 1.5 * 30 + 59 = 104.
        const double x = codon_middle(static_cast<double>(3 * k), pitch);
        body += "<text class=\"qop-t\" x=\"" + svg_fixed1(x) + "\" y=\"22\" text-anchor=\"middle\"" + qo::svg_font_size(11) + ">" +
                std::to_string(k + 1) + "</text>";
        // Every codon gets its number, but the protein may be shorter than the codon count, and
        // the codons past its end are left without a letter.
        if (k < protein.size()) body += amino_acid_text(x, grid.y + 12, protein[k]);
    }
    figkit::TextBlock row =
        returned_row("protein = " + *protein_text + ", length = " + number_text(*length, 4), grid.y + 36);
    body += row.svg;
    return qo::make_figure(request, "codons", "Translation: codons and the amino acids they encode",
                           "The coding sequence read in codons (numbered, alternately shaded) with the amino acid "
                           "the model assigns under each codon by the standard genetic code (a stop is shown as *). "
                           "Returned: protein = " +
                               *protein_text + ".",
                           body, std::max(row.y, 110.0));
}

std::optional<qo::Figure> orf_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", 60);
    if (!seq) return std::nullopt;
    std::optional<double> length_nt = qo::result_number(request.solved, "length_nt");
    std::optional<double> protein_length = qo::result_number(request.solved, "protein_length");
    std::optional<double> orf_count = qo::result_number(request.solved, "orf_count");
    if (!length_nt || !protein_length || !orf_count) return std::nullopt;
    // A frame longer than the 60-letter sequence is never found, so the cap
    // only keeps the conversion defined.
    const auto length = static_cast<std::size_t>(std::clamp(std::floor(*length_nt), 0.0, 1e6));
    // The model's result gives the length of the frame but its position is found here by search. A
    // length of 0 matches nothing, since an ATG and a stop already take 6 letters, and the figure
    // is then not drawn.
    std::optional<std::size_t> start = frame_start(*seq, length);
    if (!start) return std::nullopt;
    // Only the letters of the frame are sent to the translation capability, so letter k of the
    // returned protein belongs to codon k counted from the start codon, not from the start of the
    // sequence.
    const std::array<qo::ExtraInput, 2> inputs{
        {{"seq", qo::InputValue(qo::InputValue::Text{sequence_text(seq->substr(*start, length))})},
         {"stops", qo::InputValue(qo::InputValue::Text{"truncate"})}}};
    std::optional<qo::SolveResult> translated = qo::solve_capability(request, "bio_translation", inputs);
    if (!translated) return std::nullopt;
    std::optional<std::string> protein_text = text_output(*translated, "protein");
    if (!protein_text) return std::nullopt;
    const std::u32string protein = figkit::letters_of(*protein_text);

    const std::array<figkit::LegendEntry, 3> legend{
        {{"qop-b2", "start codon"}, {"qop-b", "codons"}, {"qop-b3", "stop codon"}}};
    std::string body = figkit::legend_row(legend, 18);
    const std::size_t n = seq->size();
    // The whole sequence is laid out as one row of n letters, which is why the pitch below is
    // taken from n. The class function receives the start and length to tell the frame from its
    // surroundings.
    figkit::TextBlock grid = figkit::letter_grid(*seq, n, 30, figkit::orf_class(*start, length));
    body += grid.svg;
    const double pitch = cell_pitch(n);
    // The offset of the frame is added to the codon position: with a start at letter 4, counted
    // from 0, amino acid k = 2 is centred on the three cells from letter 10.
    for (std::size_t k = 0; k < protein.size(); ++k)
        body += amino_acid_text(codon_middle(static_cast<double>(3 * k + *start), pitch), grid.y + 12, protein[k]);
    const std::string length_text = std::to_string(length);
    const std::string protein_length_text = number_text(*protein_length, 4);
    const std::string count_text = number_text(*orf_count, 4);
    figkit::TextBlock row = returned_row("length_nt = " + length_text + ", protein_length = " + protein_length_text +
                                             ", orf_count = " + count_text,
                                         grid.y + 36);
    body += row.svg;
    return qo::make_figure(
        request, "orf", "Longest open reading frame of a DNA sequence",
        "The sequence (5' to 3') with its longest open reading frame shaded: the start codon ATG, the codons and "
        "the stop codon; under it, the model's translation of that frame, " +
            *protein_text + ". The model returns length_nt = " + length_text + " (stop included), protein_length = " +
            protein_length_text + " and orf_count = " + count_text +
            "; the frame is located as the ATG whose first in-frame stop closes " + length_text + " bases later.",
        body, std::max(row.y, 110.0));
}

}  // namespace orvane::figures
