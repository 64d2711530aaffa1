// The field plot's side values, re-runs per cell, grid helpers, axis labels
// and label placement.
#include "orvane/figkit/field_plot.h"

#include <gtest/gtest.h>

#include "kit_request.h"

namespace orvane::figkit {
namespace {

// The grid has n even steps with both ends included. For whole-number inputs the values are
// rounded, then repeats and values outside the range are dropped: 5 to 15 in 21 points keeps 11,
// and 3.6 to 3.9 keeps none because 4 lies above the end. At 1e17 adjacent doubles are 16 apart,
// so counting up by one would never move on.
TEST(FieldPlot, AxisGrids) {
    struct Case {
        double lo, hi;
        std::size_t n;
        bool integer;
        std::vector<double> values;
    };
    std::vector<double> evens;
    for (int v = 20; v <= 60; v += 2) evens.push_back(v);
    const Case cases[] = {
        {20, 60, 21, true, evens},
        {5, 15, 21, true, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {2.5, 3.4, 15, true, {3}},
        {3.6, 3.9, 15, true, {}},
        {0, 3, 3, true, {0, 2, 3}},  // 1.5 rounds away from zero to 2
        {-3, 0, 3, true, {-3, -2, 0}},
        {0.5, 1.5, 3, false, {0.5, 1.0, 1.5}},
        {-1, 1, 2, false, {-1, 1}},
        {1e17, 1e17, 15, true, {1e17}},
    };
    for (const auto& c : cases) EXPECT_EQ(axis_grid(c.lo, c.hi, c.n, c.integer), c.values) << c.lo << " " << c.hi;
}

// The cell's two values replace the request's own 10 and 30. Rounded they give 1924 / 50 = 38.48;
// unrounded they would give about 37.47, which the tolerance tells apart.
TEST(FieldPlot, CellsRunTheModelWithWholeNumbersWhereDeclared) {
    test::KitRequest held(orvane::pack(), "bio_ne_sex_ratio",
                          {{"N_m", qo::InputValue::Integer{10}}, {"N_f", qo::InputValue::Integer{30}}});
    qo::FigureRequest& request = held.request();
    // 12.5 -> 13 and 37.4 -> 37: Ne = 4 * 13 * 37 / 50.
    const auto ne = solve_field_cell(request, 12.5, 37.4);
    ASSERT_TRUE(ne);
    EXPECT_NEAR(*ne, 4.0 * 13 * 37 / 50, 1e-9);
    EXPECT_FALSE(solve_field_cell(request, -5, 10));  // refused by the model
    // The refused cell has used up a run as well.
    EXPECT_EQ(request.solves_used, 2u);
    // With the limit reached the cell stays blank, though 10 and 10 are values the model can take.
    request.solves_used = request.solve_limit;
    EXPECT_FALSE(solve_field_cell(request, 10, 10));
}

// Values are collected row by row and blanks are skipped, so a value's place in the list no longer
// tells its cell. A grid of blanks yields an empty list, and a grid without rows has no blank
// cell.
TEST(FieldPlot, GridValuesAndBlanks) {
    const FieldGrid full{{1.0, 2.0}, {3.0, 4.0}};
    const FieldGrid holed{{1.0, std::nullopt}, {std::nullopt, 4.0}};
    EXPECT_EQ(collect_field_values(full), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(collect_field_values(holed), (std::vector<double>{1, 4}));
    EXPECT_TRUE(collect_field_values({{std::nullopt}}).empty());
    EXPECT_FALSE(has_blank_cell(full));
    EXPECT_TRUE(has_blank_cell(holed));
    EXPECT_FALSE(has_blank_cell({}));
}

// A label is built as meaning, name and unit, and falls back to the bare name where the
// declaration gives nothing to show.
TEST(FieldPlot, LabelsFromTheDeclarations) {
    test::KitRequest ne(orvane::pack(), "bio_ne_sex_ratio", {});
    EXPECT_EQ(input_axis_label(ne.request(), "N_m"), "number of breeding males, N_m");
    EXPECT_EQ(short_meaning(ne.request(), "Ne"), "effective population size");
    EXPECT_EQ(short_meaning(ne.request(), "nothing"), "nothing");
    EXPECT_EQ(input_axis_label(ne.request(), "nothing"), "nothing");
    test::KitRequest cross(orvane::pack(), "bio_cross_genotype_probability", {});
    EXPECT_EQ(short_meaning(cross.request(), "parent1"), "genotype of the first parent, letter pairs");

    qo::Pack pack = test::probe_pack({{"t", "number"}, {"c", "number"}, {"o", "number"}});
    // Both bracketed notes are cut from the end, leaving "time".
    pack.procedures[0].inputs[0].meaning = "time (optional, e.g. 3) (e.g. 5)";
    pack.procedures[0].inputs[0].kind = "time";
    // Nothing remains once the note is cut, so the label is just "c".
    pack.procedures[0].inputs[1].meaning = " (e.g. 2)";
    // The pack does not list this kind, so there is no unit to add.
    pack.procedures[0].inputs[2].kind = "unlisted";
    pack.kinds["time"] = qo::QuantityKind{"time", "s"};
    test::KitRequest probe(pack, "figkit_probe", {});
    EXPECT_EQ(short_meaning(probe.request(), "t"), "time");
    EXPECT_EQ(input_axis_label(probe.request(), "t"), "time, t (s)");
    EXPECT_EQ(input_axis_label(probe.request(), "c"), "c");
    EXPECT_EQ(input_axis_label(probe.request(), "o"), "o");
    // A request for a procedure the pack does not have still yields a label, the name itself.
    test::KitRequest unknown(pack, "no_such_key", {});
    EXPECT_EQ(input_axis_label(unknown.request(), "t"), "t");
}

TEST(FieldPlot, NumberTextsPlacementAndOrder) {
    EXPECT_EQ(sig_texts({123456.0, 0.5, 2.0}), (std::vector<std::string>{"1.235e+05", "0.5", "2"}));
    // A label normally starts 10 right of the point, but is pulled left to end by 516 at 7.6 per
    // character: 516 - 76 = 440.
    EXPECT_EQ(label_start_x(480, 6, "0123456789"), 440.0);
    EXPECT_EQ(label_start_x(100, 6, "ab"), 110.0);
    // There is no stop on the left: 516 - 608 puts the start at -92.
    EXPECT_DOUBLE_EQ(label_start_x(100, 6, std::string(80, 'x')), 516.0 - 7.6 * 80);
    // Counting the four bytes instead would give 516 - 30.4 = 485.6.
    EXPECT_EQ(label_start_x(480, 6, "\u00e9\u00e9"), 490.0);  // counted in characters

    // Two pairs of points are equally far from the origin, at distances 1 and 3. They must keep
    // their input order, which takes a stable sort.
    std::vector<Point> points{{3, 0}, {0, 1}, {-1, 0}, {0, 0}, {0, -3}};
    sort_by_distance(points, {0, 0});
    const std::vector<std::pair<double, double>> expected{{0, 0}, {0, 1}, {-1, 0}, {3, 0}, {0, -3}};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, expected[i].first) << i;
        EXPECT_EQ(points[i].y, expected[i].second) << i;
    }
}

}  // namespace
}  // namespace orvane::figkit
