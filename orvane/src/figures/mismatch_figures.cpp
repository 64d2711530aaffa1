// The mismatch and k-mer figures: two aligned sequences with their differing
// positions shaded, and a sequence with its most frequent k-mer shaded.
#include <algorithm>
#include <cmath>
#include <variant>

#include "figkit/letter_classes.h"
#include "figkit/letter_grid.h"
#include "figkit/number_text.h"
#include "figures/input_text.h"
#include "figures/returned_row.h"
#include "figures/sequence_builders.h"
#include "figures/sequence_input.h"

namespace orvane::figures {

namespace {

using figkit::number_text;
using qo::format_sig;
using qo::svg_fixed1;

// The k of the input: numbers cut toward zero (below 0 as 0), a boolean as
// 0 or 1, any other kind as 0; none when the input cannot be read.
std::optional<std::size_t> read_k(const qo::FigureRequest& request) {
    std::optional<qo::CoercedInput> input = qo::read_input(request, "k");
    if (!input) return std::nullopt;
    // The value is clamped before the cast because converting a negative or too large double to an
    // unsigned integer is undefined. 3.9 gives 3, -2 gives 0 and 5e12 gives 1e9.
    auto whole = [](double v) { return static_cast<std::size_t>(std::clamp(std::trunc(v), 0.0, 1e9)); };
    if (const auto* number = std::get_if<qo::CoercedInput::Number>(&input->data)) return whole(number->value);
    if (const auto* integer = std::get_if<qo::CoercedInput::Integer>(&input->data))
        return whole(static_cast<double>(integer->value));
    if (const auto* flag = std::get_if<qo::CoercedInput::Boolean>(&input->data)) return flag->value ? 1 : 0;
    // Zero rather than none: the k-mer figure is then still drawn, just without shading.
    return std::size_t{0};
}

}  // namespace

// The mismatches are found again from the two sequences, and the figure is drawn only when their
// number is the one the model returned.
std::optional<qo::Figure> hamming_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> first = read_sequence(request, "seq1", 60);
    std::optional<std::u32string> second = read_sequence(request, "seq2", 60);
    // Positions are compared one to one, so sequences of unequal length have no figure. This also
    // keeps the index into the second sequence within range.
    if (!first || !second || first->size() != second->size()) return std::nullopt;
    std::optional<double> mismatches = qo::result_number(request.solved, "mismatches");
    if (!mismatches) return std::nullopt;
    const std::size_t n = first->size();
    std::vector<bool> flags(n);
    std::size_t differing = 0;
    // Sets the flag of the position and adds it to the count in one step. ACGT against AGGA flags
    // the second and the fourth letter and gives 2.
    for (std::size_t i = 0; i < n; ++i) differing += (flags[i] = (*first)[i] != (*second)[i]) ? 1 : 0;
    // An exact comparison is fine for a small whole number held in a double. It keeps the shaded
    // cells from contradicting the number printed below them.
    if (static_cast<double>(differing) != *mismatches) return std::nullopt;
    std::optional<double> p_distance = qo::result_number(request.solved, "p_distance");
    std::optional<double> identity = qo::result_number(request.solved, "identity");
    if (!p_distance || !identity) return std::nullopt;

