// Tests of reading input texts as numbers.
#include "core/input_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qo/core/parse_float.h"
#include "qo/json/json_reader.h"

namespace qo {
namespace {

using Texts = std::vector<std::string>;

// Wraps a plain C++ string as typed text. It is a different kind of value from a JSON string, and
// some functions below treat the two differently.
InputValue text(std::string s) { return InputValue::Text{std::move(s)}; }
// Parses a JSON document into one input value. A bad document fails the test but yields an empty
// JSON value, so the caller never dereferences a missing result.
InputValue json_value(std::string_view doc) {
    auto parsed = json::parse_json(doc);
    EXPECT_TRUE(parsed.has_value()) << doc;
    return InputValue::Json{parsed ? *parsed : json::Value()};
}

// ---- parse_float -----------------------------------------------------------

TEST(InputTextsParseFloat, ReadsWhatFloatReads) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* text;
        double expected;
    };
    // Underscores are allowed between digits, also in the exponent, and Unicode spaces around the
    // number are trimmed. A number too large becomes infinity instead of failing, and one too
    // small becomes zero with its sign kept.
    const Row rows[] = {
        {"  +2.5 ", 2.5}, {"-INF", -inf},      {"Infinity", inf},  {"1_000.25", 1000.25}, {"1.", 1.0},
        {".5", 0.5},      {"2.5e-3", 0.0025},  {"1E5", 1e5},       {"1e1_0", 1e10},       {"\u00a07\u2003", 7.0},
        {"1e400", inf},   {"-1e-400", -0.0},   {"0.1", 0.1},
    };
    for (const Row& row : rows) {
        const auto x = parse_float(row.text);
        ASSERT_TRUE(x.has_value()) << row.text;
        EXPECT_EQ(*x, row.expected) << row.text;
        // -0.0 == 0.0 is true, so the comparison above cannot tell them apart. The sign bit is
        // needed for the "-1e-400" row.
        EXPECT_EQ(std::signbit(*x), std::signbit(row.expected)) << row.text;
    }
    // NaN is not equal to itself, so these two texts cannot sit in the table, where results are
    // compared with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(*parse_float("NaN")));
    EXPECT_TRUE(std::isnan(*parse_float("-nan")));
    const auto minus_zero = parse_float("-0");
    ASSERT_TRUE(minus_zero.has_value());
    EXPECT_TRUE(*minus_zero == 0.0 && std::signbit(*minus_zero));
}

TEST(InputTextsParseFloat, RefusesWhatFloatRefuses) {
    // An underscore must have a digit on both sides. The comma in "1,5" and the Unicode minus sign
    // in the last text are refused here, but input_to_number accepts both.
    for (const char* bad : {"1__000", "_1", "1_", "1_.5", "1._5", "e5", "+-1", "--1", "1e", ".", "1.2.3", "", "  ",
                            "+", "-", "1-2", "1e+", "infinit", "nan1", "0x10", "1,5", "\u22121"})
        EXPECT_FALSE(parse_float(bad).has_value()) << bad;
}

// ---- input_to_number -------------------------------------------------------

TEST(InputTextsNumber, ReadsEachKind) {
    struct Row {
        InputValue value;
        double expected;
    };
    // The comma is a group separator, not a decimal point, so "1,5" reads as 15. A JSON string
    // gets the same treatment as typed text: the Unicode minus and the comma in its row are both
    // read. A JSON number that underflows gives 0.
    const Row rows[] = {
        {text("1,5"), 15.0},
        {text("1,234.5"), 1234.5},
        {text("\u22123"), -3.0},
        {text(" 2_5 "), 25.0},
        {InputValue::Integer{-7}, -7.0},
        {InputValue::Float{0.25}, 0.25},
        {json_value("\"\u22121,000\""), -1000.0},
        {json_value("2.5e1"), 25.0},
        {json_value("1e-400"), 0.0},
    };
    for (const Row& row : rows) {
        const auto x = input_to_number(row.value, "k");
        ASSERT_TRUE(x.has_value()) << input_repr(row.value);
        EXPECT_EQ(*x, row.expected) << input_repr(row.value);
    }
}

