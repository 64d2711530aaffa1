// Tests of explanation words for values and filled templates.
#include "qo/explain/explain.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "qo/json/json_reader.h"

namespace qo {
namespace {

// Checks how JSON values turn into words, how a placeholder is read and how a template is filled
// from a context object. Most tests walk a table of inputs and expected results, where an empty
// optional means that no words can be given. JSON text goes through the parsing helper, which
// records a failure and hands back a default value, so the test carries on without reading an
// absent result. Tests that need duplicate keys or number text that JSON forbids build their
// values without that helper.
json::Value parse(std::string_view text) {
    json::JsonResult value = json::parse_json(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : json::Value();
}

const std::optional<std::string> none = std::nullopt;

// ---------------------------------------------------------------------------
// explain_value

struct ValueCase {
    const char* json;
    // Empty when the value has no words. This differs from an empty string: the JSON text ""
    // expects words of length zero, while null expects none.
    std::optional<std::string> words;
};

// A null at any depth voids the whole result, so [[[null]]] has no words although its lists could
// be written. Strings inside lists lose their quotes and object members keep document order, so z
// stays before a. With 6 figures, 123456.7 rounds to 123457, while 1234567.0 needs an exponent and
// becomes 1.23457e+06.
TEST(ExplainValue, WordsForEachKindOfValue) {
    const ValueCase cases[] = {
        {"null", none},
        {"true", "yes"},
        {"false", "no"},
        // Integers are shown as written, whatever their size.
        {"3", "3"},
        {"-5", "-5"},
        {"0", "0"},
        {"-0", "0"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"-98765432109876543210", "-98765432109876543210"},
        // Anything with a point or an exponent goes through 6 figures.
        {"3.0", "3"},
        {"1e3", "1000"},
        {"1E3", "1000"},
        {"0.5", "0.5"},
        {"-0.0", "-0"},
        {"0.1234567", "0.123457"},
        {"1234567.0", "1.23457e+06"},
        {"123456.7", "123457"},
        {"0.0001", "0.0001"},
        {"2.5E-7", "2.5e-07"},
        {"1e400", "inf"},
        {"-1e400", "-inf"},
        {"1e-400", "0"},
        {"\"ACGT\"", "ACGT"},
        {"\"h\u00e9llo \\\"q\\\"\"", "h\u00e9llo \"q\""},
        {"\"\"", ""},
        {"[1, 2]", "[1, 2]"},
        {"[]", "[]"},
        {"[1.5, \"a\", true]", "[1.5, a, yes]"},
        {"[[1, [2.25]], []]", "[[1, [2.25]], []]"},
        {"[1, null]", none},
        {"[[[null]]]", none},
        {"{}", "{}"},
        {"{\"a\": true, \"b\": [1, 0.5]}", "{a: yes, b: [1, 0.5]}"},
        {"{\"z\": 1, \"a\": {\"k\": \"v\"}}", "{z: 1, a: {k: v}}"},
        {"{\"a\": {\"b\": null}}", none},
        // Complex numbers: both parts to 6 figures, the sign written apart.
        {"{\"re\": 1, \"im\": -2}", "1 - 2i"},
        {"{\"im\": 0.5, \"re\": 1.5}", "1.5 + 0.5i"},
        {"{\"re\": 1, \"im\": -0.0}", "1 - 0i"},
        {"{\"re\": -0.0, \"im\": 0}", "-0 + 0i"},
        {"{\"re\": 0.1234567, \"im\": 3e10}", "0.123457 + 3e+10i"},
        {"{\"re\": 1, \"im\": -1e400}", "1 - infi"},
        {"[{\"re\": 1, \"im\": 2}]", "[1 + 2i]"},
        {"{\"re\": 1, \"im\": \"2\"}", none},
        {"{\"re\": null, \"im\": 1}", none},
        {"[{\"re\": [1], \"im\": 1}]", none},
        // Not exactly the two members: an ordinary object.
        {"{\"re\": 1}", "{re: 1}"},
        {"{\"re\": 1, \"im\": 2, \"k\": 3}", "{re: 1, im: 2, k: 3}"},
        {"{\"re\": 1, \"i\": 2}", "{re: 1, i: 2}"},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(explain_value(parse(c.json)), c.words) << c.json;
    }
}

TEST(ExplainValue, RepeatedReIsNoComplexNumber) {
    // Kept duplicate keys give two members but no "im".
    json::ParseOptions keep;
    keep.duplicate_keys = json::DuplicateKeys::Keep;
    const json::JsonResult value = json::parse_json(R"({"re": 1, "re": 2})", keep);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(explain_value(*value), "{re: 1, re: 2}");
}

// These texts are no valid JSON numbers, so the values are built directly. Malformed text gives
// nan even when it spells inf, whereas the well-formed 1e400 in the table above overflows to inf.
TEST(ExplainValue, UnreadableNumberTextCountsAsNaN) {
    EXPECT_EQ(explain_value(json::Value::number_text("1e")), "nan");
    EXPECT_EQ(explain_value(json::Value::number_text("inf")), "nan");
    EXPECT_EQ(explain_value(json::Value::number_text("")), "nan");
    // A NaN imaginary part takes "+".
    json::Value z = json::Value::object();
    z.set("re", json::Value::number_text("2.0"));
    // The minus in -x has no effect on the sign between the parts: the text does not parse, the
    // part is NaN, and the result reads 2 + nani.
    z.set("im", json::Value::number_text("-x"));
    EXPECT_EQ(explain_value(z), "2 + nani");
}

TEST(ExplainValue, NestingDeeperThanAnyDocumentNeedsNoRecursion) {
    // The result has 2 * 20000 + 1 = 40001 characters. A walk that used one stack frame per level
    // would risk exhausting the stack here.
    constexpr int depth = 20000;
    json::Value value = json::Value::integer(7);
    for (int i = 0; i < depth; ++i) {
        json::Array items;
        items.push_back(std::move(value));
        value = json::Value::array(std::move(items));
    }
    const std::optional<std::string> words = explain_value(value);
    ASSERT_TRUE(words.has_value());
    EXPECT_EQ(*words, std::string(depth, '[') + "7" + std::string(depth, ']'));
}

// ---------------------------------------------------------------------------
// read_placeholder

TEST(ExplainPlaceholder, ReadsKindNameAndLength) {
    struct Case {
        const char* rest;
        PlaceholderKind kind;
        const char* name;
        // Counts from the start of rest through the closing brace: unit:Km_2} is 4 + 1 + 4 + 1 =
        // 10, and the second brace after it is left out.
        std::size_t length;
    };
    const Case cases[] = {
        {"out:x}", PlaceholderKind::Out, "x", 6},
        {"in:seq} and more", PlaceholderKind::In, "seq", 7},
        {"val:_a1}", PlaceholderKind::Val, "_a1", 8},
        {"unit:Km_2}}", PlaceholderKind::Unit, "Km_2", 10},
    };
    for (const Case& c : cases) {
        const std::optional<Placeholder> p = read_placeholder(c.rest);
        ASSERT_TRUE(p.has_value()) << c.rest;
        EXPECT_EQ(p->kind, c.kind) << c.rest;
        EXPECT_EQ(p->name, c.name) << c.rest;
        EXPECT_EQ(p->length, c.length) << c.rest;
    }
}

// A placeholder must start at the first character, so a valid one later in the text does not help.
// The kind is matched by exact case, the name starts with a letter or underscore, not a digit, and
// the closing brace must follow the name at once. The last row holds a two-byte UTF-8 letter,
// which is refused.
TEST(ExplainPlaceholder, RefusesWhatIsNoPlaceholder) {
    const char* const cases[] = {
        "", "x}", "out", "out:x", "out:}", "out: x}", "out:x }", "out:1x}", "out:x-y}",
        "out:x:y}", "Out:x}", "units:x}", "v:x}", ":x}", " out:x}", "a} {out:x}",
        "in:\xc3\xa9}",
    };
    for (const char* rest : cases) EXPECT_EQ(read_placeholder(rest), std::nullopt) << rest;
}

// ---------------------------------------------------------------------------
// render_explanation

constexpr const char* context_json = R"({
  "inputs": {
    "q": {"value": 2, "unit": "mol"},
    "n": {"value": "input-n", "unit": "m"},
    "seq": {"value": "ACGT"},
    "flag": {"value": true},
    "_a1": {"value": 1.25},
    "bad": 5
  },
  "outputs": {
    "x": {"value": 0.5, "unit": "m"},
    "d": {"value": 0.5, "unit": "1"},
    "plain": {"value": 0.5},
    "n": {"value": "output-n", "unit": "s"},
    "nul": {"value": null, "unit": "m"},
    "novalue": {"unit": "m"},
    "nullunit": {"value": 3, "unit": null},
    "numunit": {"value": 3, "unit": 1},
    "objunit": {"value": 3, "unit": {"a": 1}},
    "emptyunit": {"value": 3, "unit": ""},
    "list": {"value": [1, 2.5], "unit": "kg"},
    "z": {"value": {"re": 1, "im": -2}},
    "notobj": [1]
  }
})";

struct RenderCase {
    const char* text;
    std::optional<std::string> rendered;
};

// A value is followed by a space and its unit. The unit "1" and an empty, null or numeric unit are
// dropped, so {out:d} gives 0.5, while an object unit is written as compact JSON. The name n
// exists on both sides with different text, which shows the side that was read.
TEST(ExplainRender, FillsPlaceholders) {
    const json::Value context = parse(context_json);
    const RenderCase cases[] = {
        {"", ""},
        {"no placeholders here.", "no placeholders here."},
        {"{out:x}", "0.5 m"},
        {"x = {out:x}.", "x = 0.5 m."},
        {"{out:d}", "0.5"},
        {"{out:plain}", "0.5"},
        {"{unit:x}", "m"},
        {"{in:seq} is {in:flag}", "ACGT is yes"},
        {"{in:_a1}", "1.25"},
        {"{in:q} in {unit:q}", "2 mol in mol"},
        // val and unit prefer the output, then fall back to the input.
        {"{val:n}", "output-n s"},
        {"{unit:n}", "s"},
        {"{val:q}", "2 mol"},
        {"{in:n}", "input-n m"},
        {"{out:nullunit}", "3"},
        {"{out:numunit}", "3"},
        {"{out:objunit}", "3 {\"a\":1}"},
        {"{out:emptyunit}", "3"},
        {"{out:list}", "[1, 2.5] kg"},
        {"{out:z}", "1 - 2i"},
        {"{out:x}{out:x}", "0.5 m0.5 m"},
        {"\xce\x94 = {out:x} \xe2\x80\x94 ok", "\xce\x94 = 0.5 m \xe2\x80\x94 ok"},
    };
    for (const RenderCase& c : cases) {
        EXPECT_EQ(render_explanation(c.text, context), c.rendered) << c.text;
    }
}

// One gap discards the whole text: in the last row both {out:x} could be filled, yet the missing
// name between them leaves no result. A unit alone does not save an output whose value is null or
// absent.
TEST(ExplainRender, UnfilledPlaceholderMakesNone) {
    const json::Value context = parse(context_json);
    const char* const cases[] = {
        "{in:x}",          // only the outputs have x
        "{out:q}",         // only the inputs have q
        "{out:missing}",
        "{val:missing}",
        "{unit:d}",        // unit "1" counts as none
        "{unit:plain}",
        "{unit:nullunit}",
        "{unit:emptyunit}",
        "{out:nul}",       // a value without words
        "{out:novalue}",
        "{in:bad}",        // entries that are no objects
        "{out:notobj}",
        "{out:x} then {out:missing} then {out:x}",
    };
    for (const char* text : cases) EXPECT_EQ(render_explanation(text, context), std::nullopt) << text;
}

// Braces are plain text unless a known kind, a colon, a name and a closing brace follow, so
// {foo:x} stays while {out:missing} would void the text. In {{out:x}} the first brace is copied,
// the placeholder gives 0.5 m and the last brace is copied, which makes {0.5 m}.
TEST(ExplainRender, BracesThatFormNoPlaceholderStayAsText) {
    const json::Value context = parse(context_json);
    const RenderCase cases[] = {
        {"{x}", "{x}"},
        {"{}", "{}"},
        {"{:}", "{:}"},
        {"{foo:x}", "{foo:x}"},
        {"{OUT:x}", "{OUT:x}"},
        {"{out: x}", "{out: x}"},
        {"{out:x }", "{out:x }"},
        {"{out:1x}", "{out:1x}"},
        {"{out:}", "{out:}"},
        {"{out:x", "{out:x"},
        {"{{{{", "{{{{"},
        {"}}", "}}"},
        {"{in:in:q}", "{in:in:q}"},
        // The first brace's kind runs on to the later colon and is no
        // placeholder; the later placeholder still fills.
        {"{a} then {out:x}", "{a} then 0.5 m"},
        {"{{out:x}}", "{0.5 m}"},
        {"set {n} to {in:q", "set {n} to {in:q"},
    };
    for (const RenderCase& c : cases) {
        EXPECT_EQ(render_explanation(c.text, context), c.rendered) << c.text;
    }
}

TEST(ExplainRender, ContextWithoutUsableSides) {
    // Contexts that are not objects, lack a side or hold a side of the wrong type all act as
    // having no entries.
    const char* const contexts[] = {"null", "[]", "{}", R"({"inputs": [1], "outputs": "x"})"};
    for (const char* json : contexts) {
        const json::Value context = parse(json);
        EXPECT_EQ(render_explanation("plain {text}", context), "plain {text}") << json;
        EXPECT_EQ(render_explanation("{out:x}", context), std::nullopt) << json;
        EXPECT_EQ(render_explanation("{in:x}", context), std::nullopt) << json;
    }
}

TEST(ExplainRender, RepeatedNameFindsItsFirstEntry) {
    json::ParseOptions keep;
    keep.duplicate_keys = json::DuplicateKeys::Keep;
    const json::JsonResult context =
        json::parse_json(R"({"outputs": {"x": {"value": 1}, "x": {"value": 2}}})", keep);
    ASSERT_TRUE(context.has_value());
    // The lookup takes the first x, so the answer is 1 and the later 2 is ignored.
    EXPECT_EQ(render_explanation("{out:x}", *context), "1");
}

TEST(ExplainRender, LongRunsOfStrayBracesStayLinear) {
    // Each stray "{" must not rescan the text after it: a million of them
    // before one colon, or before one long name without a closing brace.
    const json::Value context = parse(context_json);
    const std::string braces(1'000'000, '{');
    // The last brace opens the placeholder and is used up by it, so 999,999 braces remain, hence
    // substr(1).
    EXPECT_EQ(render_explanation(braces + "out:x}", context), braces.substr(1) + "0.5 m");
    // A long name with no closing brace forms no placeholder, so the whole text must come back
    // unchanged. Rescanning the name from each brace would cost about 10^12 steps.
    const std::string unclosed = braces + "out:" + std::string(1'000'000, 'a');
    EXPECT_EQ(render_explanation(unclosed, context), unclosed);
}

}  // namespace
}  // namespace qo
