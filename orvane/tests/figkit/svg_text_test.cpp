// Escaping, cutting and joining of texts, the legend row, letter grids with their
// class choosers, label / value blocks and the digest order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figkit/digest_order.h"
#include "figkit/letter_grid.h"
#include "figkit/svg_text.h"
#include "orvane/figkit/text_blocks.h"
#include "gallery_check.h"

namespace orvane::figkit {
namespace {

// These tests cover the small SVG building blocks that figures are stacked from. Text is escaped,
// cut or joined, then placed by legend_row, letter_grid or label_value_rows. The last two return a
// TextBlock holding the SVG and the y where the next block can start, which is how a figure chains
// them. Grid colours come from a chooser called with a position and a letter. Most expectations
// compare exact markup, so a change in spacing, rounding or attribute order shows up here.
std::size_t count_of(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(FigkitText, XmlEscapeIsTheEnginesEscape) {
    // Text that is already escaped is escaped again, so callers must pass raw text. Apostrophes
    // stay as they are.
    const std::pair<std::string, std::string> cases[] = {
        {"a<b", "a&lt;b"}, {"A & B", "A &amp; B"}, {"say \"x\"", "say &quot;x&quot;"},
        {"it's", "it's"},  {"&lt;", "&amp;lt;"},   {"x>1", "x&gt;1"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(xml_escape(text), escaped) << text;
        EXPECT_EQ(xml_escape(text), qo::svg_escape(text));
    }
}

TEST(FigkitText, TruncateCountsCharactersAndKeepsBlanks) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string cut;
    };
    // The limit counts characters, not bytes: five two-byte letters cut to 4 leave one letter and
    // three dots. Text of exactly the limit is untouched, and the dots are written whole even when
    // the limit is below 3.
    const Case cases[] = {
        {"abcdef", 5, "ab..."},
        {"abcde", 5, "abcde"},
        {"abcdef", 2, "..."},
        {"abcdef", 0, "..."},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4, "\xC3\xA9..."},
        {"ab  cdef", 7, "ab  ..."},  // shorten_text would drop the blanks
    };
    for (const Case& c : cases) EXPECT_EQ(truncate_text(c.text, c.limit), c.cut) << c.text << " " << c.limit;
    EXPECT_EQ(qo::shorten_text("ab  cdef", 7), "ab...");
}

TEST(FigkitText, JoinPutsSeparatorsOnlyAfterJoinedText) {
    struct Case {
        std::vector<std::string> texts;
        std::string joined;
    };
    // A separator is added only once the joined text is no longer empty. Leading empty texts
    // therefore vanish, while an empty one in the middle still leaves its separator: "a, , b".
    const Case cases[] = {
        {{}, ""}, {{"a"}, "a"}, {{"a", "b", "c"}, "a, b, c"}, {{"", "", "a", "b"}, "a, b"}, {{"a", "", "b"}, "a, , b"},
    };
    for (const Case& c : cases) EXPECT_EQ(join(c.texts), c.joined) << c.joined;
    const std::vector<std::string> two{"x", "y"};
    EXPECT_EQ(join(two, "; "), "x; y");
}

TEST(FigkitText, LegendRowPlacesSwatchesByLabelLength) {
    EXPECT_EQ(legend_row({}, 46), "");
    const std::vector<LegendEntry> entries{{"qop-b", "A<B"}, {"qop-b2", "C"}};
    // The y passed in is the text baseline: the 12 px swatch starts 10 px above it, and the label
    // 16 px to the right of the swatch's left edge.
    EXPECT_EQ(legend_row(std::span(entries).first(1), 46),
              "<rect class=\"qop-b\" x=\"60.0\" y=\"36.0\" width=\"12\" height=\"12\"/>"
              "<text class=\"qop-lt\" x=\"76.0\" y=\"46.0\">A&lt;B</text>");
    // The second swatch starts 56.2 px after the first, a distance that depends on the length of
    // the first label.
    EXPECT_NE(legend_row(entries, 46).find("<rect class=\"qop-b2\" x=\"116.2\" y=\"36.0\""), std::string::npos);
}

TEST(FigkitLetterGrid, EmptyGridKeepsTheTop) {
    const TextBlock grid = letter_grid(U"", 30, 12, gc_class);
    EXPECT_EQ(grid.svg, "");
    // With nothing drawn the returned y is the top passed in, so a block stacked below leaves no
    // gap.
    EXPECT_EQ(grid.y, 12);
}

TEST(FigkitLetterGrid, OneRowOfFullCells) {
    const TextBlock grid = letter_grid(U"ACGTACGTAC", 30, 12, gc_class);
    // A sequence that fits in one row gets no position label.
    EXPECT_EQ(count_of(grid.svg, "qop-t"), 0u);
    // The 7 added is the length of the closing tag, so the piece compared is exactly the first
    // cell. An empty class from the chooser falls back to qop-f.
    EXPECT_EQ(grid.svg.substr(0, grid.svg.find("</text>") + 7),
              "<rect class=\"qop-f\" x=\"60.0\" y=\"12.0\" width=\"28.0\" height=\"28.0\"/>"
              "<text class=\"qop-bt\" x=\"74.0\" y=\"31.8\" text-anchor=\"middle\" style=\"font-size:15px\">A</text>");
    EXPECT_NE(grid.svg.find("<rect class=\"qop-b\" x=\"90.0\""), std::string::npos);  // C
    // The ten letters hold three C and two G, and gc_class colours both.
    EXPECT_EQ(count_of(grid.svg, "class=\"qop-b\""), 5u);
    // The row moves y down by the 30 px pitch plus a 4 px gap.
    EXPECT_EQ(grid.y, 12 + 34);
}

TEST(FigkitLetterGrid, RowsAreLabelledByTheirFirstPosition) {
    // At 30 letters a row, 45 letters make two rows, starting at positions 1 and 31. The pitch
    // falls to 440 / 30 = 14.67 px, which leaves a 12.7 px cell and a smaller font.
    const std::u32string letters(45, U'A');
    const TextBlock grid = letter_grid(letters, 30, 0, {});
    EXPECT_NE(grid.svg.find("text-anchor=\"end\" style=\"font-size:12px\">1</text>"), std::string::npos);
    EXPECT_NE(grid.svg.find("text-anchor=\"end\" style=\"font-size:12px\">31</text>"), std::string::npos);
    EXPECT_NE(grid.svg.find("width=\"12.7\" height=\"12.7\""), std::string::npos);
    EXPECT_NE(grid.svg.find("style=\"font-size:8px\">A"), std::string::npos);
    EXPECT_DOUBLE_EQ(grid.y, 2 * (440.0 / 30 + 4));

    // A row length of 0 is treated as 1, so each letter gets its own labelled row and all three
    // cells start at x 60.
    const TextBlock single = letter_grid(U"ABC", 0, 0, {});
    for (const char* label : {">1</text>", ">2</text>", ">3</text>"})
        EXPECT_NE(single.svg.find(label), std::string::npos) << label;
    EXPECT_EQ(count_of(single.svg, "x=\"60.0\""), 3u);
    EXPECT_EQ(single.y, 3 * 34);
}

TEST(FigkitLetterGrid, ChooserSeesPositionsOfTheWholeSequence) {
    std::vector<std::size_t> seen;
    // With two letters a row the positions still run from 0 to 4: they count from zero through the
    // whole sequence, and the chooser is called once per letter in reading order.
    letter_grid(U"ABCDE", 2, 0, [&](std::size_t p, char32_t) {
        seen.push_back(p);
        return std::string();
    });
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

TEST(FigkitLetterGrid, LettersAreEscaped) {
    const TextBlock grid = letter_grid(letters_of("A<&\xC3\xA9"), 30, 0, {});
    EXPECT_NE(grid.svg.find(">&lt;</text>"), std::string::npos);
    EXPECT_NE(grid.svg.find(">&amp;</text>"), std::string::npos);
    EXPECT_NE(grid.svg.find(">A</text>"), std::string::npos);
    EXPECT_NE(grid.svg.find(">\xC3\xA9</text>"), std::string::npos);
    // A bare ampersand between tags would make the SVG malformed.
    EXPECT_EQ(grid.svg.find(">&<"), std::string::npos);
    EXPECT_TRUE(test::gallery_drawing("letter-grid-escaped", [&] { return grid.svg; }, 60));
}

TEST(FigkitLetterGrid, BuiltInChoosers) {
    struct Case {
        char32_t letter;
        const char* gc;
        const char* aromatic;
    };
    // Both choosers look only at capitals: a small c or y gets no class, and the grid then draws
    // it as a plain cell.
    const Case cases[] = {{U'G', "qop-b", ""},  {U'C', "qop-b", ""},   {U'c', "", ""},
                          {U'F', "", "qop-b"},  {U'W', "", "qop-b2"},  {U'Y', "", "qop-b3"},
                          {U'y', "", ""},       {U'A', "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(gc_class(7, c.letter), c.gc);
        EXPECT_EQ(aromatic_class(7, c.letter), c.aromatic);
    }
}

TEST(FigkitLabelRows, LimitFollowsTheLabelWidth) {
    const std::string long_label(59, 'q');
    // A longer label leaves less room for its value. Beside "k" a line takes 60 characters, so 61
    // become 57 and three dots; beside 59 characters of label only 4 are left, so "abcdefgh"
    // becomes "a...".
    const std::vector<LabelRow> rows{{"k", std::string(61, 'v')}, {long_label, "abcdefgh"}};
    const TextBlock block = label_value_rows(rows, 30);
    // "k": 60 characters a line, a single piece kept whole then cut.
    EXPECT_NE(block.svg.find("<text class=\"qop-vt\" x=\"31.6\" y=\"30.0\">" + std::string(57, 'v') + "...</text>"),
              std::string::npos);
    // 59 characters of label: 4 characters a line.
    EXPECT_NE(block.svg.find(">a...</text>"), std::string::npos);
    // Each row takes 18 px per line of its value plus 2 px, so two single-line rows take 20 px
    // each.
    EXPECT_EQ(block.y, 30 + 20 + 20);
}

TEST(FigkitLabelRows, EmptyValueDrawsOneEmptyLine) {
    const std::vector<LabelRow> rows{{"a<b", ""}};
    const TextBlock block = label_value_rows(rows, 10);
    // The value's x follows the raw label, not its escaped form: 16 + 3 * 7.6 + 8 = 46.8 for the
    // three characters of "a<b".
    EXPECT_EQ(block.svg,
              "<text class=\"qop-lt\" x=\"16\" y=\"10.0\">a&lt;b</text><text class=\"qop-vt\" x=\"46.8\" "
              "y=\"10.0\"></text>");
    EXPECT_EQ(block.y, 30);
    // Without rows the starting y comes back unchanged.
    EXPECT_EQ(label_value_rows({}, 10).y, 10);
}

TEST(FigkitLabelRows, LongListsWrapAtCommas) {
    std::string value;
    for (int i = 0; i < 70; ++i) value += (i ? ", " : "") + std::string(1, static_cast<char>('a' + i % 26));
    const std::vector<LabelRow> rows{{"k", value}};
    const TextBlock block = label_value_rows(rows, 0);
    // 20 letters fit in 60 characters (58 with their separators).
    std::string first_line;
    // The line keeps its last comma but loses the blank after it, so the expected text ends in a
    // bare ",".
    for (int i = 0; i < 20; ++i) first_line += std::string(1, static_cast<char>('a' + i)) + (i < 19 ? ", " : ",");
    EXPECT_NE(block.svg.find("y=\"0.0\">" + first_line + "</text>"), std::string::npos);
    EXPECT_NE(block.svg.find("y=\"18.0\">u, v, "), std::string::npos);
    // Seventy letters at 20 a line need four lines, the last one holding 10.
    EXPECT_EQ(count_of(block.svg, "qop-vt"), 4u);
    EXPECT_EQ(block.y, 4 * 18 + 2);

    // A line filled to the limit that then takes its "," is cut.
    const std::vector<LabelRow> full{{"k", std::string(57, 'p') + ", b, c"}};
    EXPECT_NE(label_value_rows(full, 0).svg.find(">" + std::string(57, 'p') + "...</text>"), std::string::npos);
}

TEST(FigkitDigestOrder, MostSitesFirstAndStable) {
    // A and C tie at one site, B and D at three, so the expected BDAC also shows that ties keep
    // their input order.
    std::vector<DigestRecord> records{{"A", 1, {}}, {"B", 3, {}}, {"C", 1, {}}, {"D", 3, {2, 5}}};
    sort_by_count_desc(records);
    std::string order;
    for (const DigestRecord& r : records) order += r.enzyme;
    EXPECT_EQ(order, "BDAC");
    // Record 1 is now D, and its fragments have moved along with it.
    EXPECT_EQ(records[1].fragments, (std::vector<double>{2, 5}));
}

TEST(FigkitGallery, LegendLettersAndRows) {
    EXPECT_TRUE(test::gallery_drawing(
        "aromatic-letters",
        [] {
            const std::vector<LegendEntry> legend{
                {"qop-b", "F phenylalanine"}, {"qop-b2", "W tryptophan"}, {"qop-b3", "Y tyrosine"}};
            std::string body = legend_row(legend, 46);
            // The 33 letters at 20 a row make two rows. The label rows then start 16 px below the
            // y the grid returns, so they move down if the grid grows.
            const TextBlock grid = letter_grid(letters_of("MFWYKLAFFWYGSTWYAKLMFWYAYFWGSAKLW"), 20, 58,
                                               aromatic_class);
            body += grid.svg;
            const std::vector<LabelRow> rows{{"returned:", "aromaticity = 0.3939, count = 13"}};
            body += label_value_rows(rows, grid.y + 16).svg;
            return body;
        },
        200));
}

}  // namespace
}  // namespace orvane::figkit
