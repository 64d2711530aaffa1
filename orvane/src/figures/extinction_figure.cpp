// extinction_figure: the model's extinction coefficient of G8 followed by a
// tryptophans and b tyrosines, as a heat table.
#include <vector>

#include "figkit/number_text.h"
#include "figures/protein_builders.h"
#include "orvane/figkit/heat_table.h"

namespace orvane::figures {

// Runs the model again for each of 4 x 5 = 20 synthetic peptides. The sequence given supplies just
// the two numbers quoted in the text, not a cell of the table.
std::optional<qo::Figure> extinction_figure(qo::FigureRequest& request) {
    std::optional<double> reduced = qo::result_number(request.solved, "eps_reduced");
    if (!reduced) return std::nullopt;
    std::vector<figkit::HeatRow> rows;
    bool any = false;
    for (std::size_t a = 0; a < 4; ++a) {
        // The reference stays valid while the inner loop fills the row, because rows grows again
        // only at the start of the next pass.
        figkit::HeatRow& row = rows.emplace_back();
        for (std::size_t b = 0; b < 5; ++b) {
            // Replaces seq for one run. For a = 2 and b = 1 the sequence is GGGGGGGGWWY.
            const qo::ExtraInput extra{"seq", qo::InputValue(qo::InputValue::Text{std::string(8, 'G') +
                                                                                 std::string(a, 'W') +
                                                                                 std::string(b, 'Y')})};
            std::optional<qo::SolveResult> result = qo::solve_varied(request, {&extra, 1});
            // A failed run still pushes an empty cell, so each row keeps five entries and its
            // columns stay under the right labels.
            row.push_back(result ? qo::result_number(*result, "eps_reduced") : std::nullopt);
            any = any || row.back().has_value();
        }
    }
    if (!any) return std::nullopt;
    std::vector<std::string> row_labels, column_labels;
    // These label loops repeat the bounds 4 and 5 of the grid above. The two must change together,
    // along with the ranges written out in the caption.
    for (int a = 0; a < 4; ++a) row_labels.push_back(std::to_string(a) + " W");
    for (int b = 0; b < 5; ++b) column_labels.push_back(std::to_string(b) + " Y");
    const std::string reduced_text = figkit::number_text(*reduced, 6);
    const figkit::HeatTable table = figkit::heat_table(rows, row_labels, column_labels, "tryptophans", "tyrosines",
                                                       "given sequence: eps_reduced = " + reduced_text, std::nullopt,
                                                       {}, 6);
    // Only the caption uses this value, yet the figure is not made without it.
    std::optional<double> cystines = qo::result_number(request.solved, "eps_cystines");
    if (!cystines) return std::nullopt;
    return qo::make_figure(request, "heatmap", "Extinction coefficient by tryptophan and tyrosine count",
                           "Molar extinction coefficient at 280 nm (reduced cysteines) of the peptide G8 followed by "
                           "a tryptophans and b tyrosines, a = 0 to 3 (rows), b = 0 to 4 (columns): each cell a run "
                           "of the model. The given sequence gives eps_reduced = " +
                               reduced_text + ", eps_cystines = " + figkit::number_text(*cystines, 6) + ".",
                           table.svg, table.height);
}

}  // namespace orvane::figures
