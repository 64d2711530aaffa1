// The heat table's layout, cells, value texts, path, ring and headers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvane/figkit/heat_table.h"
#include "gallery_check.h"

namespace orvane::figkit {
namespace {

// Fixes the heat table's geometry, colouring and texts by comparing exact SVG fragments. The left
// margin grows with the longest row label, the cell side follows from the width left over, and
// every rectangle and label position derives from those two, so a change in one constant moves
// many expected strings. Most cases go through a wrapper with no titles, ring or path, and a
// substring counter tells how often a class or text occurs. The last case also sends its table
// through the gallery check.
std::size_t count_of(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Leaves out titles, ring and path and asks for four digits, so a case shows only the effect of
// its values and labels.
HeatTable plain_table(std::span<const HeatRow> rows, std::span<const std::string> row_labels = {},
                      std::span<const std::string> column_labels = {}) {
    return heat_table(rows, row_labels, column_labels, "", "", "", std::nullopt, {}, 4);
}

TEST(FigkitHeatTable, EmptyMatrixDrawsNothing) {
    const std::vector<HeatRow> none;
    // The first row decides whether a matrix is empty: a value in the second row does not help.
    // Title, axis names and ring are then dropped too, and the height is a fixed 100.
    const std::vector<HeatRow> empty_first{{}, {1.0}};
    for (const auto& rows : {none, empty_first}) {
        const HeatTable table = heat_table(rows, {}, {}, "r", "c", "title", CellIndex{0, 0}, {}, 3);
        EXPECT_EQ(table.svg, "");
        EXPECT_EQ(table.height, 100);
    }
}

TEST(FigkitHeatTable, OneRowWithSignsAndAMissingCell) {
    // Opacity grows with the share of the largest magnitude: the expected texts fit 0.06 + 0.7 *
    // |v| / 2, giving 0.41 for 1 and 0.76 for -2. The sign picks the class, and the missing cell
    // gets an outline without text. Rectangles are 51 wide in cells of 52, which leaves a gap of
    // one.
    const std::vector<HeatRow> rows{{1.0, -2.0, std::nullopt}};
    const HeatTable table = heat_table(rows, {}, {}, "", "", "T", std::nullopt, {}, 3);
    EXPECT_EQ(table.height, 120);
    EXPECT_TRUE(table.svg.starts_with(
        "<text class=\"qop-mt\" x=\"16\" y=\"22\">T</text>"
        "<text class=\"qop-lt\" transform=\"translate(18,78.0) rotate(-90)\" text-anchor=\"middle\"></text>"
        "<rect class=\"qop-hp\" x=\"202.0\" y=\"52.0\" width=\"51.0\" height=\"51.0\" fill-opacity=\"0.41\"/>"
        "<text class=\"qop-ht\" x=\"228.0\" y=\"82.5\" text-anchor=\"middle\" style=\"font-size:13px\">1</text>"
        "<rect class=\"qop-hn\" x=\"254.0\" y=\"52.0\" width=\"51.0\" height=\"51.0\" fill-opacity=\"0.76\"/>"));
    EXPECT_NE(table.svg.find(">-2</text>"), std::string::npos);
    EXPECT_TRUE(table.svg.ends_with("<rect class=\"qop-f\" x=\"306.0\" y=\"52.0\" width=\"51.0\" height=\"51.0\"/>"));
}

TEST(FigkitHeatTable, ZerosAreFaintAndPositive) {
    // With every value zero the largest magnitude is zero as well, so the share must not be worked
    // out by dividing by it. Negative zero has to take the positive class and print without its
    // sign.
    const std::vector<HeatRow> rows{{0.0, -0.0}, {0.0, 0.0}};
    const std::string svg = plain_table(rows).svg;
    EXPECT_EQ(count_of(svg, "fill-opacity=\"0.06\""), 4u);
    EXPECT_EQ(count_of(svg, "qop-hn"), 0u);
    EXPECT_EQ(count_of(svg, ">0</text>"), 4u);
}

TEST(FigkitHeatTable, ValueTexts) {
    struct Case {
        double v;
        unsigned digits;
        std::size_t limit;
        const char* text;
    };
    // A text over the limit falls back to two significant digits, and that result stands even if
    // it is still too long: 1234567 becomes 1.2e+06, seven characters against a limit of six.
    // Whole numbers that fit are written out in full, so 123456 keeps six digits although four
    // were asked for.
    const Case cases[] = {
        {1234567, 4, 6, "1.2e+06"},         {123456, 4, 6, "123456"},
        {2500000000.0, 4, 9, "2.5e+09"},    {2500000000.0, 4, 6, "2.5e+09"},
        {0.123456, 6, 9, "0.123456"},       {0.123456, 6, 5, "0.12"},
        {-0.0, 3, 2, "0"},                  {1.5, 3, 2, "1.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(heat_value_text(c.v, c.digits, c.limit), c.text) << c.v;
    const std::vector<HeatRow> rows{{1234567.0}};
    EXPECT_NE(plain_table(rows).svg.find(">1.2e+06</text>"), std::string::npos);
}

TEST(FigkitHeatTable, SpacerColumnsAndOutlinedGaps) {
    const std::vector<HeatRow> rows{{1.0, std::nullopt, 2.0}};
    // An empty column label marks a spacer, whose missing cells stay blank. Passing no labels at
    // all does not make spacers, so the gap is outlined again.
    const std::vector<std::string> spaced{"a", "", "b"};
    const std::vector<std::string> named{"a", "x", "b"};
    EXPECT_EQ(count_of(plain_table(rows, {}, spaced).svg, "qop-f"), 0u);
    EXPECT_EQ(count_of(plain_table(rows, {}, named).svg, "qop-f"), 1u);
    EXPECT_EQ(count_of(plain_table(rows).svg, "qop-f"), 1u);
}

TEST(FigkitHeatTable, WideValuesShrinkToTheirCell) {
    // Six columns beside short row labels: c = 52 and the value font 13, too
    // big for seven characters; those cells get font 11, the short ones keep 13.
    const std::vector<HeatRow> rows{{0.9, 0.349, 0.0718, 0.00522, 2.7e-05, 7.1e-10}};
    // L = 8 * 3 + 52 = 76 leaves 424, about 70 for each column, yet the side stays at its cap of
    // 52.
    const std::vector<std::string> labels{"N 5"};
    const std::string svg = plain_table(rows, labels).svg;
    EXPECT_NE(svg.find("style=\"font-size:13px\">0.9</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("style=\"font-size:11px\">2.7e-05</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("style=\"font-size:11px\">7.1e-10</text>"), std::string::npos) << svg;
}

TEST(FigkitHeatTable, CellSideFollowsTheTableSize) {
    const std::vector<std::string> one_char(20, "r");
    // L = 8 * 1 + 52 = 60 leaves 440 for twenty columns, so c = 22 and the drawn side is 21.
    const std::vector<HeatRow> square(20, HeatRow(20, 1.0));
    const HeatTable twenty = plain_table(square, one_char);
    EXPECT_NE(twenty.svg.find("width=\"21.0\" height=\"21.0\""), std::string::npos);  // c = 22
    EXPECT_NE(twenty.svg.find("text-anchor=\"end\" style=\"font-size:11px\">r</text>"), std::string::npos);

    // Sixty rows push the side down to 14, and 60 * 14 = 840 for the cells alone, so the height
    // has to exceed that.
    const std::vector<HeatRow> tall(60, HeatRow(3, 1.0));
    const HeatTable sixty = plain_table(tall);
    EXPECT_NE(sixty.svg.find("width=\"13.0\""), std::string::npos);  // c = 14
    EXPECT_GT(sixty.height, 840);

    // The left edge follows the longest row label, in characters.
    const std::vector<HeatRow> one{{1.0}};
    // Each é takes two bytes in UTF-8. Counting bytes would make the label six long and move the
    // cell to x = 274.
    const std::vector<std::string> labels{"\xC3\xA9\xC3\xA9\xC3\xA9", "a"};
    const HeatTable labelled = plain_table(one, labels);
    // L = 8 * 3 + 52 = 76, c = 52, x0 = 76 + (424 - 52) / 2 = 262.
    EXPECT_NE(labelled.svg.find("<rect class=\"qop-hp\" x=\"262.0\""), std::string::npos);
}

TEST(FigkitHeatTable, PathRingAndHeaders) {
    const std::vector<HeatRow> rows{{1.0, 2.0}, {3.0, 4.0}};
    const std::vector<std::string> row_labels{"A<", "B"};
    const std::vector<std::string> column_labels{"x", "y"};
    const std::vector<CellIndex> path{{0, 0}, {1, 1}};
    const HeatTable table =
        heat_table(rows, row_labels, column_labels, "rows", "columns & more", "", CellIndex{1, 0}, path, 4);
    // L = 8 * 2 + 52 = 68, c = 52, x0 = 68 + (432 - 104) / 2 = 232, y0 = 20 + 18 + 18 = 56.
    EXPECT_NE(table.svg.find("<text class=\"qop-lt\" x=\"284.0\" y=\"34.0\" text-anchor=\"middle\">columns &amp; "
                             "more</text>"),
              std::string::npos);
    // Path cells are inset by 0.5 and drawn 50 wide, while the ring starts 1 outside its cell and
    // is 53 wide. The ring for row 1, column 0 thus begins at 232 - 1 = 231 and 56 + 52 - 1 = 107.
    // It comes after the path because SVG paints later shapes on top.
    EXPECT_NE(table.svg.find("<rect class=\"qop-k\" x=\"232.5\" y=\"56.5\" width=\"50.0\" height=\"50.0\"/>"
                             "<rect class=\"qop-k\" x=\"284.5\" y=\"108.5\" width=\"50.0\" height=\"50.0\"/>"
                             "<rect class=\"qop-c2\" x=\"231.0\" y=\"107.0\" width=\"53.0\" height=\"53.0\" "
                             "style=\"stroke-width:3\"/>"),
              std::string::npos);
    EXPECT_NE(table.svg.find("<text class=\"qop-bt\" x=\"226.0\" y=\"86.0\" text-anchor=\"end\" "
                             "style=\"font-size:13px\">A&lt;</text>"),
              std::string::npos);
    // Column labels are centred on their cell, 232 + 52 + 26 = 310, and sit 6 above the table's
    // top edge at 56.
    EXPECT_NE(table.svg.find("<text class=\"qop-bt\" x=\"310.0\" y=\"50.0\" text-anchor=\"middle\" "
                             "style=\"font-size:13px\">y</text>"),
              std::string::npos);
    EXPECT_EQ(table.height, 56 + 104 + 16);
    EXPECT_TRUE(test::gallery_drawing("heat-table", [&] { return table.svg; }, table.height));
}

}  // namespace
}  // namespace orvane::figkit
