// Sweep heat maps over the model's re-runs, their grids, cells and labels,
// and the matrix-input figure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "figkit/matrix_inputs_figure.h"
#include "figkit/sweep_heatmap.h"
#include "gallery_check.h"
#include "model_request.h"

namespace orvane::figkit {
namespace {

using test::ModelRequest;

// A sweep heat map runs the model again for each pair of row and column values, and these tests
// check that path from axis grid to finished figure. grid_with_value puts the user's own value on
// an axis, a cell function solves the model for one pair, and sweep_heatmap draws the results and
// rings the user's cell. Each solve is counted in the request's solves_used, which has a limit
// shared by all cells. The matrix figure instead draws the request's input matrix as a shaded
// table, with an optional returned column.
std::size_t count_of(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(FigkitSweep, GridWithValue) {
    const std::vector<double> sizes{5, 10, 25, 50, 100, 250};
    // A value already on the axis is not added twice, and the match has a tolerance: 50.0000000001
    // counts as 50. Other values are inserted in sorted place.
    EXPECT_EQ(grid_with_value(sizes, 50), sizes);
    EXPECT_EQ(grid_with_value(sizes, 60), (std::vector<double>{5, 10, 25, 50, 60, 100, 250}));
    EXPECT_EQ(grid_with_value(sizes, 50.0000000001), sizes);
    const std::vector<double> two{10, 25};
    EXPECT_EQ(grid_with_value(two, 1), (std::vector<double>{1, 10, 25}));
    // NaN equals nothing, so it is added as a third value. Only the size is checked because a
    // vector holding NaN never compares equal.
    EXPECT_EQ(grid_with_value(two, std::nan("")).size(), 3u);
}

TEST(FigkitSweep, AxisValueLabels) {
    EXPECT_EQ(n_label(50), "N 50");
    EXPECT_EQ(n_label(2.5), "N 2.5");
    // Labels use four significant digits and switch to an exponent for large values; negative zero
    // loses its sign.
    EXPECT_EQ(t_label(1e12), "t 1e+12");
    EXPECT_EQ(t_label(-0.0), "t 0");
    EXPECT_EQ(sig4_label(0.1), "0.1");
    EXPECT_EQ(sig4_label(0.123456), "0.1235");
}

TEST(FigkitSweep, DriftSweepRingsTheUsersCell) {
    ModelRequest model("bio_drift_heterozygosity", R"({"N": 50, "i": 20, "t": 30})");
    qo::FigureRequest& request = model.request;
    const std::vector<double> base_n{5, 10, 25, 50, 100, 250};
    const std::vector<double> base_t{10, 25, 50, 100, 200};
    const auto rows = grid_with_value(base_n, 50);
    // The user's 30 is not among the five standard times, so it is inserted between 25 and 50 and
    // makes a sixth column.
    const auto columns = grid_with_value(base_t, 30);
    ASSERT_EQ(rows.size(), 6u);
    ASSERT_EQ(columns.size(), 6u);
    const auto cell = [&](double x, double y) { return retained_cell(request, x, y); };
    std::optional<qo::Figure> figure;
    EXPECT_TRUE(test::gallery_figure("sweep-drift", [&] {
        // The figure is also kept outside the lambda so that its SVG can be inspected after the
        // gallery check.
        figure = sweep_heatmap(request, "Heterozygosity retained under drift", rows, columns, cell, n_label, t_label,
                               "population size N", "generations t", "Retained fraction of H0",
                               std::pair{50.0, 30.0}, "The retained heterozygosity.");
        return figure;
    }));
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->kind, "heatmap");
    // Six rows by six columns need one solve each, which is 36.
    EXPECT_EQ(request.solves_used, 36u);
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-hp\""), 36u);
    // (1 - 1/100)^30 = 0.7397 in the ringed cell (row 3, column 1).
    EXPECT_NE(figure->svg.find(">0.74</text>"), std::string::npos);
    // The thicker stroke marks the user's cell, and it may appear only once.
    EXPECT_EQ(count_of(figure->svg, "style=\"stroke-width:3\""), 1u);
    EXPECT_NE(figure->svg.find(">N 50</text>"), std::string::npos);
    EXPECT_NE(figure->svg.find(">t 30</text>"), std::string::npos);
}

TEST(FigkitSweep, TooFewCellsMakeNoFigure) {
    ModelRequest model("bio_heterozygote_advantage", R"({"w_AA": 0.8, "w_Aa": 1, "w_aa": 0.6})");
    const std::vector<double> grid{0.5, 0.6, 0.7};
    int calls = 0;
    const SweepCell one_value = [&](double, double) -> std::optional<double> {
        // Only the fifth call returns a value, so a single cell of the nine is filled, which is
        // too few for a figure.
        return ++calls == 5 ? std::optional<double>(1.0) : std::nullopt;
    };
    EXPECT_FALSE(sweep_heatmap(model.request, "t", grid, grid, one_value, sig4_label, sig4_label, "", "", "",
                               std::nullopt, ""));
    // The sweep does not stop at missing cells: all nine are tried before the figure is refused.
    EXPECT_EQ(calls, 9);
    EXPECT_FALSE(sweep_heatmap(model.request, "t", {}, grid, one_value, sig4_label, sig4_label, "", "", "",
                               std::nullopt, ""));

    // Once the request's extra solves run out, the remaining cells are missing.
    model.request.solves_used = qo::figure_solve_limit - 1;
    const auto cell = [&](double x, double y) { return p_eq_cell(model.request, x, y); };
    EXPECT_FALSE(sweep_heatmap(model.request, "t", grid, grid, cell, sig4_label, sig4_label, "", "", "",
                               std::nullopt, ""));
}