TEST(InputTextsNumber, Messages) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        InputValue value;
        const char* message;
    };
    // Three wordings must stay apart. Values that cannot be read are "not a number", infinities
    // and NaNs are "not a finite number", and booleans get "expected a number". Text "1e999" is
    // read as infinity and so is "not finite", unlike the JSON number 1e400.
    const Row rows[] = {
        {text("abc"), "k: 'abc' is not a number"},
        {text(""), "k: '' is not a number"},
        {text("inf"), "k: 'inf' is not a finite number"},
        {text("-nan"), "k: '-nan' is not a finite number"},
        {text("1e999"), "k: '1e999' is not a finite number"},
        {InputValue::Float{inf}, "k: inf is not a finite number"},
        {InputValue::Float{std::nan("")}, "k: nan is not a finite number"},
        // An overflowing JSON number has no double: "not a number", shown as
        // the nan that its repr gives.
        {json_value("1e400"), "k: nan is not a number"},
        {json_value("true"), "k: expected a number, got True"},
        {json_value("false"), "k: expected a number, got False"},
        {json_value("null"), "k: None is not a number"},
        {json_value("[1, \"a\"]"), "k: [1, 'a'] is not a number"},
        {json_value("{\"a\": null}"), "k: {'a': None} is not a number"},
        {json_value("\"x\""), "k: 'x' is not a number"},
        {json_value("\"inf\""), "k: 'inf' is not a finite number"},
    };
    for (const Row& row : rows) {
        const auto x = input_to_number(row.value, "k");
        ASSERT_FALSE(x.has_value()) << input_repr(row.value);
        EXPECT_EQ(x.error(), row.message);
    }
    EXPECT_EQ(whole_number_error(text("2.5"), "n"), "n: expected a whole number written exactly, got '2.5'");
    // 3 is a perfectly good number, yet the message is still produced: this function only builds
    // the text, and the caller decides when it applies.
    EXPECT_EQ(not_a_number_error(InputValue::Integer{3}, "n"), "n: 3 is not a number");
}

TEST(InputTextsNumber, DigitGroups) {
    // Once a digit has been seen, separators may be doubled or trailing, so "1,,2" and "1_" pass
    // here although parse_float refuses "1_".
    for (const char* yes : {"12,500", "-1_000", "+7", " 0 ", "\u22125", "1,,2", "1_"})
        EXPECT_TRUE(is_digit_group_text(yes)) << yes;
    // A separator may not come first, a space may not stand inside, and only ASCII digits count:
    // the last text is an Arabic-Indic three.
    for (const char* no : {"", " ", "+", ",1", "_1", "1.0", "1 000", "1e3", "+-1", "--1", "\u0663"})
        EXPECT_FALSE(is_digit_group_text(no)) << no;
    // Both kinds of separator go, but the sign stays.
    EXPECT_EQ(strip_digit_separators("-1_000,000"), "-1000000");
}

// ---- texts of values -------------------------------------------------------

TEST(InputTextsRepr, ValuesInMessages) {
    EXPECT_EQ(input_repr(text("a")), "'a'");
    // A text containing a single quote is wrapped in double quotes instead of being escaped, as
    // Python's repr does.
    EXPECT_EQ(input_repr(text("it's")), "\"it's\"");
    EXPECT_EQ(input_repr(InputValue::Integer{-3}), "-3");
    EXPECT_EQ(input_repr(InputValue::Float{1e16}), "1e+16");
    EXPECT_EQ(input_repr(InputValue::Float{2.0}), "2.0");
    EXPECT_EQ(input_repr(json_value("[null, true, 1.50, {\"k\": \"v\"}]")), "[None, True, 1.5, {'k': 'v'}]");
    // For typed text input_text returns the content as it is, spaces included, while a JSON string
    // two lines below still gets its quotes.
    EXPECT_EQ(input_text(text(" a ")), " a ");
    EXPECT_EQ(input_text(InputValue::Float{1.0}), "1.0");
    EXPECT_EQ(input_text(json_value("\"a\"")), "'a'");
    const InputList ab = {text("A"), text("B")};
    EXPECT_EQ(input_list_repr(ab), "['A', 'B']");
    EXPECT_EQ(input_list_repr({}), "[]");
}

