// Tests of the JSON reader.
#include "qo/json/json_reader.h"
#include "qo/json/json_value.h"
#include "qo/json/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qo::json {
namespace {

// The failure text of a reading that must fail ("" when it succeeds).
std::string failure(std::string_view text, ParseOptions options = {}) {
    JsonResult r = parse_json(text, options);
    return r ? std::string() : r.error().text();
}

Value parsed(std::string_view text, ParseOptions options = {}) {
    JsonResult r = parse_json(text, options);
    // A failure is recorded rather than ending the test, and the caller then gets a default Value
    // to go on with.
    EXPECT_TRUE(r.has_value()) << text << " -> " << (r ? "" : r.error().text());
    return r ? *r : Value();
}

TEST(JsonReaderNumbers, TextIsKeptExactly) {
    // Several of these do not survive a trip through a double or a 64-bit integer: 1e400
    // overflows, 1e-400 becomes zero, and 9223372036854775808 is one above the int64 range. They
    // pass only if the reader keeps the digits as text.
    const char* texts[] = {
        "-0", "2.0", "1e400", "-1e400", "1e-400", "123456789012345678901234567890", "-0.0E+00", "0.1e-5",
        "9223372036854775807", "9223372036854775808", "-9223372036854775809", "18446744073709551616", "1E+2",
    };
    for (const char* t : texts) {
        Value top = parsed(t);
        EXPECT_EQ(top.number_text(), t);
        // The spaces around the number must not become part of its text.
        Value nested = parsed(std::string("{\"k\": [ ") + t + " ]}");
        EXPECT_EQ(to_text(nested), std::string("{\"k\":[") + t + "]}");
    }
}

TEST(JsonReaderStructure, KeepsKeyOrderAndEveryKind) {
    const std::string compact =
        R"({"zeta":1,"alpha":[true,false,null,"s",{}],"mid":{"b":{},"a":[]},"e":"caf\u00e9"})";
    Value v = parsed(compact);
    ASSERT_TRUE(v.is_object());
    std::vector<std::string> keys;
    for (const Member& m : v.as_object()) keys.push_back(m.key);
    // Neither sorted order nor hash order would give this list, so it shows that keys stay in the
    // order they were read.
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid", "e"}));
    EXPECT_EQ(v.find("e")->as_string(), "caf\xc3\xa9");
    EXPECT_EQ(to_text(v), R"({"zeta":1,"alpha":[true,false,null,"s",{}],"mid":{"b":{},"a":[]},"e":"café"})");

    // White space around and inside is allowed and not kept.
    EXPECT_EQ(parsed(" \t\r\n[ 1 ,\n{ \"a\" : null } ] \n"), parsed("[1,{\"a\":null}]"));
}

TEST(JsonReaderStructure, StringEscapesDecode) {
    struct Case {
        const char* json;
        std::string text;
    };
    const Case cases[] = {
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u0041\u00e9\u20AC")", "A\xc3\xa9\xe2\x82\xac"},
        {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
        {R"("a\u0000b")", std::string("a\0b", 3)},
        {"\"\xf4\x8f\xbf\xbf\"", "\xf4\x8f\xbf\xbf"},  // U+10FFFF written raw
    };
    for (const Case& c : cases) EXPECT_EQ(parsed(c.json).as_string(), c.text) << c.json;
}

TEST(JsonReaderDuplicates, EachPolicyOnARepeatedKey) {
    const char* text = R"({"a":1,"b":2,"a":[3]})";
    EXPECT_EQ(to_text(parsed(text)), R"({"a":[3],"b":2})");  // replaced in place
    // Column 16 is the closing quote of the second "a", so the repeat is reported as soon as the
    // key has been read, before its value.
    EXPECT_EQ(failure(text, {.duplicate_keys = DuplicateKeys::Reject}), "duplicate key `a` at line 1 column 16");
    EXPECT_EQ(parse_json_strict(text).error().message, "duplicate key `a`");
    Value kept = parsed(text, {.duplicate_keys = DuplicateKeys::Keep});
    EXPECT_EQ(to_text(kept), R"({"a":1,"b":2,"a":[3]})");

    // The same key in different objects, or a key equal to a value, is no repeat.
    EXPECT_TRUE(parse_json_strict(R"({"a":{"a":1},"b":{"a":"a"},"c":[{"a":1},{"a":2}]})"));
    // Keys compare after unescaping.
    EXPECT_EQ(parse_json_strict(R"({"é":1,"\u00e9":2})").error().message, "duplicate key `é`");
}

TEST(JsonReaderDuplicates, LargeObjectsFindRepeatsToo) {
    std::string text = "{";
    for (int i = 0; i < 200; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // This copy is taken while text still ends in a comma, so the repeated member can follow it.
    // The next line then turns that comma into the closing brace of the version without a repeat.
    std::string repeated = text + "\"k5\":\"again\"}";
    text.back() = '}';

    EXPECT_EQ(parsed(text).size(), 200u);
    EXPECT_TRUE(parse_json_strict(text));
    EXPECT_EQ(parse_json_strict(repeated).error().message, "duplicate key `k5`");
    Value replaced = parsed(repeated);
    // The replacement keeps the slot of the first k5, index 5, and adds no member; only the Keep
    // policy gives 201.
    ASSERT_EQ(replaced.size(), 200u);
    EXPECT_EQ(replaced.as_object()[5].key, "k5");
    EXPECT_EQ(replaced.as_object()[5].value.as_string(), "again");
    EXPECT_EQ(parsed(repeated, {.duplicate_keys = DuplicateKeys::Keep}).size(), 201u);
}

TEST(JsonReaderErrors, DescriptionAndPosition) {
    struct Case {
        std::string json;
        std::string error;
    };
    const Case cases[] = {
        {"", "EOF while parsing a value at line 1 column 1"},
        {"   ", "EOF while parsing a value at line 1 column 4"},
        {"[", "EOF while parsing a list at line 1 column 2"},
        {"[1", "EOF while parsing a list at line 1 column 3"},
        {"[1,", "EOF while parsing a value at line 1 column 4"},
        {R"({"a":1)", "EOF while parsing an object at line 1 column 7"},
        {R"({"a":)", "EOF while parsing a value at line 1 column 6"},
        {R"("abc)", "EOF while parsing a string at line 1 column 5"},
        {"tru", "EOF while parsing a value at line 1 column 4"},
        {"[1 2]", "expected `,` or `]` at line 1 column 4"},
        {"[true false]", "expected `,` or `]` at line 1 column 7"},
        {R"({"a":1 "b":2})", "expected `,` or `}` at line 1 column 8"},
        {R"({"a" 1})", "expected `:` at line 1 column 6"},
        {R"({"a",1})", "expected `:` at line 1 column 5"},
        {"{1:2}", "key must be a string at line 1 column 2"},
        {R"({"a":1,,})", "key must be a string at line 1 column 8"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {R"({"a":1,})", "trailing comma at line 1 column 8"},
        {"[,1]", "expected value at line 1 column 2"},
        {"[1,,2]", "expected value at line 1 column 4"},
        {"[x]", "expected value at line 1 column 2"},
        {"{\"a\":'b'}", "expected value at line 1 column 6"},
        {"[tru]", "expected ident at line 1 column 2"},
        {"nul", "EOF while parsing a value at line 1 column 4"},
        {"[nulx]", "expected ident at line 1 column 2"},
        {"[1.x]", "invalid number at line 1 column 4"},
        {"[-]", "invalid number at line 1 column 3"},
        {"[1e]", "invalid number at line 1 column 4"},
        {"[01]", "invalid number at line 1 column 3"},
        {"01", "invalid number at line 1 column 2"},
        {"-01", "invalid number at line 1 column 3"},
        {"[.5]", "expected value at line 1 column 2"},
        {"1e99999999999999999999", "number out of range at line 1 column 12"},
        {R"("a\q")", "invalid escape at line 1 column 4"},
        {R"("\u12g4")", "invalid escape at line 1 column 6"},
        {R"("\udc00")", "lone surrogate in hex escape at line 1 column 8"},
        {R"("\ud800x")", "lone surrogate in hex escape at line 1 column 8"},
        {R"("\ud800\u0041")", "lone surrogate in hex escape at line 1 column 10"},
        {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        {"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        {"1 2", "trailing characters at line 1 column 3"},
        {"[1]]", "trailing characters at line 1 column 4"},
        {"{} x", "trailing characters at line 1 column 4"},
        {"\"a\"\"b\"", "trailing characters at line 1 column 4"},
        {"[1] // note", "trailing characters at line 1 column 5"},
        {"/* c */ 1", "expected value at line 1 column 1"},
        // Lines count line feeds; columns count characters, not bytes.
        {"{\n  \"a\": [1,\n    2 x]\n}", "expected `,` or `]` at line 3 column 7"},
        {"[\"\xc3\xa9\xe2\x82\xac\" x]", "expected `,` or `]` at line 1 column 7"},
        {"\n\n  1\n  x", "trailing characters at line 4 column 3"},
        {"[1,\r\n]", "trailing comma at line 2 column 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.json), c.error) << c.json;
}

TEST(JsonReaderErrors, TextWithoutPositionIsTheMessageAlone) {
    EXPECT_EQ((JsonError{"no value", 0, 0}.text()), "no value");
    EXPECT_EQ((JsonError{"expected value", 2, 5}.text()), "expected value at line 2 column 5");
}

TEST(JsonReaderErrors, InvalidUtf8IsRefused) {
    // Each entry is put between quotes, once as a value and once as a key, because keys need the
    // same check.
    const std::string bad[] = {
        "\xff",              // never valid
        "\x80",              // continuation byte alone
        "\xc0\xaf",          // overlong '/'
        "\xe0\x80\xaf",      // overlong, three bytes
        "\xed\xa0\x80",      // an encoded UTF-16 surrogate
        "\xf4\x90\x80\x80",  // beyond U+10FFFF
        "a\xc3",             // cut short before the closing quote
    };
    for (const std::string& b : bad) {
        // The first 26 characters are exactly the message; the rest is a position that differs
        // between entries.
        EXPECT_EQ(failure("[\"" + b + "\"]").substr(0, 26), "invalid unicode code point") << b;
        EXPECT_FALSE(parse_json("{\"" + b + "\":1}")) << b;
    }
    EXPECT_EQ(failure("[\"ok\xff\"]"), "invalid unicode code point at line 1 column 5");
    // Input that ends inside a character counts as cut short, not as invalid. The two bytes
    // present count as one column, which gives 3. In the list above \xc3 is followed by a quote,
    // so there the sequence itself is wrong.
    EXPECT_EQ(failure("\"\xe2\x82"), "EOF while parsing a string at line 1 column 3");
    // Outside a string the byte is simply not the start of a value.
    EXPECT_EQ(failure("[\xff]"), "expected value at line 1 column 2");
}

TEST(JsonReaderDepth, LimitIsEnforcedWithoutExhaustingTheStack) {
    // The opening text is repeated depth times around a single 1, so the number sits inside
    // exactly depth containers.
    auto nested = [](std::size_t depth, std::string_view open, std::string_view close) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += open;
        text += "1";
        for (std::size_t i = 0; i < depth; ++i) text += close;
        return text;
    };
    Value deepest = parsed(nested(max_json_depth, "[", "]"));
    std::size_t depth = 0;
    // The walk takes the first item of each array until it reaches the number, and so counts the
    // levels actually built.
    for (const Value* v = &deepest; v->is_array(); v = &v->as_array()[0]) ++depth;
    EXPECT_EQ(depth, max_json_depth);
    EXPECT_TRUE(parse_json(nested(max_json_depth, "{\"a\":", "}")));

    // Column 129 is the 129th bracket, the first one past the limit, so the limit is 128 levels.
    EXPECT_EQ(failure(nested(max_json_depth + 1, "[", "]")), "recursion limit exceeded at line 1 column 129");
    EXPECT_EQ(failure(nested(100000, "[", "]")), "recursion limit exceeded at line 1 column 129");
    EXPECT_EQ(failure(nested(100000, "{\"a\":", "}")).substr(0, 24), "recursion limit exceeded");
    // The brackets are never closed, yet the error is the depth and not the end of the input: the
    // reader stops at the bracket that goes too deep and reads no further.
    EXPECT_EQ(failure(std::string(100000, '[')), "recursion limit exceeded at line 1 column 129");
}

// ---------------------------------------------------------------------------
// Writing and reading back

TEST(JsonReaderRoundTrip, WrittenValuesReadBackEqual) {
    std::string every_control;
    // The loop starts at 1 because NUL has its own entry below, where the length 17 is given to
    // keep the text from ending at it.
    for (char c = 1; c < 0x20; ++c) every_control += c;
    const Value values[] = {
        Value::null(),
        Value::boolean(false),
        Value::number_text("-0"),
        Value::number_text("1e400"),
        Value::string(""),
        Value::string(every_control),
        Value::string(std::string("nul\0in the middle", 17)),
        Value::string("quote \" backslash \\ slash / delete \x7f"),
        Value::string("\xce\xb1\xe2\x82\xac\xf0\x9f\x98\x80"),
        Value::array(),
        Value::object(),
        Value::array({Value::array({Value::array()}), Value::object({{"", Value::string("empty key")}})}),
        Value::object({{"b\n", Value::integer(1)},
                       {"a\"", Value::array({Value::number_text("2.50"), Value::null()})},
                       {"\xc3\xa9", Value::object({{"x", Value::boolean(true)}})}}),
    };
    for (const Value& v : values) {
        EXPECT_EQ(parsed(to_text(v)), v) << to_text(v);
        // The pretty form adds only white space between tokens, so it has to read back to the same
        // value as the compact one.
        EXPECT_EQ(parsed(to_pretty_text(v)), v) << to_pretty_text(v);
    }
}

TEST(JsonReaderRoundTrip, PrettyForm) {
    Value v = parsed(R"({"name":"x","list":[1,[],{},[2.0,{"k":null}]],"empty":{}})");
    // Empty arrays and objects stay on one line at any depth, and 2.0 keeps its digit after the
    // point.
    EXPECT_EQ(to_pretty_text(v),
              "{\n"
              "  \"name\": \"x\",\n"
              "  \"list\": [\n"
              "    1,\n"
              "    [],\n"
              "    {},\n"
              "    [\n"
              "      2.0,\n"
              "      {\n"
              "        \"k\": null\n"
              "      }\n"
              "    ]\n"
              "  ],\n"
              "  \"empty\": {}\n"
              "}");
    // The file form differs only by one line feed at the end.
    EXPECT_EQ(to_pretty_file_text(v), to_pretty_text(v) + "\n");
    EXPECT_EQ(to_pretty_text(Value::string("a\tb")), "\"a\\tb\"");
    EXPECT_EQ(to_pretty_file_text(Value::array()), "[]\n");
}

TEST(JsonReaderValue, RemoveMovesTheLastMemberIntoPlace) {
    Value o = parsed(R"({"a":1,"b":2,"c":3,"d":4})");
    EXPECT_TRUE(o.remove("b"));
    // The last member d takes the place of b, so removal does not keep the order of the members
    // that remain. Code that depends on key order must allow for this.
    EXPECT_EQ(to_text(o), R"({"a":1,"d":4,"c":3})");
    EXPECT_TRUE(o.remove("c"));  // the last one: nothing moves
    EXPECT_EQ(to_text(o), R"({"a":1,"d":4})");
    EXPECT_FALSE(o.remove("zz"));
    // Removing from a value that is not an object returns false, as it does for an absent key.
    EXPECT_FALSE(Value::array().remove("a"));
    EXPECT_EQ(to_text(json_array_value({Value::integer(1), Value::string("x")})), R"([1,"x"])");
}

// ---------------------------------------------------------------------------
// Properties over generated inputs (a fixed seed, so every run is the same)

class Generator {
public:
    explicit Generator(uint32_t seed) : engine_(seed) {}
    // n must not be zero, since this is a remainder.
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(engine_() % n); }

    Value value(int depth) {
        // Below depth 3 only the four scalar cases can be drawn, which ends the recursion. Arrays
        // and objects can arise at depths 0 to 3, so at most four are nested, far under the
        // reader's limit.
        switch (below(depth > 3 ? 4 : 6)) {
        case 0: return Value::null();
        case 1: return Value::boolean(below(2) == 1);
        case 2: return Value::number_text(number());
        case 3: return Value::string(text());
        case 4: {
            Array items;
            for (uint32_t n = below(5); n > 0; --n) items.push_back(value(depth + 1));
            return Value::array(std::move(items));
        }
        default: {
            Value o = Value::object();
            // Short texts often repeat, so set may get the same key twice. It must leave one
            // member per key, because the round trip test reads with the strict reader, which
            // refuses repeats.
            for (uint32_t n = below(5); n > 0; --n) o.set(text(), value(depth + 1));
            return o;
        }
        }
    }

    std::string number() {
        // The list mixes plain numbers with texts whose exact form is easily lost, such as -0,
        // 1e400 and 0.0.
        static const char* const samples[] = {"0", "-0", "7", "-12", "3.25", "1e5", "-2.5E-3", "1e400",
                                              "123456789012345678901234567890", "0.0"};
        return samples[below(std::size(samples))];
    }

    std::string text() {
        // Every piece is complete UTF-8, so any joining of them is valid. Quotes, backslashes and
        // control characters make the writer escape, and the empty piece or a count of zero gives
        // empty texts.
        static const char* const pieces[] = {"a", "Z", " ", "\"", "\\", "/", "\n", "\t", "\x01", "\x1f", "\x7f",
                                             "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "key", ""};
        std::string out;
        for (uint32_t n = below(6); n > 0; --n) out += pieces[below(std::size(pieces))];
        return out;
    }

    // A valid text with a few random edits: bytes changed, dropped or inserted.
    std::string mangled(std::string text) {
        // Most of these bytes matter to the JSON grammar, so an edit tends to change the
        // structure; the last three can break the UTF-8.
        static const char alphabet[] = "[]{}:,\"\\ -+.0123456789eEtrufalsn\n\x01\x80\xc3\xff";
        // One to three edits are made. The loop ends early if erasing has emptied the text, since
        // below(0) would divide by zero.
        for (uint32_t edits = 1 + below(3); edits > 0 && !text.empty(); --edits) {
            std::size_t at = below(static_cast<uint32_t>(text.size()));
            // The minus one leaves out the NUL that ends the literal.
            char c = alphabet[below(sizeof alphabet - 1)];
            switch (below(3)) {
            case 0: text[at] = c; break;
            case 1: text.erase(at, 1); break;
            default: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
            }
        }
        return text;
    }

private:
    std::mt19937 engine_;
};

TEST(JsonReaderProperty, GeneratedValuesRoundTrip) {
    Generator gen(20240611);
    for (int i = 0; i < 2000; ++i) {
        Value v = gen.value(0);
        // Strict reading also proves that the written text holds no repeated key.
        JsonResult compact = parse_json_strict(to_text(v));
        ASSERT_TRUE(compact) << to_text(v) << " -> " << compact.error().text();
        ASSERT_EQ(*compact, v) << to_text(v);
        JsonResult pretty = parse_json_strict(to_pretty_text(v));
        ASSERT_TRUE(pretty && *pretty == v) << to_pretty_text(v);
    }
}

TEST(JsonReaderProperty, MangledTextsFailCleanlyOrReadConsistently) {
    Generator gen(7);
    int failures = 0;
    for (int i = 0; i < 5000; ++i) {
        std::string text = gen.mangled(to_text(gen.value(0)));
        // The default options replace a repeated key, so an edit that makes two keys equal can
        // still read. The second reading then sees only the surviving member.
        JsonResult r = parse_json(text);
        if (!r) {
            ++failures;
            const JsonError& e = r.error();
            ASSERT_FALSE(e.message.empty()) << text;
            // Errors from parsing must carry a real position, so neither line nor column may be 0.
            ASSERT_GE(e.line, 1u) << text;
            ASSERT_GE(e.column, 1u) << text;
            continue;
        }
        // What reads once writes back to a text that reads to the same value.
        JsonResult again = parse_json(to_text(*r));
        ASSERT_TRUE(again && *again == *r) << text;
    }
    // Without this count the loop could pass while hardly reaching the error branch; more than a
    // fifth of the 5000 texts must fail.
    EXPECT_GT(failures, 1000);  // the edits do break most texts
}

}  // namespace
}  // namespace qo::json
