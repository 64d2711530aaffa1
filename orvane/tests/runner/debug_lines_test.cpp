// Tests of the debug lines of residuals and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runner/debug_lines.h"
#include "runner/quoted_text.h"

namespace orvane {
namespace {

TEST(RunnerDebugLines, ResidualText) {
    struct Case {
        double x;
        const char* text;
    };
    // Numbers are written without an exponent however small they are, and whole values without a
    // decimal point. Infinity is in lower case while NaN keeps its capitals.
    const Case cases[] = {
        {0.0, "0"},
        {2.0, "2"},
        {0.5, "0.5"},
        {1e-10, "0.0000000001"},
        {2.5e-7, "0.00000025"},
        {1.0 / 101.0, "0.009900990099009901"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {std::nan(""), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(residual_text(c.x), c.text);
}

TEST(RunnerDebugLines, ErrorText) {
    EXPECT_EQ(debug_error_text(qo::PyError::zero_division()), "ZeroDivision");
    EXPECT_EQ(debug_error_text(qo::PyError::overflow()), "Overflow");
    EXPECT_EQ(debug_error_text(qo::PyError::index()), "Index");
    EXPECT_EQ(debug_error_text(qo::PyError::unsupported("work limit")), "Unsupported(\"work limit\")");
    EXPECT_EQ(debug_error_text(qo::PyError::type("object is not iterable")), "Type(\"object is not iterable\")");
    // The double quote and the backslash inside the message each gain a backslash, while the
    // single quotes stay as they are.
    EXPECT_EQ(debug_error_text(qo::PyError::key("'a\"b\\c'")), "Key(\"'a\\\"b\\\\c'\")");
    // The length of 11 is given because the text contains a NUL, where the constructor would
    // otherwise stop. NUL has a short escape of its own; the bytes 1 and 7f take the braced
    // hexadecimal form.
    EXPECT_EQ(quoted_text(std::string("t\tr\rn\nz\0e\x01\x7f", 11)), "\"t\\tr\\rn\\nz\\0e\\u{1}\\u{7f}\"");
    // A printable accented letter passes through unchanged, but the line separator U+2028 is
    // escaped.
    EXPECT_EQ(quoted_text("\u00e9\u2028"), "\"\u00e9\\u{2028}\"");
}

}  // namespace
}  // namespace orvane