// ---- values as lists -------------------------------------------------------

TEST(InputTextsLists, ArraysObjectsAndRows) {
    // An object becomes the list of its keys, and the values are dropped.
    const auto keys = input_as_list(json_value("{\"a\": 1, \"b\": [2]}"));
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, (InputList{text("a"), text("b")}));
    // Text, a single number and a JSON string are not lists, so the result is empty and not a list
    // of one item.
    EXPECT_FALSE(input_as_list(text("1 2")).has_value());
    EXPECT_FALSE(input_as_list(InputValue::Integer{1}).has_value());
    EXPECT_FALSE(input_as_list(json_value("\"ab\"")).has_value());

    // Strings and numbers inside the array become typed inputs, while null and nested arrays stay
    // JSON values. The overflowing 1e400 turns into a NaN float, which is why it is checked with
    // isnan below.
    const auto items = input_as_list(json_value("[\"s\", 5, 2.5, 1e400, null, [1]]"));
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 6u);
    EXPECT_EQ((*items)[0], text("s"));
    EXPECT_EQ((*items)[1], InputValue{InputValue::Integer{5}});
    EXPECT_EQ((*items)[2], InputValue{InputValue::Float{2.5}});
    EXPECT_TRUE(std::isnan((*items)[3].get_if<InputValue::Float>()->value));
    EXPECT_EQ((*items)[4], json_value("null"));
    EXPECT_EQ((*items)[5], json_value("[1]"));

    // A row may be written as one string, which is split into characters, not bytes: é takes two
    // bytes in UTF-8 but stays one item. input_as_list refuses the same kind of string.
    EXPECT_EQ(row_as_list(text("\u00e91")), (InputList{text("\u00e9"), text("1")}));
    EXPECT_EQ(row_as_list(json_value("\"10\"")), (InputList{text("1"), text("0")}));
    EXPECT_EQ(row_as_list(json_value("[1]")), (InputList{InputValue::Integer{1}}));
    EXPECT_FALSE(row_as_list(InputValue::Float{1}).has_value());
    EXPECT_TRUE(characters_of("").empty());

    const Texts texts = {"a", "b"};
    EXPECT_EQ(texts_to_inputs(texts), (InputList{text("a"), text("b")}));
    // The none entry is skipped, while the empty string is kept, so the result may be shorter than
    // the input.
    const std::vector<PyValue> groups = {PyValue::new_str("A"), PyValue::none(), PyValue::new_str("")};
    EXPECT_EQ(string_items_to_inputs(groups), (InputList{text("A"), text("")}));
}

// ---- splitting -------------------------------------------------------------

