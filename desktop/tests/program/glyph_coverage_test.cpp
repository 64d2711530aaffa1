// Every character the window can show has a glyph in the font atlas: the
// texts of the built-in manifest (names, explanations, formulas), the
// catalogue and the pack, and every string literal of the program's and the
// engine's sources (window texts, labels, messages).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/glyph_ranges.h"
#include "qo/json/json_reader.h"
#include "orvane/lib/embedded_documents.h"
#include "orvane/lib/manifest_documents.h"
#include "qo/text/utf8.h"

namespace {

using qorvel::glyph_is_baked;

// Missing characters, each with one place that shows it.
using Missing = std::map<char32_t, std::string>;
using BakedTest = bool (*)(char32_t);

void check_text(std::string_view text, const std::string& where, Missing& missing,
                BakedTest baked = glyph_is_baked) {
    if (!qo::utf8::valid(text)) {
        missing.emplace(U'\uFFFD', where + ": not UTF-8");
        return;
    }
    for (char32_t c : qo::utf8::code_points(text)) {
        if (!baked(c)) missing.emplace(c, where + ": " + std::string(text.substr(0, 80)));
    }
}

void check_json(const qo::json::Value& value, const std::string& where, Missing& missing) {
    if (value.is_string()) check_text(value.as_string(), where, missing);
    if (value.is_array()) {
        for (const auto& item : value.as_array()) check_json(item, where, missing);
    }
    if (value.is_object()) {
        for (const auto& member : value.as_object()) {
            check_text(member.key, where, missing);
            check_json(member.value, where, missing);
        }
    }
}

void check_document(std::string_view text, const std::string& name, Missing& missing) {
    const auto parsed = qo::json::parse_json(text);
    ASSERT_TRUE(parsed.has_value()) << name << " does not read";
    check_json(*parsed, name, missing);
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of a C++ string literal's body: \x and \u escapes decoded, the
// simple escapes turned into their characters.
std::string literal_bytes(std::string_view body) {
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        const char e = body[++i];
        if (e == 'x') {
            int value = 0;
            while (i + 1 < body.size() && hex_value(body[i + 1]) >= 0) value = value * 16 + hex_value(body[++i]);
            out += static_cast<char>(value);
        } else if (e == 'u' || e == 'U') {
            const std::size_t digits = e == 'u' ? 4 : 8;
            char32_t value = 0;
            for (std::size_t k = 0; k < digits && i + 1 < body.size(); ++k) value = value * 16 + hex_value(body[++i]);
            qo::utf8::append(out, value);
        } else if (e == 'n') {
            out += '\n';
        } else if (e == 't') {
            out += '\t';
        } else {
            out += e;  // \\ \" \' and the like
        }
    }
    return out;
}

// The string literals of a source text, adjacent ones joined (a character
// may be split between them), each on one line.
std::vector<std::string> string_literals(const std::string& source) {
    std::vector<std::string> literals;
    std::size_t joined_end = std::string::npos;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (c == '\'') {  // a character literal, '"' among them
            const std::size_t close = source.find_first_of("'\n", i + (source.compare(i, 2, "'\\") == 0 ? 3 : 2));
            if (close == std::string::npos) break;
            i = close;
            continue;
        }
        if (c != '"') continue;
        std::size_t end = i + 1;
        while (end < source.size() && source[end] != '"' && source[end] != '\n') end += source[end] == '\\' ? 2 : 1;
        if (end >= source.size() || source[end] != '"') {
            i = end;
            continue;
        }
        const std::string bytes = literal_bytes(std::string_view(source).substr(i + 1, end - i - 1));
        const bool adjacent = joined_end != std::string::npos &&
                              source.find_first_not_of(" \t\r\n", joined_end) == i;
        if (adjacent) {
            literals.back() += bytes;
        } else {
            literals.push_back(bytes);
        }
        joined_end = end + 1;
        i = end;
    }
    return literals;
}

// The typesetter's own texts are drawn in the formula families.
BakedTest baked_test_for(const std::string& where) {
    return where.starts_with("desktop/src/math/") ? qorvel::formula_glyph_is_baked : glyph_is_baked;
}

