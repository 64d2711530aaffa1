// haplotype_table_figure: the four haplotype counts of two loci as a shaded
// 2 x 2 table with the model's disequilibrium measures above it.
#include <array>
#include <string>
#include <vector>

#include "figkit/number_text.h"
#include "figures/popgen_builders.h"
#include "figures/request_numbers.h"
#include "orvane/figkit/heat_table.h"

namespace orvane::figures {

// Collects the four counts, then the three measures of the solved request, and gives up with no
// figure as soon as one of them is missing. The counts travel in the fixed order AB, Ab, aB, ab,
// which both the shaded table and the caption index by position. The drawn table supplies the
// figure's body and its height, so the figure grows with whatever the table helper lays out.
std::optional<qo::Figure> haplotype_table_figure(qo::FigureRequest& request) {
    std::array<double, 4> counts{};
    constexpr const char* names[] = {"n_AB", "n_Ab", "n_aB", "n_ab"};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const std::optional<double> v = input_number(request, names[i]);
        if (!v) return std::nullopt;
        counts[i] = *v;
    }
    const std::optional<double> d = qo::result_number(request.solved, "D");
    const std::optional<double> d_prime = qo::result_number(request.solved, "D_prime");
    const std::optional<double> r2 = qo::result_number(request.solved, "r2");
    if (!d || !d_prime || !r2) return std::nullopt;

    using qo::format_sig;
    // The caption formats the same three values with the same four significant digits, so the line
    // above the table and the text below it agree.
    const std::string measures =
        "D = " + format_sig(*d, 4) + ", D' = " + format_sig(*d_prime, 4) + ", r2 = " + format_sig(*r2, 4);
    // Indexes 0 and 1 form row A, 2 and 3 row a, so Ab lies top right and aB bottom left. A new
    // order in names needs the same change here and in the caption.
    const std::vector<figkit::HeatRow> table = {{counts[0], counts[1]}, {counts[2], counts[3]}};
    const std::string row_headers[] = {"A", "a"};
    const std::string column_headers[] = {"B", "b"};
    const figkit::HeatTable drawn = figkit::heat_table(table, row_headers, column_headers, "first locus",
                                                       "second locus", measures, std::nullopt, {}, 6);
    const auto whole = [](double v) { return figkit::number_text(v, 6); };
    const std::string caption =
        "Haplotype counts of two loci as a 2 x 2 table (rows: allele A or a, columns: B or b): AB = " +
        whole(counts[0]) + ", Ab = " + whole(counts[1]) + ", aB = " + whole(counts[2]) + ", ab = " + whole(counts[3]) +
        ". The excess of AB and ab over what independent loci would give is the disequilibrium the model returns: "
        "D = " +
        format_sig(*d, 4) + ", D' = " + format_sig(*d_prime, 4) + ", r2 = " + format_sig(*r2, 4) + ".";
    return qo::make_figure(request, "table", "Haplotype counts of two loci", caption, drawn.svg, drawn.height);
}

}  // namespace orvane::figures
