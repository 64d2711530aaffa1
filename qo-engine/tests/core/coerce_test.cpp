// Tests of coercing inputs to their declared types.
#include "qo/core/coerce.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "qo/core/number_format.h"
#include "qo/json/json_reader.h"
#include "qo/pack/pack.h"
#include "qo/py/repr.h"

namespace qo {
namespace {

// Feeds values through coerce_input and read_plain_number and compares what comes back, mostly as
// one line of text. The small builders wrap raw data as the different kinds of input value,
// spec_of declares the wanted type, and shown turns a result or a refusal into a string, so that
// expect_cases can hold both in one table. Limits on length, count and range are set on the spec
// by the tests that need them. The closing property test sends random values to a spec of each
// type and checks general rules instead of exact outputs.
InputValue text(std::string s) { return InputValue::Text{std::move(s)}; }
InputValue integer(int64_t v) { return InputValue::Integer{v}; }
InputValue flt(double v) { return InputValue::Float{v}; }
// A JSON value kept as JSON (its numbers and strings are not converted).
InputValue json_value(std::string_view doc) {
    auto parsed = json::parse_json(doc);
    EXPECT_TRUE(parsed.has_value()) << doc;
    // A document that does not parse has already failed the test above; the default value only
    // avoids reading an empty result.
    return InputValue::Json{parsed ? *parsed : json::Value()};
}

// The symbol opens the refusal messages, so tables that use the default expect texts beginning
// with "x: ".
InputSpec spec_of(std::string type, std::string symbol = "x") {
    InputSpec spec;
    spec.symbol = std::move(symbol);
    spec.type = std::move(type);
    return spec;
}

// float_repr writes 1 as "1.0", so a list of doubles cannot be mistaken for integers in the
// expected texts.
std::string numbers_text(const std::vector<double>& xs) {
    std::string out = "[";
    for (size_t k = 0; k < xs.size(); ++k) out += (k ? ", " : "") + float_repr(xs[k]);
    return out + "]";
}

// A result in one line: the value read, "! <message>" for a refusal with a
// message, "!form" for one without.
std::string shown(const CoerceResult& r) {
    if (!r) return r.error().message ? "! " + *r.error().message : "!form";
    const CoercedInput& c = *r;
    if (auto* v = c.get_if<CoercedInput::Integer>()) return std::to_string(v->value);
    // The quotes keep a text apart from a number: the choice '1' and the integer 1 give different
    // lines.
    if (auto* v = c.get_if<CoercedInput::Text>()) return str_repr(v->value);
    if (auto* v = c.get_if<CoercedInput::Boolean>()) return v->value ? "True" : "False";
    if (auto* v = c.get_if<CoercedInput::Vector>()) return numbers_text(v->values);
    if (auto* v = c.get_if<CoercedInput::Matrix>()) {
        std::string out = "[";
        for (size_t k = 0; k < v->rows.size(); ++k) out += (k ? ", " : "") + numbers_text(v->rows[k]);
        return out + "]";
    }
    if (auto* v = c.get_if<CoercedInput::Edges>()) {
        std::string out = "[";
        for (size_t k = 0; k < v->edges.size(); ++k) {
            const InputEdge& e = v->edges[k];
            out += (k ? ", (" : "(") + e.node_a + ", " + e.node_b;
            // The weight is printed only when there is one, so an edge without a weight differs
            // from an edge with weight 0.
            if (e.weight) out += ", " + float_repr(*e.weight);
            out += ")";
        }
        return out + "]";
    }
    // No table expects "?", so a result of a kind not handled above fails its row.
    return "?";
}

struct Case {
    InputValue value;
    // Written in the format that shown produces, refusals included.
    std::string expected;
};

// A failed row does not stop the table. The declared type and the value are printed with it,
// because the rows carry no names of their own.
void expect_cases(const InputSpec& spec, const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(shown(coerce_input(spec, c.value)), c.expected)
            << spec.type << " of " << input_value_repr(c.value);
}

// ---- text ------------------------------------------------------------------

TEST(CoerceText, CountsCharactersAndKeepsTheTextAsGiven) {
    InputSpec seq = spec_of("text", "seq");
    seq.min_length = 1;
    seq.max_length = 3;
    // Blanks are kept and counted, so "  a " has four characters and breaks the limit of three.
    // Values that are not text are refused rather than converted, but a JSON string is accepted as
    // text.
    expect_cases(seq, {
        {text(""), "! seq: needs at least 1 entries, got 0"},
        {text("\u00e9"), "'\u00e9'"},  // one character, two bytes
        {text(" a "), "' a '"},
        {text("  a "), "! seq: allows at most 3 entries, got 4"},
        {integer(5), "! seq: expected text, got 5"},
        {flt(2.5), "! seq: expected text, got 2.5"},
        {json_value("null"), "! seq: expected text, got None"},
        {json_value("[\"a\"]"), "! seq: expected text, got ['a']"},
        {json_value("\"ab\""), "'ab'"},
    });
}

TEST(CoerceText, JsonStringIsHeldToTheDeclaredLength) {
    InputSpec seq = spec_of("text", "seq");
    seq.max_length = 2;
    EXPECT_EQ(shown(coerce_input(seq, json_value("\"abc\""))), "! seq: allows at most 2 entries, got 3");
    // The upper limit is removed so that the next check concerns the minimum alone.
    seq.max_length.reset();
    seq.min_length = 1;
    EXPECT_EQ(shown(coerce_input(seq, json_value("\"\""))), "! seq: needs at least 1 entries, got 0");
}

// ---- vector ----------------------------------------------------------------

TEST(CoerceVector, TextForms) {
    // Commas, semicolons and blanks all separate numbers, and empty fields between them are
    // skipped. So "1,000" is two numbers here, while an integer input reads it as one thousand.
    // Outer brackets are removed only as a pair: in "[1, 2" the bracket stays on the first field
    // and makes it unreadable. Messages quote the field as it was written, as in '-INF'.
    expect_cases(spec_of("vector"), {
        {text("1, 2;3 4"), "[1.0, 2.0, 3.0, 4.0]"},
        {text("[1 2 3 4]"), "[1.0, 2.0, 3.0, 4.0]"},
        {text(" [ 1,\t2 ] "), "[1.0, 2.0]"},
        {text("1,,2"), "[1.0, 2.0]"},
        {text(""), "[]"},
        {text("1,000"), "[1.0, 0.0]"},
        {text("\u22122"), "[-2.0]"},
        {text("1_000 2.5e-3"), "[1000.0, 0.0025]"},
        {text("nan"), "! x: 'nan' is not a finite number"},
        {text("1 -INF"), "! x: '-INF' is not a finite number"},
        {text("1e400"), "! x: '1e400' is not a finite number"},
        {text("1 abc 2"), "! x: 'abc' is not a number"},
        {text("[1, 2"), "! x: '[1' is not a number"},
        // a power of ten written as in a single field, spaced or not
        {text("1 x 10^1, 2, 1, 1"), "[10.0, 2.0, 1.0, 1.0]"},
        {text("1x10^1, 2"), "[10.0, 2.0]"},
        {text("3 \u00d7 10\u207b\u2076 2"), "[3e-06, 2.0]"},
        {text("2 * 10 ** 3; 10 ^ -2"), "[2000.0, 0.01]"},
        {text("1 x 10^2.5, 2"), "! x: '1 x 10^2.5' is not a number"},
        {text("1 x 2"), "! x: 'x' is not a number"},
    });
}

TEST(CoerceVector, ListForms) {
    // A string inside a list is one field and is not split, so its comma is a grouping mark and
    // "1,5" reads as 15. An object is read through its keys, which is why the message names 'a'.
    // Booleans are refused although they could pass for 1 and 0. A value that is neither text nor
    // a list gets the refusal without a message, and so does a JSON string.
    expect_cases(spec_of("vector"), {
        {json_value("[1, 2.5, \"3\", \"1,5\"]"), "[1.0, 2.5, 3.0, 15.0]"},
        {json_value("[1, \"2\", true]"), "! x: expected a number, got True"},
        {json_value("[null]"), "! x: None is not a number"},
        {json_value("[[1]]"), "! x: [1] is not a number"},
        {json_value("[1e400]"), "! x: nan is not a finite number"},
        {json_value("{\"a\": 1}"), "! x: 'a' is not a number"},
        {json_value("[]"), "[]"},
        {integer(3), "!form"},
        {flt(3), "!form"},
        {json_value("\"1 2\""), "!form"},
        {json_value("true"), "!form"},
    });
}

TEST(CoerceVector, CountChecksAfterTheNumbers) {
    InputSpec x = spec_of("vector");
    x.min_length = 1;
    x.max_length = 2;
    // "1 2 q" breaks the limit of two as well, but the unreadable field is what gets reported,
    // because the numbers are read before they are counted.
    expect_cases(x, {
        {text(""), "! x: needs at least 1 entries, got 0"},
        {text("1 2 3"), "! x: allows at most 2 entries, got 3"},
        {text("1 2 q"), "! x: 'q' is not a number"},
        {json_value("[1, 2]"), "[1.0, 2.0]"},
    });
}

// ---- matrix ----------------------------------------------------------------

TEST(CoerceMatrix, RowsFromTextAndLists) {
    // A row given as a JSON string is read one cell per character, so "10" becomes 1 and 0, while
    // a string inside a row is a whole number field. A trailing semicolon adds no row.
    expect_cases(spec_of("matrix"), {
        {text("1 2; 3 4"), "[[1.0, 2.0], [3.0, 4.0]]"},
        {text("[[1, 2], [3, 4]]"), "[[1.0, 2.0], [3.0, 4.0]]"},
        {text(" [[1 2] [3 4]] "), "[[1.0, 2.0], [3.0, 4.0]]"},
        {text("[[1,2][3,4]]"), "[[1.0, 2.0], [3.0, 4.0]]"},
        {json_value("[[1, 2], [3, 4]]"), "[[1.0, 2.0], [3.0, 4.0]]"},
        {text("1 2;"), "[[1.0, 2.0]]"},
        {json_value("[\"10\", \"01\"]"), "[[1.0, 0.0], [0.0, 1.0]]"},
        {json_value("[[1, \"2\"]]"), "[[1.0, 2.0]]"},
    });
}

TEST(CoerceMatrix, RefusesRaggedAndUnreadable) {
    // The same message covers rows of unequal length and matrices with no cells at all, such as
    // "[]", "[[]]" or a text of semicolons.
    const std::string rect = "! m: expected a rectangular matrix (rows of equal length)";
    // A list element that is neither a list nor a string, like the 2 in [[1], 2], ends in the
    // refusal without a message, whereas a bad cell inside a row is named.
    expect_cases(spec_of("matrix", "m"), {
        {text("1 2; 3"), rect},
        {json_value("[]"), rect},
        {json_value("[[]]"), rect},
        {json_value("[[], []]"), rect},
        {text(""), rect},
        {text(" ; ; "), rect},
        {text("[[]]"), rect},
        // Numbers are read before the shape is judged.
        {text("1 x; 3"), "! m: 'x' is not a number"},
        {text("[[1, 2],, [3, 4]]"), "! m: '2]' is not a number"},
        // Without "[[" rows are cut at ";" only, so brackets stay on numbers.
        {text("[1 2; 3 4]"), "! m: '[1' is not a number"},
        {json_value("[[1, true]]"), "! m: expected a number, got True"},
        {json_value("[[1], 2]"), "!form"},
        {json_value("[[1], null]"), "!form"},
        {json_value("5"), "!form"},
        {integer(5), "!form"},
    });
}

TEST(CoerceMatrix, CountsDoNotApply) {
    InputSpec m = spec_of("matrix", "m");
    // The matrix below has two rows and four cells, more than this limit by either count, and is
    // still accepted.
    m.max_length = 1;
    EXPECT_EQ(shown(coerce_input(m, text("1 2; 3 4"))), "[[1.0, 2.0], [3.0, 4.0]]");
}

// ---- choice ----------------------------------------------------------------

TEST(CoerceChoice, MatchesIgnoringCaseAndGivesTheDeclaredSpelling) {
    InputSpec map = spec_of("choice", "map");
    map.choices = {"haldane", "kosambi"};
    // Blanks around the text and its case are ignored, but the whole word must match: "k" does not
    // stand for "kosambi". The result has the spelling of the declared choice, not that of the
    // input.
    expect_cases(map, {
        {text(" Kosambi "), "'kosambi'"},
        {text("HALDANE"), "'haldane'"},
        {text("k"), "! map: one of haldane, kosambi; got 'k'"},
        {integer(1), "! map: one of haldane, kosambi; got 1"},
        {json_value("null"), "! map: one of haldane, kosambi; got None"},
    });
    InputSpec kind = spec_of("choice", "kind");
    // Case is ignored beyond ASCII too, as the accented choice shows. The choice "1" can be picked
    // with the integer 1, which is compared through its text.
    kind.choices = {"DNA", "RNA", "\u00c9t\u00e9", "1"};
    expect_cases(kind, {
        {text("dna"), "'DNA'"},
        {text("\u00e9T\u00c9"), "'\u00c9t\u00e9'"},
        {integer(1), "'1'"},
        {json_value("\"rna\""), "! kind: one of DNA, RNA, \u00c9t\u00e9, 1; got 'rna'"},
    });
}

// ---- integer ---------------------------------------------------------------

TEST(CoerceInteger, WholeNumbersWrittenExactly) {
    // Text is read without a detour through double: 9007199254740993 is 2^53 + 1, which no double
    // can hold, yet it comes back exactly. A double is accepted up to 2^53 and refused above it,
    // even when whole, because it may stand for a neighbour that was rounded. The smallest 64-bit
    // integer is accepted, while 9223372036854775808, one more than the largest, is refused.
    expect_cases(spec_of("integer", "n"), {
        {integer(3), "3"},
        {flt(3.0), "3"},
        {text("3.0"), "3"},
        {text("1e3"), "1000"},
        {text("+7"), "7"},
        {text(" \u22125 "), "-5"},
        {text("1,000"), "1000"},
        {text("1_000"), "1000"},
        {text("9007199254740993"), "9007199254740993"},
        {text("-9223372036854775808"), "-9223372036854775808"},
        {json_value("12"), "12"},
        {json_value("-0"), "0"},
        {json_value("1e3"), "1000"},
        {flt(9007199254740992.0), "9007199254740992"},
        {text("2.5"), "! n: expected a whole number written exactly, got '2.5'"},
        {flt(9007199254740994.0), "! n: expected a whole number written exactly, got 9007199254740994.0"},
        {text("99999999999999999999"), "! n: expected a whole number written exactly, got '99999999999999999999'"},
        {json_value("9223372036854775808"),
         "! n: expected a whole number written exactly, got 9.223372036854776e+18"},
        {text("1 000"), "! n: '1 000' is not a number"},
        {text("inf"), "! n: 'inf' is not a finite number"},
        {flt(std::numeric_limits<double>::quiet_NaN()), "! n: nan is not a finite number"},
        {json_value("true"), "! n: expected a whole number, got True"},
        {json_value("[1]"), "! n: [1] is not a number"},
    });
}

TEST(CoerceInteger, BoundsShowThePackTextAndSixFigures) {
    InputSpec n = spec_of("integer", "n");
    // A bound has a number to compare with and the text that messages quote, so the pack's own
    // spelling is shown.
    n.min = InputBound{2, "2"};
    n.max = InputBound{1000, "1000"};
    // Both bounds are inclusive: 2 and 1000 pass. 2.5 lies between them and is refused only
    // because it is not whole.
    expect_cases(n, {
        {integer(1), "! n: must be at least 2, got 1"},
        {integer(2), "2"},
        {integer(1000), "1000"},
        {integer(1234567), "! n: must be at most 1000, got 1.23457e+06"},
        {text("2.5"), "! n: expected a whole number written exactly, got '2.5'"},
    });
    InputSpec k = spec_of("integer", "k");
    k.min = InputBound{0.5, "0.5"};
    // The bound is compared as a fraction. Cut down to an integer it would be 0 and would let this
    // value through.
    EXPECT_EQ(shown(coerce_input(k, integer(0))), "! k: must be at least 0.5, got 0");
}

// ---- boolean ---------------------------------------------------------------

TEST(CoerceBoolean, SixSpellings) {
    // Texts are trimmed and their case is ignored, but the kind of value matters: the text "Yes"
    // is accepted and the JSON string "yes" is not, and the integer 1 is accepted while the float
    // 1.0 is not.
    expect_cases(spec_of("boolean", "flag"), {
        {text("Yes"), "True"},
        {text("TRUE"), "True"},
        {text(" 1 "), "True"},
        {text("no"), "False"},
        {integer(0), "False"},
        {integer(1), "True"},
        {json_value("false"), "False"},
        {json_value("true"), "True"},
        {json_value("\"yes\""), "! flag: expected true or false, got 'yes'"},
        {text("on"), "! flag: expected true or false, got 'on'"},
        {flt(1.0), "! flag: expected true or false, got 1.0"},
        {integer(2), "! flag: expected true or false, got 2"},
        {json_value("null"), "! flag: expected true or false, got None"},
    });
}

// ---- edges -----------------------------------------------------------------

TEST(CoerceEdges, TextForms) {
    // A hyphen, an en dash or a blank separates two nodes, while U+2212 is a minus sign and
    // belongs to the weight. Brackets are not removed as they are for vectors, so "[A" becomes a
    // node name. Empty pieces between separators are skipped. A last part that looks like a number
    // but is not one, as in "A-B 1.2.3", is reported as a bad number and not as an unreadable
    // edge.
    expect_cases(spec_of("edges"), {
        {text("A-B 4, B-C 2.5"), "[(A, B, 4.0), (B, C, 2.5)]"},
        {text("[A-B, B-C]"), "[([A, B), (B, C])]"},
        {text("A \u2013 B"), "[(A, B)]"},
        {text("A B"), "[(A, B)]"},
        {text("A B 3; C D 1e-2"), "[(A, B, 3.0), (C, D, 0.01)]"},
        {text("A-B \u22122"), "[(A, B, -2.0)]"},
        {text("A-B,, ;B-C"), "[(A, B), (B, C)]"},
        {text(""), "[]"},
        {text("A-B 4; B-C"), "! x: give a weight for every edge or for none"},
        {text("A"), "! x: cannot read the edge 'A'; write 'A-B 4' or 'A B 4'"},
        {text("A-B, A B C D"), "! x: cannot read the edge 'A B C D'; write 'A-B 4' or 'A B 4'"},
        {text("A-B 1.2.3"), "! x: '1.2.3' is not a number"},
        {text("A-B ."), "! x: '.' is not a number"},
    });
}

TEST(CoerceEdges, ListForms) {
    // Node names are trimmed, and numbers may serve as names: [1, 2] joins the nodes "1" and "2"
    // and has no weight. A name that is blank after trimming is refused, and the message shows the
    // edge as given. The string "AB" is not taken apart into two nodes.
    expect_cases(spec_of("edges"), {
        {json_value("[[\"A\", \"B\"], [\"B\", \"C\"]]"), "[(A, B), (B, C)]"},
        {json_value("[[\" A \", \"B\", 2]]"), "[(A, B, 2.0)]"},
        {json_value("[[1, 2]]"), "[(1, 2)]"},
        {json_value("[[\"A\", \"B\"], [\"B\", \"C\", 1]]"), "! x: give a weight for every edge or for none"},
        {json_value("[[\"A\"]]"), "! x: each edge is (u, v) or (u, v, weight); got ['A']"},
        {json_value("[[\"A\", \"B\", 1, 2]]"), "! x: each edge is (u, v) or (u, v, weight); got ['A', 'B', 1, 2]"},
        {json_value("[[\"A\", \" \"]]"), "! x: an edge needs two node names; got ['A', ' ']"},
        {json_value("[[\"A\", \"B\", \"w\"]]"), "! x: 'w' is not a number"},
        {json_value("[[\"A\", \"B\", null]]"), "! x: None is not a number"},
        {json_value("[\"AB\"]"), "!form"},
        {json_value("{\"A\": \"B\"}"), "!form"},
        {integer(1), "!form"},
    });
}

TEST(CoerceEdges, CountChecks) {
    InputSpec x = spec_of("edges");
    x.max_length = 1;
    // The limits count edges, not nodes: two edges with three different nodes give "got 2".
    EXPECT_EQ(shown(coerce_input(x, text("A-B, B-C"))), "! x: allows at most 1 entries, got 2");
    x.max_length.reset();
    x.min_length = 1;
    // A separator alone makes no edge, so the count is 0 and the minimum applies.
    EXPECT_EQ(shown(coerce_input(x, text(" , "))), "! x: needs at least 1 entries, got 0");
}

// ---- dispatch --------------------------------------------------------------

TEST(CoerceDispatch, UnknownTypes) {
    // "number" is not a type coerce_input knows; plain numbers are read by read_plain_number
    // instead. Type names must match in case, so "Text" is unknown as well.
    EXPECT_EQ(shown(coerce_input(spec_of("number"), integer(1))), "! x: unknown input type 'number'");
    EXPECT_EQ(shown(coerce_input(spec_of(""), integer(1))), "! x: unknown input type ''");
    EXPECT_EQ(shown(coerce_input(spec_of("Text"), text("a"))), "! x: unknown input type 'Text'");
}

// ---- limits ----------------------------------------------------------------

TEST(CoerceLimits, OversizedValuesAreRefusedBeforeTheyAreRead) {
    // One character over the limit, and all digits: without the check on length, the vector reader
    // would meet a single enormous number.
    const std::string too_long(coerce_limits::max_list_text_chars + 1, '1');
    const std::string message = "the text is too long (at most 1000000 characters, got 1000001)";
    EXPECT_EQ(shown(coerce_input(spec_of("vector"), text(too_long))), "! x: " + message);
    EXPECT_EQ(shown(coerce_input(spec_of("matrix"), text(too_long))), "! x: " + message);
    EXPECT_EQ(shown(coerce_input(spec_of("edges"), text(too_long))), "! x: " + message);
    // Exactly at the limit the text is read.
    std::string at_limit;
    while (at_limit.size() < coerce_limits::max_list_text_chars) at_limit += "1 ";
    // Each "1 " takes two characters, so a text of exactly the maximum length holds half as many
    // numbers.
    const CoerceResult read = coerce_input(spec_of("vector"), text(at_limit));
    // The next line dereferences the result, so the test has to stop here if the text was refused.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->get_if<CoercedInput::Vector>()->values.size(), coerce_limits::max_list_text_chars / 2);

    // For a list the limit concerns entries, not characters; this one has one entry too many.
    json::Array items(coerce_limits::max_entries + 1, json::Value::integer(1));
    const InputValue many = InputValue::Json{json::Value::array(std::move(items))};
    EXPECT_EQ(shown(coerce_input(spec_of("vector"), many)), "! x: allows at most 1000000 entries, got 1000001");
    EXPECT_EQ(shown(coerce_input(spec_of("edges"), many)), "! x: allows at most 1000000 entries, got 1000001");

    // Matrix cells count across rows, a text row one cell per character.
    const std::string half(coerce_limits::max_entries / 2 + 1, '1');
    // Each row has 500001 cells and would pass alone; only the sum of 1000002 is over the limit.
    // This catches a check made row by row.
    const InputValue rows = InputValue::Json{json::Value::array({json::Value::string(half), json::Value::string(half)})};
    EXPECT_EQ(shown(coerce_input(spec_of("matrix"), rows)), "! x: allows at most 1000000 entries, got 1000002");
}

// ---- plain number inputs ---------------------------------------------------

TEST(CoercePlainNumber, ReadsDecimalsAndQuotients) {
    struct Row {
        InputValue value;
        double expected;
    };
    // Blanks inside a number are ignored ("1 e 3"), and a quotient may have an infinite divisor
    // because 1/inf is a finite 0. JSON booleans count as 1 and 0 here, although coerce_input
    // refuses them for integers and vectors.
    const Row rows[] = {
        {text("2.5"), 2.5},       {text(" 1 e 3 "), 1000.0}, {text("-1/4"), -0.25},
        {text("1 / 8"), 0.125},   {text("1/inf"), 0.0},      {integer(7), 7.0},
        {flt(-0.5), -0.5},        {json_value("true"), 1.0}, {json_value("false"), 0.0},
        {json_value("2e2"), 200.0},
    };
    for (const Row& row : rows) {
        auto x = read_plain_number(row.value, "x");
        ASSERT_TRUE(x.has_value()) << input_value_repr(row.value);
        // Exact comparison is justified because the expected values all have exact binary forms.
        EXPECT_EQ(*x, row.expected) << input_value_repr(row.value);
    }
}

TEST(CoercePlainNumber, NeverHandsOnAValueThatIsNotFinite) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Row {
        InputValue value;
        const char* message;
    };
    // Finite parts are not enough: 1e308/1e-308 overflows in the division, and in 1/1e-400 the
    // divisor underflows to zero. This reader is also stricter about notation than the vector
    // reader: underscores, the U+2212 minus sign and commas are refused. A NaN or an infinity that
    // arrives as a float is refused like one written as text.
    const Row rows[] = {
        {text("inf/1"), "x='inf/1' is not a number"},
        {text("nan/1"), "x='nan/1' is not a number"},
        {text("-INFINITY/2"), "x='-INFINITY/2' is not a number"},
        {text("1/nan"), "x='1/nan' is not a number"},
        {text("1e999"), "x='1e999' is not a number"},
        {text("1e308/1e-308"), "x='1e308/1e-308' is not a number"},
        {text("1/0"), "x='1/0' is not a number"},
        {text("1/1e-400"), "x='1/1e-400' is not a number"},
        {text("inf"), "x='inf' is not a number"},
        {text("nan"), "x='nan' is not a number"},
        {text("1_000"), "x='1_000' is not a number"},
        {text("\u22122"), "x='\u22122' is not a number"},
        {text("1,5"), "x='1,5' is not a number"},
        {text(""), "x='' is not a number"},
        {text("/"), "x='/' is not a number"},
        {text("2 kg"), "x='2 kg' is not a number"},
        {flt(infinity), "x=inf is not a number"},
        {flt(-infinity), "x=-inf is not a number"},
        {flt(std::numeric_limits<double>::quiet_NaN()), "x=nan is not a number"},
        {json_value("1e999"), "x=nan is not a number"},
        {json_value("null"), "x=None is not a number"},
        {json_value("[1]"), "x=[1] is not a number"},
    };
    for (const Row& row : rows) {
        auto x = read_plain_number(row.value, "x");
        // The error below may be read only when there is no value, so a wrongly accepted input
        // ends the test here and is printed.
        ASSERT_FALSE(x.has_value()) << input_value_repr(row.value) << " gave " << x.value_or(0);
        EXPECT_EQ(x.error(), row.message);
    }
}

TEST(CoercePlainNumber, UnreadableQuantityResult) {
    const SolveResult r = unreadable_quantity_result(text("3 parsecs"), "Amount_of_substance", "mol", "n");
    EXPECT_EQ(r.outcome, Outcome::InvalidInput);
    // The kind is shown with spaces for underscores, and its unit is used to build the example.
    EXPECT_EQ(r.message, "cannot read n='3 parsecs': give a number and a unit of Amount of substance (e.g. '3 mol').");
}

// ---- property: any text, any type ------------------------------------------

// Texts built from the characters the readers treat specially, so random
// texts reach every branch: separators, brackets, signs, dashes, letters of
// number words, digits and blanks in several scripts.
std::string random_text(std::mt19937& rng) {
    static const std::vector<std::string> atoms = {
        "0", "1", "7", "9", ".", ",", ";", " ", "  ", "\t", "\n", "[", "]", "[[", "]]", "-", "+", "_",
        "e", "E", "\u2212", "\u2013", "\u00a0", "inf", "nan", "yes", "A", "b", "\u00e9", "\u0663", "'", "\"",
        "1e400", "99999999999999999999", "/", "\\", " Kosambi", "HALDANE",
    };
    // The length counts atoms, not characters, and includes 0, so empty texts occur as well.
    std::uniform_int_distribution<size_t> length(0, 24);
    std::uniform_int_distribution<size_t> pick(0, atoms.size() - 1);
    std::string out;
    for (size_t n = length(rng); n > 0; --n) out += atoms[pick(rng)];
    return out;
}

json::Value random_json(std::mt19937& rng, int depth) {
    // The two highest numbers lead to arrays, and from depth 3 on they can no longer be drawn.
    // That ends the recursion with at most three arrays inside one another.
    std::uniform_int_distribution<int> kind(0, depth > 2 ? 4 : 6);
    switch (kind(rng)) {
    case 0: return json::Value::null();
    case 1: return json::Value::boolean(rng() % 2 == 0);
    case 2: {
        // Among these are numbers at the edges of what can be represented: 1e400 overflows a
        // double, 1e-400 underflows to zero, and 9223372036854775808 is one more than a 64-bit
        // integer can hold.
        static const char* numbers[] = {"0", "-1", "2.5", "1e400", "9223372036854775808", "3", "-0.0", "1e-400"};
        return json::Value::number_text(numbers[rng() % 8]);
    }
    case 3:
    case 4: return json::Value::string(random_text(rng));
    default: {
        json::Value array = json::Value::array();
        // Zero to four elements, so empty lists and empty rows are tried too.
        for (size_t n = rng() % 5; n > 0; --n) array.push_back(random_json(rng, depth + 1));
        return array;
    }
    }
}

InputValue random_value(std::mt19937& rng) {
    // Three of the six outcomes fall to the default, so about half of the values are texts.
    switch (rng() % 6) {
    // Runs from -1000 to 1000, twice as far as the bounds in the specs, so values on both sides of
    // them are tried.
    case 0: return integer(static_cast<int64_t>(rng() % 2001) - 1000);
    // A whole number from -2000 to 2000 times a power of two from 1/16 to 16. The products are
    // exact, and whole as well as fractional values occur.
    case 1: return flt(std::ldexp(static_cast<double>(rng() % 4001) - 2000.0, static_cast<int>(rng() % 9) - 4));
    case 2: return InputValue::Json{random_json(rng, 0)};
    default: return text(random_text(rng));
    }
}

// Checks what must hold for a result whatever the value was. The limits of the spec are
// dereferenced without a test, so the caller has to fill in max_length, min and max.
void check_invariants(const InputSpec& spec, const CoerceResult& r, const InputValue& value) {
    const std::string context = spec.type + " of " + input_value_repr(value);
    if (!r) {
        // A refusal without a message is allowed; one with a message must begin with the name of
        // the input.
        if (r.error().message) {
            EXPECT_TRUE(r.error().message->starts_with(spec.symbol + ": ")) << context;
        }
        return;
    }
    if (auto* v = r->get_if<CoercedInput::Vector>()) {
        for (double x : v->values) EXPECT_TRUE(std::isfinite(x)) << context;
        EXPECT_LE(v->values.size(), *spec.max_length) << context;
    } else if (auto* m = r->get_if<CoercedInput::Matrix>()) {
        // The two assertions protect the calls of front() below. A failing ASSERT leaves only this
        // helper, and the caller goes on with its next check.
        ASSERT_FALSE(m->rows.empty()) << context;
        ASSERT_FALSE(m->rows.front().empty()) << context;
        for (const auto& row : m->rows) {
            EXPECT_EQ(row.size(), m->rows.front().size()) << context;
            for (double x : row) EXPECT_TRUE(std::isfinite(x)) << context;
        }
    } else if (auto* e = r->get_if<CoercedInput::Edges>()) {
        for (const InputEdge& edge : e->edges) {
            EXPECT_FALSE(edge.node_a.empty()) << context;
            EXPECT_FALSE(edge.node_b.empty()) << context;
            // Comparing each edge with the first is enough to show that either all have a weight
            // or none has.
            EXPECT_EQ(edge.weight.has_value(), e->edges.front().weight.has_value()) << context;
            if (edge.weight) {
                EXPECT_TRUE(std::isfinite(*edge.weight)) << context;
            }
        }
    } else if (auto* i = r->get_if<CoercedInput::Integer>()) {
        EXPECT_GE(static_cast<double>(i->value), spec.min->value) << context;
        EXPECT_LE(static_cast<double>(i->value), spec.max->value) << context;
    } else if (auto* t = r->get_if<CoercedInput::Text>()) {
        // A choice comes back as a text, like a text input, so only the declared type tells them
        // apart. The two spellings are those declared in the spec, whatever case the input had.
        if (spec.type == "choice") {
            EXPECT_TRUE(t->value == "kosambi" || t->value == "Haldane") << context;
        }
    }
}

TEST(CoerceProperty, RandomValuesGiveAValueOrANamedRefusal) {
    // A fixed seed makes a failure repeatable with the same standard library. Another library may
    // turn the same generator output into other texts, since the standard does not fix the
    // algorithm of uniform_int_distribution.
    std::mt19937 rng(20240611);
    // "number" is included although coerce_input does not know it, so the refusal of an unknown
    // type is held to the same naming rule.
    const char* types[] = {"text", "vector", "matrix", "edges", "choice", "integer", "boolean", "number"};
    std::vector<InputSpec> specs;
    for (const char* type : types) {
        // Each spec gets every limit, even those its type does not use, which is what
        // check_invariants relies on.
        InputSpec spec = spec_of(type, "in_1");
        spec.min_length = 0;
        spec.max_length = 12;
        spec.min = InputBound{-500, "-500"};
        spec.max = InputBound{500, "500"};
        spec.choices = {"Haldane", "kosambi"};
        specs.push_back(std::move(spec));
    }
    for (int n = 0; n < 4000; ++n) {
        const InputValue value = random_value(rng);
        // One value goes through all the specs, so a text made for one reader also reaches the
        // others.
        for (const InputSpec& spec : specs) check_invariants(spec, coerce_input(spec, value), value);
        auto plain = read_plain_number(value, "p");
        if (plain) {
            EXPECT_TRUE(std::isfinite(*plain)) << input_value_repr(value);
        } else {
            // This reader names the input as "p=", not with the "name: " opening that coerce_input
            // uses.
            EXPECT_TRUE(plain.error().starts_with("p=")) << plain.error();
        }
    }
}

}  // namespace
}  // namespace qo
