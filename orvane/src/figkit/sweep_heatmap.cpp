// sweep_heatmap, its grid, cells and labels.
#include "figkit/sweep_heatmap.h"

#include <algorithm>
#include <cmath>
#include <compare>

#include "orvane/figkit/heat_table.h"
#include "figkit/number_text.h"
#include "orvane/figkit/point_helpers.h"

namespace orvane::figkit {
namespace {

// Draws one model output over a grid of two inputs as a heat table. sweep_heatmap calls the cell
// callback once per row and column pair, then the label callbacks once per header. The cell
// functions need the request as well, so a caller binds it before passing one as the callback.
// They hand their extra inputs to rerun, which gives none both for a refused run and for a result
// without the wanted number. The tolerance in near serves twice: it keeps grid_with_value from
// adding a near-duplicate, and it finds the cell to ring.
bool near(double a, double b) { return std::fabs(a - b) < 1e-9; }

// The first match wins when several entries lie close together. A NaN matches nothing, because a
// comparison with NaN is false.
std::optional<std::size_t> index_near(std::span<const double> grid, double value) {
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (near(grid[i], value)) return i;
    return std::nullopt;
}

qo::ExtraInput whole(std::string name, double v) {
    return {std::move(name), qo::InputValue::Integer{qo::saturating_int64(v)}};
}
qo::ExtraInput number(std::string name, double v) { return {std::move(name), qo::InputValue::Float{v}}; }

std::optional<double> rerun(qo::FigureRequest& request, std::span<const qo::ExtraInput> extras,
                            std::string_view output) {
    const std::optional<qo::SolveResult> result = qo::solve_varied(request, extras);
    if (!result) return std::nullopt;
    return qo::result_number(*result, output);
}

}  // namespace

// With {0.1, 0.5}, the value 0.3 gives {0.1, 0.3, 0.5}, while 0.5 adds nothing. Duplicates already
// in the grid stay.
std::vector<double> grid_with_value(std::span<const double> grid, double value) {
    std::vector<double> out(grid.begin(), grid.end());
    if (!index_near(grid, value)) out.push_back(value);
    // A total order, so that a NaN cannot upset the sort.
    std::sort(out.begin(), out.end(), [](double a, double b) { return std::strong_order(a, b) < 0; });
    return out;
}

std::optional<qo::Figure> sweep_heatmap(qo::FigureRequest& request, std::string_view title,
                                        std::span<const double> row_grid, std::span<const double> column_grid,
                                        const SweepCell& cell, const SweepLabel& row_label,
                                        const SweepLabel& column_label, std::string_view row_axis_label,
                                        std::string_view column_axis_label, std::string_view table_title,
                                        std::optional<std::pair<double, double>> current, std::string_view caption) {
    std::vector<HeatRow> matrix;
    std::size_t present = 0;
    for (double x : row_grid) {
        // The reference holds while the row is filled, since the matrix grows again only on the
        // next pass.
        HeatRow& row = matrix.emplace_back();
        for (double y : column_grid) {
            row.push_back(cell(x, y));
            // has_value counts as 0 or 1, so an empty cell keeps its place in the row without
            // adding to the count.
            present += row.back().has_value();
        }
    }
    if (present < 2) return std::nullopt;
    std::optional<CellIndex> ring;
    if (current) {
        const auto r = index_near(row_grid, current->first);
        const auto k = index_near(column_grid, current->second);
        // Both coordinates must be on the grid; if either is missing, the table is drawn without a
        // ring.
        if (r && k) ring = CellIndex{*r, *k};
    }
    std::vector<std::string> row_headers;
    for (double x : row_grid) row_headers.push_back(row_label(x));
    std::vector<std::string> column_headers;
    for (double y : column_grid) column_headers.push_back(column_label(y));
    const HeatTable table = heat_table(matrix, row_headers, column_headers, row_axis_label, column_axis_label,
                                       table_title, ring, {}, 3);
    return qo::make_figure(request, "heatmap", title, caption, table.svg, table.height);
}

std::optional<double> retained_cell(qo::FigureRequest& request, double x, double y) {
    const qo::ExtraInput extras[] = {whole("N", x), whole("i", x), whole("t", y)};
    return rerun(request, extras, "retained");
}

std::optional<double> fst_cell(qo::FigureRequest& request, double x, double y) {
    const double p[] = {x, y};
    const qo::ExtraInput extras[] = {{"p", qo::InputValue::Json{floats_to_json(p)}}};
    return rerun(request, extras, "FST");
}

std::optional<double> p_eq_cell(qo::FigureRequest& request, double x, double y) {
    const qo::ExtraInput extras[] = {number("w_AA", x), number("w_aa", y)};
    return rerun(request, extras, "p_eq");
}

std::string sig4_label(double v) { return qo::format_sig(v, 4); }
std::string n_label(double v) { return "N " + number_text(v, 6); }
std::string t_label(double v) { return "t " + number_text(v, 6); }

}  // namespace orvane::figkit
