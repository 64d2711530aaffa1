// The system's number texts: significant figures, fixed and exponent forms.
#include "qo/core/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace qo {

namespace {

// A finite non-zero double as a digit string D without trailing zeros and
// the decimal exponent E of its first digit: |x| = 0.D × 10^(E+1).
struct Decimal {
    bool negative = false;
    std::string_view digits;
    int exponent = 0;
};

// Splits to_chars' scientific text "d.ddde+XX" (or "de-XX") held in
// [first, last). The point is overwritten by the lead digit so that the digit
// string is contiguous; trailing zeros (from a fixed precision) are dropped.
Decimal split_scientific(bool negative, char* first, char* last) {
    char* e = std::find(first, last, 'e');
    std::string_view digits;
    if (e - first > 1 && first[1] == '.') {
        first[1] = first[0];
        digits = std::string_view(first + 1, static_cast<size_t>(e - first - 1));
    } else {
        digits = std::string_view(first, 1);
    }
    while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
    int exponent = 0;
    const char* p = e + 1;
    if (*p == '+') ++p;  // from_chars takes a '-' but not a '+'
    std::from_chars(p, last, exponent);
    return {negative, digits, exponent};
}

// How one of the texts lays out a Decimal: plain notation for exponents in
// [plain_min, plain_max], otherwise d.ddde±XX with at least exp_digits
// exponent digits; a whole number in plain notation gets whole_suffix.
struct Layout {
    int plain_min;
    int plain_max;
    int exp_digits;
    std::string_view whole_suffix;
};

void append_exponent_form(std::string& out, const Decimal& d, int exp_digits) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits.substr(1));
    }
    out += 'e';
    out += d.exponent < 0 ? '-' : '+';
    char buf[12];
    auto res = std::to_chars(buf, buf + sizeof buf, std::abs(d.exponent));
    auto len = static_cast<int>(res.ptr - buf);
    if (len < exp_digits) out.append(static_cast<size_t>(exp_digits - len), '0');
    out.append(buf, res.ptr);
}

void append_plain_form(std::string& out, const Decimal& d, std::string_view whole_suffix) {
    const auto len = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.exponent - 1), '0');
        out.append(d.digits);
    } else if (d.exponent + 1 < len) {
        const auto whole = static_cast<size_t>(d.exponent + 1);
        out.append(d.digits.substr(0, whole));
        out += '.';
        out.append(d.digits.substr(whole));
    } else {
        out.append(d.digits);
        out.append(static_cast<size_t>(d.exponent + 1 - len), '0');
        out.append(whole_suffix);
    }
}

std::string lay_out(const Decimal& d, const Layout& layout) {
    std::string out;
    if (d.negative) out += '-';
    if (d.exponent < layout.plain_min || d.exponent > layout.plain_max)
        append_exponent_form(out, d, layout.exp_digits);
    else
        append_plain_form(out, d, layout.whole_suffix);
    return out;
}

// Longest shortest-form scientific text: "-d.dddddddddddddddde-308" is 24.
constexpr size_t shortest_buffer = 32;

std::optional<std::string> non_finite_text(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
    return std::nullopt;
}

std::string shortest_text(double x, const Layout& layout) {
    char buf[shortest_buffer];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    return lay_out(split_scientific(std::signbit(x), buf, res.ptr), layout);
}

}  // namespace

std::string format_sig(double x, unsigned n) {
    if (auto text = non_finite_text(x)) return *text;
    const bool negative = std::signbit(x);
    if (x == 0) return negative ? "-0" : "0";

    const int figures = static_cast<int>(std::clamp(n, 1u, format_sig_max_figures));
    // "d." + figures - 1 digits + "e-308" fits in figures + 8; small counts
    // (every caller's 4 or 6) stay on the stack.
    char small[64];
    std::string large;
    char* first = small;
    size_t capacity = sizeof small;
    if (static_cast<size_t>(figures) + 16 > capacity) {
        large.resize(static_cast<size_t>(figures) + 16);
        first = large.data();
        capacity = large.size();
    }
    auto res = std::to_chars(first, first + capacity, std::fabs(x), std::chars_format::scientific,
                             figures - 1);
    // The exponent is taken after rounding (9.99996 to 4 figures is 1.000e+01),
    // and a number with fewer integer digits than figures is written plainly.
    const Layout layout{-4, figures - 1, 2, ""};
    return lay_out(split_scientific(negative, first, res.ptr), layout);
}

std::string float_repr(double x) {
    if (auto text = non_finite_text(x)) return *text;
    if (x == 0) return std::signbit(x) ? "-0.0" : "0.0";
    return shortest_text(x, Layout{-4, 15, 2, ".0"});
}

std::string json_double_text(double x) {
    if (!std::isfinite(x)) return "null";
    if (x == 0) return "0.0";
    return shortest_text(x, Layout{-5, 15, 1, ".0"});
}

}  // namespace qo
