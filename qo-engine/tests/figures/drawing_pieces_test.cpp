// The drawing pieces of the live kinds at the coordinates they promise: the
// heat grid, the truth table and Karnaugh map, the complex plane, and the
// prefix lengths and labels.
#include <gtest/gtest.h>

#include <cmath>

#include "figures/complex_chart.h"
#include "figures/heat_grid.h"
#include "figures/prefix_sampling.h"
#include "figures/truth_charts.h"

namespace qo {
namespace {

// Renders small charts to SVG text and looks for exact fragments in it, so a change in position,
// class name or number format shows up as a missing piece. Positions are checked with has and the
// number of drawn elements with count, mostly by class name. Several inputs leave values out on
// purpose, as NAN, nullopt or a list that is too short, to check how gaps are drawn. The helpers
// for bits and for prefixes are compared directly, without drawing.
bool has(const std::string& svg, const std::string& piece) { return svg.find(piece) != std::string::npos; }

std::size_t count(const std::string& svg, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = svg.find(piece); at != std::string::npos; at = svg.find(piece, at + 1)) ++n;
    return n;
}

TEST(HeatGrid, LayoutValuesAndMissingCells) {
    // NAN marks the missing cell, in row 1 and column 1. The largest magnitude is 4, so the cells
    // with 2 and -2 are both at half strength.
    const std::vector<std::vector<double>> two_by_three{{2, -2, 0}, {4, NAN, 1}};
    const std::vector<std::string> rows{"r1", "a row label too long"};
    const std::vector<std::string> columns{"c1", "c2", "c3"};
    const std::string svg = heat_grid(two_by_three, rows, columns, "");
    // c = 70: the grid spans x 202 to 412 from y 52.
    EXPECT_TRUE(has(svg, R"(<rect class="qop-hp" x="202.0" y="52.0" width="69.0" height="69.0" fill-opacity="0.51"/>)"));
    // -2 has the same opacity as 2 and differs only in class, so the sign is carried by the class
    // and the size by the opacity. The second column starts at 202 + 70 = 272.
    EXPECT_TRUE(has(svg, R"(<rect class="qop-hn" x="272.0" y="52.0" width="69.0" height="69.0" fill-opacity="0.51"/>)"));
    // The missing cell lies at x 202 + 70 and y 52 + 70. It fills the whole pitch of 70, where
    // value cells are 69 wide.
    EXPECT_TRUE(has(svg, R"(<rect class="qop-f" x="272.0" y="122.0" width="70.0" height="70.0"/>)"));
    EXPECT_TRUE(has(svg, R"(fill-opacity="0.12"/>)"));  // the zero
    // Six cells less the missing one leave five written values.
    EXPECT_EQ(count(svg, "<text class=\"qop-ht\""), 5u);
    EXPECT_TRUE(has(svg, ">a row l...</text>"));
    EXPECT_FALSE(has(svg, "qop-mt"));

    const std::vector<std::vector<double>> wide(1, std::vector<double>(40, 1.0));
    const std::vector<std::string> long_labels(40, "ABCDEFGHI");
    const std::string row = heat_grid(wide, {}, long_labels, "");
    EXPECT_EQ(count(row, ">..I</text>"), 14u);  // columns 0, 3, ..., 39; three characters each
    const std::vector<std::vector<double>> big(12, std::vector<double>(13, 1.0));
    // At 12 by 13 cells the values are no longer written into the grid.
    EXPECT_FALSE(has(heat_grid(big, {}, {}, ""), "qop-ht"));
}

TEST(TruthCharts, TableSizesRingAndMissingRows) {
    const std::vector<std::string> two{"a", "b"};
    // Two variables make four rows, but the list has three entries and the last of them is empty,
    // which covers both kinds of missing answer.
    const std::vector<TruthColumn> one_column{{"out", {0.0, 1.0, std::nullopt}}};
    const std::string svg = truth_table_chart(two, one_column, 2, "note");
    // h 24, w 72: 216 wide, 120 high, left 152, top 124, font 14.
    EXPECT_TRUE(has(svg, R"(<text class="qop-bt" x="188.0" y="141.3" text-anchor="middle" style="font-size:14px">a</text>)"));
    // The output cell of row 0, which holds 0. Past the two input columns x is 152 + 2 * 72 = 296,
    // inset by 3; below the header y is 124 + 24 = 148, inset by 1.
    EXPECT_TRUE(has(svg, R"(<rect class="qop-b4" x="299.0" y="149.0" width="66.0" height="22.0"/>)"));
    EXPECT_EQ(count(svg, ">-</text>"), 2u);  // row 2 unanswered, row 3 past the list
    // The ring for row 2 starts at y 124 + 24 + 2 * 24 = 196 and reaches 2 beyond the table on
    // each side, so it is 216 + 4 = 220 wide.
    EXPECT_TRUE(has(svg, R"(<rect class="qop-k" x="150.0" y="196.0" width="220.0" height="24.0"/>)"));

    // Four variables: h = 300 / 17, font size 12.7 written 13.
    const std::vector<std::string> four{"a", "b", "c", "d"};
    const std::vector<TruthColumn> empty_column{{"x", {}}};
    EXPECT_TRUE(has(truth_table_chart(four, empty_column, std::nullopt, ""), R"(style="font-size:13px">a</text>)"));
}

TEST(TruthCharts, KarnaughMapsInGrayOrder) {
    const std::vector<std::string> five{"a", "b", "c", "d", "e"};
    std::vector<std::optional<double>> values(32);
    // Only assignment 5 gets a value; the other 31 stay empty and are counted as such below.
    values[5] = 2.0;
    const std::string svg = karnaugh_map_chart(five, values, 5, "");
    std::size_t from = 0;
    // The column codes in Gray order, where neighbours differ in one bit. Each search starts at
    // the previous hit, so the codes must also appear in this order in the text.
    for (const char* code : {"000", "001", "011", "010", "110", "111", "101", "100"}) {
        const auto at = svg.find(std::string(">") + code + "</text>", from);
        ASSERT_NE(at, std::string::npos) << code;
        from = at;
    }
    // Pitch 47.5, left 120: assignment 5 (row 00, column 101) is column 6.
    EXPECT_TRUE(has(svg, R"(<rect class="qop-b" x="405.0" y="74.0" width="45.5" height="45.5"/>)"));
    // The ring is 2 wider than the cell on every side: 405 - 2 = 403, and 45.5 + 4 = 49.5.
    EXPECT_TRUE(has(svg, R"(<rect class="qop-k" x="403.0" y="72.0" width="49.5" height="49.5"/>)"));
    EXPECT_EQ(count(svg, "<rect class=\"qop-f\""), 31u);
    EXPECT_EQ(bit_string(5, 3), "101");
    // The arguments are in the opposite order to bit_string: the number of bits comes first, then
    // the value. 6 in three bits is 1, 1, 0, highest bit first.
    EXPECT_EQ(assignment_bits(3, 6), (std::vector<int>{1, 1, 0}));
}

TEST(ComplexChart, MarkerAtEqualScalesAndUnitCircle) {
    const std::vector<ComplexMarker> two{{"z", {2, 0}}};
    const std::string svg = complex_plane_chart({}, two, false, "");
    // The imaginary part is 0, so the label is a plain 2. It sits 9 to the right of the marker's
    // centre and 8 above it.
    EXPECT_TRUE(has(svg, R"(<circle class="qop-m" cx="400.9" cy="161.0" r="6"/><text class="qop-mt" x="409.9" y="153.0">z = 2</text>)"));
    EXPECT_FALSE(has(svg, "stroke-dasharray"));
    const std::vector<ComplexMarker> same{{"a", {0.5, 0.5}}, {"b", {0.5, 0.5}}, {"c", {0.5, 0.5}}};
    const std::string ringed = complex_plane_chart({}, same, true, "");
    EXPECT_TRUE(has(ringed, R"(stroke-dasharray="5 4")"));
    // Three markers on the same point still get a label each.
    EXPECT_EQ(count(ringed, "<text class=\"qop-mt\""), 3u);
    const std::vector<RootTrack> tracks(5, RootTrack{"t", {{0, 1}, {1, 1}}});
    // The first and the fifth track share this class, the three between them do not.
    EXPECT_EQ(count(complex_plane_chart(tracks, {}, false, ""), "<path class=\"qop-c\""), 2u);  // the fifth cycles back
}

TEST(PrefixSampling, LengthsAndLabels) {
    EXPECT_EQ(prefix_lengths(10, 40), (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The first and the full length are both included, with the others evenly spread between them.
    // When the limit exceeds the length, as in the line above, every length is taken, and a limit
    // of 1 leaves just the full length.
    EXPECT_EQ(prefix_lengths(100, 5), (std::vector<std::size_t>{1, 25, 50, 75, 100}));
    EXPECT_EQ(prefix_lengths(7, 1), (std::vector<std::size_t>{7}));
    // A prefix of 3 is shown whole, while one of 10 is shown by its last four characters after two
    // dots.
    EXPECT_EQ(prefix_labels({3, 10}, "ACGTACGTAC"), (std::vector<std::string>{"ACG", "..GTAC"}));
}

}  // namespace
}  // namespace qo
