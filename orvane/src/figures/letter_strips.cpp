// The letter strips: a GC strip, and an aromatic peptide and strip, each the
// sequence in rows of cells with the counted letters shaded.
#include <algorithm>
#include <array>

#include "figkit/letter_classes.h"
#include "figkit/letter_grid.h"
#include "figkit/number_text.h"
#include "figures/returned_row.h"
#include "figures/sequence_builders.h"
#include "figures/sequence_input.h"

namespace orvane::figures {

namespace {

using figkit::number_text;
using qo::format_sig;

// A count and a fraction the model returned.
struct CountAndFraction {
    double count = 0;
    double fraction = 0;
};

// Both outputs have to be present as numbers. If either is missing the result is none, and the
// three builders of this file then return no figure at all rather than one with a gap.
std::optional<CountAndFraction> read_count_and_fraction(const qo::FigureRequest& request, const char* count_name,
                                                        const char* fraction_name) {
    std::optional<double> fraction = qo::result_number(request.solved, fraction_name);
    std::optional<double> count = qo::result_number(request.solved, count_name);
    if (!fraction || !count) return std::nullopt;
    // Both members are doubles, so swapping them would still compile. The count has to come first,
    // although the fraction is read first.
    return CountAndFraction{*count, *fraction};
}

// Shared by the two aromatic figures, so their rows of returned values read the same. The count
// goes through number_text and the fraction through format_sig, as in the captions.
std::string aromatic_returned(const CountAndFraction& values) {
    return "aromatic_count = " + number_text(values.count, 4) + ", aromaticity = " + format_sig(values.fraction, 4);
}

}  // namespace

// The shading comes from the letters of the input, while the numbers in the row and the caption
// are those the model returned. The two are not compared here.
std::optional<qo::Figure> gc_strip_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", 300);
    if (!seq) return std::nullopt;
    std::optional<CountAndFraction> gc = read_count_and_fraction(request, "gc_count", "gc_fraction");
    if (!gc) return std::nullopt;
    // The row width is the sequence length up to 30. A sequence of 12 bases gets one row of 12,
    // and one of 75 gets rows of 30, 30 and 15.
    figkit::TextBlock grid = figkit::letter_grid(*seq, std::min<std::size_t>(seq->size(), 30), 12, figkit::gc_class);
    const std::string count = number_text(gc->count, 4);
    const std::string fraction = format_sig(gc->fraction, 4);
    // The grid reports where it ended in y, and the row of returned values starts 16 below that,
    // so it moves down as the sequence takes more rows.
    figkit::TextBlock row = returned_row("gc_count = " + count + ", gc_fraction = " + fraction, grid.y + 16);
    // The height follows the end of the last row but does not fall below 90, which keeps a one-row
    // figure from becoming too flat.
    return qo::make_figure(request, "sequence", "GC content of a DNA sequence, base by base",
                           "The sequence written base by base, G and C shaded. The model counts " + count +
                               " G or C bases and returns the GC fraction " + fraction + ".",
                           grid.svg + row.svg, std::max(row.y, 90.0));
}

std::optional<qo::Figure> aromatic_peptide_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", 40);
    if (!seq) return std::nullopt;
    std::optional<CountAndFraction> values = read_count_and_fraction(request, "aromatic_count", "aromaticity");
    if (!values) return std::nullopt;
    // The width is fixed at 40, the same number that is passed to read_sequence, where the other
    // two strips shrink their width to a short sequence.
    figkit::TextBlock grid = figkit::letter_grid(*seq, 40, 12, figkit::aromatic_mark_class);
    figkit::TextBlock row = returned_row(aromatic_returned(*values), grid.y + 16);
    return qo::make_figure(request, "example", "Aromatic residues of a peptide",
                           "The sequence " + sequence_text(*seq) +
                               " with its aromatic residues F, W and Y shaded; the model returns aromatic_count = " +
                               number_text(values->count, 4) +
                               " and aromaticity = " + format_sig(values->fraction, 4) + ".",
                           grid.svg + row.svg, std::max(row.y, 80.0));
}

// Unlike the peptide figure, this one gives F, W and Y a shade each, explains them in a legend and
// adds counts taken from the sequence itself next to the model's totals.
std::optional<qo::Figure> aromatic_strip_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", 300);
    if (!seq) return std::nullopt;
    std::optional<CountAndFraction> values = read_count_and_fraction(request, "aromatic_count", "aromaticity");
    if (!values) return std::nullopt;
    const std::size_t n = seq->size();
    // A protein of 45 residues is written in rows of 20, 20 and 5, and one of 8 residues in a
    // single row of 8. The caption quotes this width, so it must be the one given to the grid.
    const std::size_t w = std::min<std::size_t>(n, 20);
    // The title at y 22, the legend at 46 and the grid at 58 are fixed positions. A change to one
    // of them has to leave room for the next.
    std::string body = "<text class=\"qop-mt\" x=\"16\" y=\"22\">Aromatic residues along the sequence</text>";
    const std::array<figkit::LegendEntry, 3> legend{{{"qop-b", "F phenylalanine"},
                                                     {"qop-b2", "W tryptophan"},
                                                     {"qop-b3", "Y tyrosine"}}};
    body += figkit::legend_row(legend, 46);
    figkit::TextBlock grid = figkit::letter_grid(*seq, w, 58, figkit::aromatic_class);
    body += grid.svg;
    std::vector<figkit::LabelRow> counts;
    for (char32_t letter : {U'F', U'W', U'Y'}) {
        // The comparison is exact, so a small letter would not be counted. The share shown next to
        // the count divides by n: 3 of 40 residues gives 0.075.
        const auto k = static_cast<std::size_t>(std::ranges::count(*seq, letter));
        counts.push_back({sequence_text(std::u32string(1, letter)) + ":",
                          std::to_string(k) + " of " + std::to_string(n) + " residues (" +
                              format_sig(static_cast<double>(k) / static_cast<double>(n), 4) + ")"});
    }
    // From here the layout is chained: the counts start 18 below the grid, the returned values
    // start where the counts end, and the figure height is taken from the last of them.
    figkit::TextBlock count_rows = figkit::label_value_rows(counts, grid.y + 18);
    figkit::TextBlock row = returned_row(aromatic_returned(*values), count_rows.y);
    body += count_rows.svg + row.svg;
    return qo::make_figure(request, "sequence", "Aromatic residues along a protein",
                           "The " + std::to_string(n) + "-residue sequence written " + std::to_string(w) +
                               " residues per row (row start numbers on the left), F, W and Y shaded; below, the "
                               "count of each (read from the sequence) and the aromaticity the model returns: "
                               "aromatic_count = " +
                               number_text(values->count, 4) + ", aromaticity = " + format_sig(values->fraction, 4) +
                               ".",
                           body, row.y + 4);
}

}  // namespace orvane::figures
