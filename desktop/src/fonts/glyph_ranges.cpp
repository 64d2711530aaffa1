// The character ranges baked into the window's font atlas.
#include "fonts/glyph_ranges.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "orvane/lib/embedded_documents.h"
#include "orvane/lib/manifest_documents.h"
#include "qo/text/utf8.h"

namespace qorvel {

namespace {

struct CodeRange {
    char32_t first, last;
};

constexpr CodeRange kTextBlocks[] = {
    {0x0020, 0x017F},  // Basic Latin, Latin-1, Latin Extended-A
    {0x0370, 0x03FF},  // Greek
    {0x2000, 0x206F},  // general punctuation (dashes, quotes, "…")
    {0x2070, 0x209F},  // super- and subscripts
};

// Symbols of the window's own texts: arrows of the keyboard hints, the menu
// bars, sun and moon of the top bar, the close cross, the menu arrow, minus,
// approximately and dot operators of number and unit texts, and the
// brackets that round results to whole numbers.
constexpr char32_t kWindowSymbols[] = {
    0x2190, 0x2191, 0x2192, 0x2193, 0x2212, 0x2248, 0x22C5, 0x25BE, 0x2600, 0x2630, 0x263E, 0x2715,
    0x2308, 0x2309, 0x230A, 0x230B,  // ceiling and floor brackets of whole-number results
};

constexpr CodeRange kFormulaBlocks[] = {
    {0x0300, 0x036F},  // combining accents
    {0x2100, 0x214F},  // letter-like symbols
    {0x2190, 0x22FF},  // arrows, mathematical operators
    {0x2300, 0x23FF},  // technical: ceiling and floor brackets
    {0x25A0, 0x25FF},  // geometric shapes
    {0x2600, 0x263F},  // miscellaneous symbols
    {0x2713, 0x2717},  // check marks and crosses
    {0x27E6, 0x27EF},  // mathematical brackets
};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Every character of a JSON text beyond ASCII, written out or escaped as
// \uXXXX (a pair of surrogates as one character).
void add_document_characters(std::string_view json, std::set<char32_t>& out) {
    if (!qo::utf8::valid(json)) return;
    for (std::size_t i = 0; i < json.size();) {
        if (json[i] == '\\' && i + 5 < json.size() && json[i + 1] == 'u') {
            char32_t c = 0;
            bool ok = true;
            for (std::size_t k = 2; k < 6; ++k) {
                const int digit = hex_digit(json[i + k]);
                ok = ok && digit >= 0;
                c = c * 16 + static_cast<char32_t>(std::max(digit, 0));
            }
            i += 6;
            if (ok && c >= 0xD800 && c < 0xDC00 && i + 5 < json.size() && json[i] == '\\' && json[i + 1] == 'u') {
                char32_t low = 0;
                for (std::size_t k = 2; k < 6; ++k) low = low * 16 + static_cast<char32_t>(std::max(hex_digit(json[i + k]), 0));
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 6;
            }
            if (ok && c >= 0x80) out.insert(c);
            continue;
        }
        if (json[i] == '\\' && i + 1 < json.size()) {
            i += 2;
            continue;
        }
        const char32_t c = qo::utf8::decode(json, i);
        if (c >= 0x80) out.insert(c);
    }
}

// Sorted characters as ImGui's range list; characters beyond 16 bits cannot
// be baked by this ImGui and are left out.
std::vector<ImWchar> to_ranges(const std::set<char32_t>& characters) {
    std::vector<ImWchar> ranges;
    for (char32_t c : characters) {
        if (c == 0 || c > 0xFFFF) continue;
        if (!ranges.empty() && ranges.back() + 1u == c) {
            ranges.back() = static_cast<ImWchar>(c);
        } else {
            ranges.push_back(static_cast<ImWchar>(c));
            ranges.push_back(static_cast<ImWchar>(c));
        }
    }
    ranges.push_back(0);
    return ranges;
}

std::set<char32_t> text_characters() {
    std::set<char32_t> characters;
    for (const CodeRange& r : kTextBlocks) {
        for (char32_t c = r.first; c <= r.last; ++c) characters.insert(c);
    }
    characters.insert(std::begin(kWindowSymbols), std::end(kWindowSymbols));
    add_document_characters(orvane::manifest_document(), characters);
    add_document_characters(orvane::catalogue_document(), characters);
    add_document_characters(orvane::pack_document(), characters);
    return characters;
}

const std::vector<ImWchar>& text_ranges() {
    static const std::vector<ImWchar> ranges = to_ranges(text_characters());
    return ranges;
}

const std::vector<ImWchar>& formula_ranges() {
    static const std::vector<ImWchar> ranges = [] {
        std::set<char32_t> characters = text_characters();
        for (const CodeRange& r : kFormulaBlocks) {
            for (char32_t c = r.first; c <= r.last; ++c) characters.insert(c);
        }
        return to_ranges(characters);
    }();
    return ranges;
}

}  // namespace

std::span<const ImWchar> text_glyph_ranges() { return text_ranges(); }

std::span<const ImWchar> formula_glyph_ranges() { return formula_ranges(); }

std::span<const ImWchar> glyph_ranges_for(FontFamily family) {
    switch (family) {
        case FontFamily::math:
        case FontFamily::math_it:
        case FontFamily::math_bf: return formula_glyph_ranges();
        default: return text_glyph_ranges();
    }
}

namespace {

bool in_ranges(const std::vector<ImWchar>& ranges, char32_t c) {
    if (c == U'\n' || c == U'\r' || c == U'\t') return true;
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
        if (c >= ranges[i] && c <= ranges[i + 1]) return true;
    }
    return false;
}

}  // namespace

bool glyph_is_baked(char32_t c) { return in_ranges(text_ranges(), c); }

bool formula_glyph_is_baked(char32_t c) { return in_ranges(formula_ranges(), c); }

}  // namespace qorvel