TEST(InputTextsSplit, NumberTexts) {
    struct Row {
        const char* text;
        Texts pieces;
    };
    // One outer pair of brackets is removed, and only if both ends have one: "[[1]]" leaves "[1]",
    // and "[1, 2" keeps its bracket. Repeated separators give no empty pieces. A space splits
    // items unless it belongs to a power of ten, so "3 x 10 5" falls apart into four pieces.
    const Row rows[] = {
        {"1, 2;3 4", {"1", "2", "3", "4"}},
        {"[1 2 3]", {"1", "2", "3"}},
        {" [ 1 ,\t2 ] ", {"1", "2"}},
        {"[ ]", {}},
        {"[]", {}},
        {"", {}},
        {"1,,2", {"1", "2"}},
        {"[1, 2", {"[1", "2"}},
        {"[[1]]", {"[1]"}},
        {"]", {"]"}},
        {"1\u00a02\u20293", {"1", "2", "3"}},
        {"\u22121,\u00e9", {"\u22121", "\u00e9"}},
        // a power of ten spaced as in a single field stays one item
        {"1 x 10^1, 2, 1, 1", {"1 x 10^1", "2", "1", "1"}},
        {"2.5 \u00d7 10\u207b\u00b3 4 * 10 ** 2", {"2.5 \u00d7 10\u207b\u00b3", "4 * 10 ** 2"}},
        {"3 x 10 ^ -6;10 ^2", {"3 x 10 ^ -6", "10 ^2"}},
        {"1 x 10^2.5, 2", {"1 x 10^2.5", "2"}},
        // no power: "x" alone, a times sign before another number, "10-6"
        {"1 x 2", {"1", "x", "2"}},
        {"3 x 10 5", {"3", "x", "10", "5"}},
        {"10 -6", {"10", "-6"}},
    };
    for (const Row& row : rows) EXPECT_EQ(split_number_text(row.text), row.pieces) << row.text;
}

TEST(InputTextsSplit, MatrixRows) {
    // Blank rows are dropped, but the rows that remain are not trimmed, as the " b" below shows.
    EXPECT_EQ(split_semicolon_rows("1 2; ;3 4;"), (Texts{"1 2", "3 4"}));
    EXPECT_EQ(split_semicolon_rows("a; b"), (Texts{"a", " b"}));
    EXPECT_EQ(split_semicolon_rows(" ; \t"), Texts{});

    // All brackets at the two ends go, whatever their number or direction. The "], [" in the
    // middle survives, and split_bracket_rows later uses it as the row boundary.
    EXPECT_EQ(strip_brackets("[[1, 2], [3, 4]]"), "1, 2], [3, 4");
    EXPECT_EQ(strip_brackets("[]]["), "");
    // The leading and trailing spaces shield the brackets, so a caller has to trim first if they
    // should go.
    EXPECT_EQ(strip_brackets(" [1] "), " [1] ");

    struct Row {
        const char* text;
        Texts rows;
    };
    // A boundary is a closing bracket, optional white space with at most one comma in it, and an
    // opening bracket. Two commas or another character in between leave the text whole. In "], [1]
    // ,[ " both boundaries match, and the blank pieces around "1" are dropped.
    const Row rows[] = {
        {"1, 2], [3, 4", {"1, 2", "3, 4"}},
        {"1 2] [3 4", {"1 2", "3 4"}},
        {"1 2][3 4", {"1 2", "3 4"}},
        {"1 2]\n,\t[3 4", {"1 2", "3 4"}},
        {"1],,[2", {"1],,[2"}},
        {"1] x [2", {"1] x [2"}},
        {"1]", {"1]"}},
        {"], [1] ,[ ", {"1"}},
        {"", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(split_bracket_rows(row.text), row.rows) << row.text;
}

TEST(InputTextsSplit, NumberRowsAndRaggedness) {
    // Reading stops at the first bad item, so the error names x and not y. The differing row
    // lengths are not reported here, as rows_ragged checks them separately.
    const InputRows rows = {{text("1"), text("2")}, {InputValue::Integer{3}, text("x"), text("y")}};
    const auto read = read_number_rows(rows, "m");
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error(), "m: 'x' is not a number");
    // An empty row stays in the result as an empty row, so row positions match the input.
    const auto good = read_number_rows({{text("1")}, {}}, "m");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(*good, (NumberRows{{1.0}, {}}));

    // One row of a different length is enough, even when it is the last. A single row, rows that
    // are all empty, and no rows at all count as even.
    EXPECT_TRUE(rows_ragged({{1, 2}, {3, 4}, {5, 6, 7}}));
    EXPECT_FALSE(rows_ragged({{1, 2}}));
    EXPECT_FALSE(rows_ragged({{}, {}}));
    EXPECT_FALSE(rows_ragged({}));
}

}  // namespace
}  // namespace qo