void check_sources(const std::filesystem::path& folder, Missing& missing) {
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream source;
        source << in.rdbuf();
        const std::string where = entry.path().lexically_relative(QORVEL_SOURCE_ROOT).string();
        for (const std::string& literal : string_literals(source.str()))
            check_text(literal, where, missing, baked_test_for(where));
    }
}

std::string describe(const Missing& missing) {
    std::ostringstream out;
    for (const auto& [c, where] : missing) out << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << " in " << where << "\n";
    return out.str();
}

TEST(GlyphCoverage, EveryTextOfTheModelHasItsGlyphs) {
    Missing missing;
    check_document(orvane::manifest_document(), "manifest", missing);
    check_document(orvane::catalogue_document(), "catalogue", missing);
    check_document(orvane::pack_document(), "pack", missing);
    EXPECT_TRUE(missing.empty()) << describe(missing);
}

TEST(GlyphCoverage, EveryTextOfTheProgramHasItsGlyphs) {
    Missing missing;
    const std::filesystem::path root = QORVEL_SOURCE_ROOT;
    for (const char* folder : {"desktop/src", "orvane/src", "qo-engine/src"}) check_sources(root / folder, missing);
    EXPECT_TRUE(missing.empty()) << describe(missing);
}

TEST(GlyphCoverage, TheCheckFindsWhatIsMissing) {
    // The checks above pass only if they can fail: a text with an unbaked
    // character (a CJK ideograph, an emoji) is reported, a baked one is not.
    Missing missing;
    check_text("\xE2\x8C\x8A M C / R \xE2\x8C\x8B p\xCC\x84 \xCE\xB1 \xE2\x86\x92", "formula", missing);
    EXPECT_TRUE(missing.empty()) << describe(missing);
    for (const char* text : {"\xE6\xB0\xB4", "\xF0\x9F\x98\x80", "\xE2\x8C\x9A"}) check_text(text, "sample", missing);
    EXPECT_EQ(missing.size(), 3u);

    // Adjacent literals join (a character split between them), character
    // literals and comments are no texts.
    const auto literals =
        string_literals("x = '\"'; f(\"a\\xE2\\x8C\"\n  \"\\x8A\", \"b\"); // \"\\xE6\\xB0\\xB4\"\n");
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(literals[0], "a\xE2\x8C\x8A");
    EXPECT_EQ(literals[1], "b");
}

bool in_ranges(std::span<const ImWchar> ranges, char32_t c) {
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
        if (c >= ranges[i] && c <= ranges[i + 1]) return true;
    }
    return false;
}

TEST(GlyphRanges, PairsAscendAndFormulasHoldEveryTextCharacter) {
    for (const auto ranges : {qorvel::text_glyph_ranges(), qorvel::formula_glyph_ranges()}) {
        ASSERT_EQ(ranges.size() % 2, 1u);
        EXPECT_EQ(ranges.back(), 0);
        for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
            EXPECT_LE(ranges[i], ranges[i + 1]);
            // Touching pairs would have been merged.
            if (i >= 2) {
                EXPECT_GT(ranges[i], ranges[i - 1] + 1);
            }
        }
    }
    const auto text = qorvel::text_glyph_ranges();
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        EXPECT_TRUE(glyph_is_baked(text[i]));
        EXPECT_TRUE(glyph_is_baked(text[i + 1]));
        EXPECT_FALSE(glyph_is_baked(static_cast<char32_t>(text[i + 1]) + 1));
        EXPECT_TRUE(in_ranges(qorvel::formula_glyph_ranges(), text[i]));
        EXPECT_TRUE(in_ranges(qorvel::formula_glyph_ranges(), text[i + 1]));
    }
    // Floor and ceiling brackets in both; a technical symbol no text uses
    // only where formulas are set.
    for (char32_t c : {U'\u2308', U'\u2309', U'\u230A', U'\u230B'}) {
        EXPECT_TRUE(in_ranges(qorvel::formula_glyph_ranges(), c));
    }
    for (char32_t c : {U'\u2308', U'\u230B'}) EXPECT_TRUE(glyph_is_baked(c));
    EXPECT_FALSE(glyph_is_baked(U'\u231A'));
    EXPECT_TRUE(in_ranges(qorvel::formula_glyph_ranges(), U'\u231A'));
    EXPECT_FALSE(glyph_is_baked(U'\x1F'));
    EXPECT_TRUE(glyph_is_baked(U'\n'));
}

}  // namespace
