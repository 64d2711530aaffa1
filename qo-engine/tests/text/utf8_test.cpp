// Walking UTF-8 by code points where the text ends inside a character: the
// walk stops at the end of the view, never in the bytes after it. Bytes made
// into a text with U+FFFD for each byte that starts no character.
#include "qo/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qo {
namespace {

TEST(Utf8CodePoints, ACutCharacterAtTheEndEndsTheWalk) {
    struct Case {
        std::string_view text;  // a view into a longer buffer
        std::size_t points;
    } const cases[] = {
        {"x\xc2", 2}, {"\xe2\x82", 2}, {"ab\xf0\x9f\x99", 4}, {"\xc3\xa9", 1}, {"", 0},
    };
    for (const Case& c : cases) {
        const std::string buffer = std::string(c.text) + "tail";
        const std::string_view view(buffer.data(), c.text.size());
        const utf8::CodePoints points = utf8::code_points(view);
        std::size_t n = 0;
        auto it = points.begin();
        for (; it != points.end() && n < 16; ++it) ++n;
        EXPECT_EQ(n, c.points) << c.text.size() << " bytes";
        EXPECT_EQ(it.offset(), view.size()) << c.text.size() << " bytes";
    }
}

TEST(Utf8Lossy, EachStrayByteBecomesOneReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string bytes, text;
    } cases[] = {
        {"ACGT", "ACGT"},
        {"A\xb8" "ATT", "A" + r + "ATT"},
        {"\xff\xfe", r + r},
        {"\xc3", r},                      // a lead byte cut off at the end
        {"\xe2\x82" "A", r + r + "A"},    // a character cut off before another
        {"\xed\xa0\x80", r + r + r},     // a surrogate is no character
        {"\xc3\xa9\xf0\x9f\x98\x80", "\xc3\xa9\xf0\x9f\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::lossy(c.bytes), c.text);
        EXPECT_TRUE(utf8::valid(utf8::lossy(c.bytes)));
    }
}

}  // namespace
}  // namespace qo