TEST(FigkitSweep, CellsReRunTheModel) {
    ModelRequest fst("bio_fst", R"({"p": "0.2, 0.8"})");
    const auto from_cell = fst_cell(fst.request, 0.2, 0.8);
    ASSERT_TRUE(from_cell);
    // The cell repeats the request's own frequencies, so its result must equal the solved one
    // exactly, without a tolerance.
    EXPECT_EQ(*from_cell, qo::result_number(fst.solved, "FST"));
    EXPECT_NE(*fst_cell(fst.request, 0.5, 0.5), *from_cell);

    ModelRequest advantage("bio_heterozygote_advantage", R"({"w_AA": 0.8, "w_Aa": 1, "w_aa": 0.6})");
    // The equilibrium is t / (s + t) with s = 1 - 0.8 = 0.2 and t = 1 - 0.6 = 0.4, which gives 0.4
    // / 0.6.
    EXPECT_NEAR(*p_eq_cell(advantage.request, 0.8, 0.6), 0.4 / 0.6, 1e-12);
    EXPECT_FALSE(p_eq_cell(advantage.request, 1.5, 0.6));  // refused: no heterozygote advantage
    // A refused run also uses up a solve, so the count is 2 although only one call gave a value.
    EXPECT_EQ(advantage.request.solves_used, 2u);
}

std::string distance_matrix(std::size_t n) {
    std::string text = "[";
    for (std::size_t i = 0; i < n; ++i) {
        text += i ? ", [" : "[";
        // Entries are 0 on the diagonal and 2 plus the distance between the indices elsewhere, so
        // the matrix is symmetric. For n = 3 the first row is [0, 3, 4]. The smaller index is
        // always subtracted from the larger because the unsigned difference would otherwise wrap.
        for (std::size_t j = 0; j < n; ++j)
            text += (j ? ", " : "") + std::to_string(i == j ? 0 : 2 + (i > j ? i - j : j - i));
        text += "]";
    }
    return text + "]";
}

TEST(FigkitMatrixFigure, NumberedTableOfTheInput) {
    ModelRequest upgma("bio_upgma", R"({"D": "[[0, 2, 4, 6], [2, 0, 4, 6], [4, 4, 0, 6], [6, 6, 6, 0]]"})");
    std::optional<qo::Figure> figure;
    EXPECT_TRUE(test::gallery_figure("matrix-upgma", [&] {
        figure = matrix_inputs_figure(upgma.request, "UPGMA tree heights: the matrix", std::nullopt,
                                      "Returned: root_height = 3");
        return figure;
    }));
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->kind, "matrix");
    // The caption names the matrix as an input and adds the closing full stop, so the note is
    // passed without one.
    EXPECT_NE(figure->caption.find("each cell shaded by its magnitude): D (input). Returned: root_height = 3."),
              std::string::npos);
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-hp\""), 16u);
    EXPECT_NE(figure->svg.find("rotate(-90)\" text-anchor=\"middle\">taxon</text>"), std::string::npos);
    // Four taxa are numbered along the top and down the side, which makes eight headers.
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-bt\""), 8u);  // headers "1" to "4" on both sides
}

TEST(FigkitMatrixFigure, ReturnedColumnAfterABlankOne) {
    // The matrix is spliced in as a JSON string, not as a nested array, so its text must not
    // contain quotes.
    ModelRequest nj("bio_neighbor_joining", R"({"D": ")" + distance_matrix(5) + R"("})");
    const ReturnedColumn branch{"branch", {1, 2, 3, 4, 5.5}};
    std::optional<qo::Figure> figure;
    EXPECT_TRUE(test::gallery_figure("matrix-nj", [&] {
        figure = matrix_inputs_figure(nj.request, "Neighbour-joining branch lengths: the matrices", branch,
                                      "Returned: total_length = 12");
        return figure;
    }));
    ASSERT_TRUE(figure);
    // The 25 matrix cells and the 5 returned values are shaded; the blank column that separates
    // them adds no cells.
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-hp\""), 30u);
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-f\""), 0u);  // the sixth column stays blank
    EXPECT_NE(figure->svg.find(">branch</text>"), std::string::npos);
    EXPECT_NE(figure->caption.find("D (input) and branch (returned, the last column). Returned: total_length = 12."),
              std::string::npos);

    // A returned column needs one value per matrix row: four values for five taxa give no figure.
    const ReturnedColumn short_column{"branch", {1, 2, 3, 4}};
    EXPECT_FALSE(matrix_inputs_figure(nj.request, "t", short_column, ""));
}

TEST(FigkitMatrixFigure, AtMostTwelveRows) {
    ModelRequest twelve("bio_upgma", R"({"D": ")" + distance_matrix(12) + R"("})");
    // Twelve rows are the largest table drawn; thirteen, or a request without the matrix, give an
    // empty result.
    EXPECT_TRUE(matrix_inputs_figure(twelve.request, "t", std::nullopt, "n"));
    ModelRequest thirteen("bio_upgma", R"({"D": ")" + distance_matrix(13) + R"("})");
    EXPECT_FALSE(matrix_inputs_figure(thirteen.request, "t", std::nullopt, "n"));
    ModelRequest missing("bio_upgma", R"({})");
    EXPECT_FALSE(matrix_inputs_figure(missing.request, "t", std::nullopt, "n"));
}

}  // namespace
}  // namespace orvane::figkit