    // Both grids are n letters wide, so each sequence takes one row, and both use the same flags,
    // so shaded cells stand in pairs. The 12 added to top.y leaves the gap for the bars.
    figkit::TextBlock top = figkit::letter_grid(*first, n, 12, figkit::marked_letter_class(flags));
    figkit::TextBlock bottom = figkit::letter_grid(*second, n, top.y + 12, figkit::marked_letter_class(flags));
    std::string body = top.svg + bottom.svg;
    // The spacing of the bars, 440 shared among the letters but at most 30: 10 letters give 30 and
    // 40 letters give 11. It has to equal the cell spacing of the grid, or the bars drift away
    // from their letters.
    const double pitch = std::min(440.0 / static_cast<double>(n), 30.0);
    for (std::size_t i = 0; i < n; ++i) {
        if (flags[i]) continue;
        // The left edge of cell i plus half its width, the cell being 2 narrower than the pitch.
        // With 40 letters and i = 2 this is 22 + 60 + 4.5 = 86.5.
        const std::string x = svg_fixed1(static_cast<double>(i) * pitch + 60 + (pitch - 2) / 2);
        // The bar runs from 2 above the end of the first grid to 2 short of the start of the
        // second, so it spans the gap between the two rows.
        body += "<path class=\"qop-k\" d=\"M" + x + "," + svg_fixed1(top.y - 2) + " L" + x + "," +
                svg_fixed1(top.y + 10) + "\"/>";
    }
    const std::string count = number_text(*mismatches, 4);
    figkit::TextBlock row = returned_row("mismatches = " + count + ", p_distance = " + format_sig(*p_distance, 4) +
                                             ", identity = " + format_sig(*identity, 4),
                                         bottom.y + 16);
    body += row.svg;
    return qo::make_figure(request, "alignment", "Hamming distance: mismatched positions of two sequences",
                           "Two aligned sequences of " + std::to_string(n) +
                               " letters: positions where they differ are shaded, equal positions joined by a bar. "
                               "The model returns mismatches = " +
                               count + ".",
                           body, std::max(row.y, 110.0));
}

// The shading is worked out here from the sequence and the returned k-mer. The total, distinct and
// highest counts are printed as the model returned them.
std::optional<qo::Figure> kmer_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", 60);
    if (!seq) return std::nullopt;
    std::optional<std::size_t> k = read_k(request);
    if (!k) return std::nullopt;
    std::optional<std::string> most_frequent = qo::result_text(request.solved.values, "most_frequent");
    if (!most_frequent) return std::nullopt;
    // The capital form is used for the search as well as in the row and the caption, so the text
    // shown is the one that was looked for.
    const std::string kmer = ascii_upper(*most_frequent);
    std::optional<double> total = qo::result_number(request.solved, "total");
    std::optional<double> distinct = qo::result_number(request.solved, "distinct");
    std::optional<double> max_count = qo::result_number(request.solved, "max_count");
    if (!total || !distinct || !max_count) return std::nullopt;

    const std::size_t n = seq->size();
    // Converted to the same character type as the sequence, so that its size counts letters and
    // can be compared with k.
    const std::u32string kmer_letters = figkit::letters_of(kmer);
    std::vector<bool> flags(n);
    // A k of 0, a k beyond the sequence length or a k-mer of another length leaves the flags
    // unset, and the figure appears unshaded. Otherwise each window is compared, the last one
    // starting at n - k. Occurrences may overlap: in ATATA with k = 3, ATA matches at 0 and 2, and
    // all five letters are shaded.
    if (*k >= 1 && *k <= n && kmer_letters.size() == *k)
        for (std::size_t u = 0; u + *k <= n; ++u)
            if (std::u32string_view(*seq).substr(u, *k) == kmer_letters)
                std::fill(flags.begin() + static_cast<std::ptrdiff_t>(u),
                          flags.begin() + static_cast<std::ptrdiff_t>(u + *k), true);
    figkit::TextBlock grid =
        figkit::letter_grid(*seq, std::min<std::size_t>(n, 30), 12, figkit::marked_letter_class(flags));
    const std::string total_text = number_text(*total, 4);
    const std::string distinct_text = number_text(*distinct, 4);
    const std::string max_text = number_text(*max_count, 4);
    figkit::TextBlock row = returned_row("total = " + total_text + ", distinct = " + distinct_text +
                                             ", most_frequent = " + kmer + ", max_count = " + max_text,
                                         grid.y + 16);
    // The title and caption use the whole number from read_k, so an input of 2.7 is described as
    // 2-mers.
    const std::string k_text = std::to_string(*k);
    return qo::make_figure(request, "sequence", "Counting " + k_text + "-mers along a sequence",
                           "The " + std::to_string(n) + "-letter sequence cut into overlapping " + k_text +
                               "-mers: the model counts " + total_text + " " + k_text + "-mers, " + distinct_text +
                               " of them distinct, the most frequent being " + kmer + " (" + max_text +
                               " times, shaded where it occurs).",
                           grid.svg + row.svg, std::max(row.y, 90.0));
}

}  // namespace orvane::figures
