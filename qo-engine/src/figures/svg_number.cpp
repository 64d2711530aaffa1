// The SVG number writers and the per-thread non-finite mark.
#include "qo/figures/svg_number.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qo {
namespace {

bool& nonfinite_mark() {
    thread_local bool mark = false;
    return mark;
}

// The finite value to write, raising the mark for any other.
double checked(double x) {
    if (std::isfinite(x)) return x;
    nonfinite_mark() = true;
    return 0.0;
}

std::string fixed(double x, int decimals) {
    x = checked(x);
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    std::string text(buf, res.ptr);
    // "-0.0" reads as zero; write it without the sign.
    bool all_zero = true;
    for (char c : text)
        if (c >= '1' && c <= '9') all_zero = false;
    if (all_zero && !text.empty() && text[0] == '-') text.erase(0, 1);
    return text;
}

}  // namespace

std::string svg_fixed1(double x) { return fixed(x, 1); }
std::string svg_fixed2(double x) { return fixed(x, 2); }
std::string svg_whole(double x) { return fixed(x, 0); }

std::string svg_shortest(double x) {
    x = checked(x);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, res.ptr);
}

std::string svg_font_size(double size) { return " style=\"font-size:" + svg_whole(size) + "px\""; }

void clear_svg_nonfinite_mark() { nonfinite_mark() = false; }
bool take_svg_nonfinite_mark() {
    const bool mark = nonfinite_mark();
    nonfinite_mark() = false;
    return mark;
}

int64_t saturating_int64(double x) {
    if (std::isnan(x)) return 0;
    // 2^63 is exactly representable; anything at or above it saturates.
    if (x >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (x <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

int64_t saturating_int(double x, int64_t lo, int64_t hi) {
    const int64_t v = saturating_int64(x);
    return v < lo ? lo : (v > hi ? hi : v);
}

int64_t rounded_int64(double x) { return saturating_int64(std::round(x)); }

}  // namespace qo
