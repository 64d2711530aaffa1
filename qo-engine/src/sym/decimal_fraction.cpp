// Reading a number text exactly as a BigRational.
#include "sym/decimal_fraction.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "qo/py/repr.h"
#include "qo/text/ascii.h"

namespace qo {
namespace {

// Every power of ten built here stays at or below 10^100000, whatever the text says.
constexpr int64_t kMaxDecimalExponent = 100000;

// ICU's U8_ macros work on unsigned bytes; a plain char may be signed and turn bytes above 0x7F
// negative.
const uint8_t* bytes_of(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Byte width of the White_Space character starting at `begin`, or 0.
size_t leading_space_width(std::string_view s, size_t begin, size_t end) {
    size_t i = begin;
    UChar32 c;
    U8_NEXT(bytes_of(s), i, end, c);
    // U8_NEXT has moved i past the character and sets c negative for malformed UTF-8, which counts
    // as no space and so ends the trimming.
    return (c >= 0 && u_isUWhiteSpace(c)) ? i - begin : 0;
}

// Byte width of the White_Space character ending at `end`, or 0.
size_t trailing_space_width(std::string_view s, size_t begin, size_t end) {
    // Walks back over at most three trail bytes to find the lead byte. U+3000 is stored as E3 80
    // 80, so start moves back two bytes and the width is 3.
    size_t start = end - 1;
    while (start > begin && end - start < 4 && U8_IS_TRAIL(static_cast<uint8_t>(s[start]))) --start;
    size_t i = start;
    UChar32 c;
    U8_NEXT(bytes_of(s), i, end, c);
    // The decoded character must end exactly at end; a space followed by a stray trail byte fails
    // this test and is kept.
    return (i == end && c >= 0 && u_isUWhiteSpace(c)) ? end - start : 0;
}

// Trims the front first, and begin then bounds the backward search. A text of white space only
// becomes empty, which the decimal form rejects later.
std::string_view trim_white_space(std::string_view s) {
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end) {
        const size_t w = leading_space_width(s, begin, end);
        if (w == 0) break;
        begin += w;
    }
    while (end > begin) {
        const size_t w = trailing_space_width(s, begin, end);
        if (w == 0) break;
        end -= w;
    }
    return s.substr(begin, end - begin);
}

bool is_digit_run(std::string_view s) { return !s.empty() && ascii::all_digits(s); }

// A run already checked to hold digits only (mpz_set_str would skip blanks).
mpz_class read_digits(std::string_view digits) {
    mpz_class n;
    if (digits.empty()) return n;
    // mpz_set_str needs a terminated string, hence the copy. The fixed base 10 keeps leading zeros
    // from selecting octal.
    mpz_set_str(n.get_mpz_t(), std::string(digits).c_str(), 10);
    return n;
}

PyError invalid_literal(std::string_view text) {
    return PyError::value("Invalid literal for Fraction: " + str_repr(text));
}

// Optional sign and at least one digit; nothing when the magnitude passes 2^63 - 1.
std::optional<int64_t> read_exponent(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (!is_digit_run(s)) return std::nullopt;
    uint64_t magnitude = 0;
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    for (char ch : s) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(ch - '0');
        if (magnitude > kMax) return std::nullopt;  // checked each step, so never wraps
    }
    const auto value = static_cast<int64_t>(magnitude);
    return negative ? -value : value;
}

// The sign is already gone from body, so a second one, as in "3/-4", fails the digit check; so
// does "1/2/3", whose denominator text would be "2/3". The untrimmed text is passed along only for
// the error message.
Result<BigRational> parse_ratio_form(std::string_view body, size_t slash, std::string_view text) {
    const std::string_view num_text = body.substr(0, slash);
    const std::string_view den_text = body.substr(slash + 1);
    if (!is_digit_run(num_text) || !is_digit_run(den_text)) return fail(invalid_literal(text));
    mpz_class den = read_digits(den_text);
    // A zero denominator must be caught before the rational is built, since GMP cannot represent
    // it.
    if (sgn(den) == 0) return fail(PyError::zero_division());
    return BigRational::from_big(read_digits(num_text), den);
}

Result<BigRational> parse_decimal_form(std::string_view body, std::string_view text) {
    std::string_view mantissa = body;
    int64_t exponent = 0;
    // Splits at the first e or E; a second one ends up in the exponent text and is rejected there.
    if (const size_t e = body.find_first_of("eE"); e != std::string_view::npos) {
        mantissa = body.substr(0, e);
        const auto read = read_exponent(body.substr(e + 1));
        if (!read) return fail(invalid_literal(text));
        exponent = *read;
    }

    std::string_view int_digits = mantissa;
    std::string_view frac_digits;
    if (const size_t point = mantissa.find('.'); point != std::string_view::npos) {
        int_digits = mantissa.substr(0, point);
        frac_digits = mantissa.substr(point + 1);
    }
    // One side of the point may be empty, so ".5" and "5." are read, but "." alone is not. A
    // second point falls into frac_digits and fails as a non-digit.
    if (!ascii::all_digits(int_digits) || !ascii::all_digits(frac_digits) || (int_digits.empty() && frac_digits.empty()))
        return fail(invalid_literal(text));

    // Checked before any power of ten exists, and whatever the digits are.
    int64_t effective = 0;
    // Each fraction digit lowers the exponent by one: "1.5e-3" has exponent -3 and one fraction
    // digit, so effective is -4. The size test comes first so that the cast to int64_t keeps the
    // value.
    if (frac_digits.size() > static_cast<size_t>(std::numeric_limits<int64_t>::max()) ||
        __builtin_sub_overflow(exponent, static_cast<int64_t>(frac_digits.size()), &effective) ||
        effective < -kMaxDecimalExponent || effective > kMaxDecimalExponent)
        return fail(PyError::unsupported("a decimal exponent beyond 100000"));

    // Joining both runs drops the point: "1.5e-3" gives digits 15 and power 10^4, hence 15/10000.
    mpz_class digits = read_digits(std::string(int_digits) + std::string(frac_digits));
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(effective < 0 ? -effective : effective));
    if (effective >= 0) return BigRational(mpz_class(digits * power));
    return BigRational::from_big(digits, power);
}

}  // namespace

Result<BigRational> parse_decimal_fraction(std::string_view text) {
    std::string_view body = trim_white_space(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // A slash anywhere selects the ratio form, so "1.5/2" is rejected because its numerator is not
    // a plain digit run.
    const size_t slash = body.find('/');
    Result<BigRational> value =
        slash != std::string_view::npos ? parse_ratio_form(body, slash, text) : parse_decimal_form(body, text);
    // The sign is applied last, to either form; an error passes through unchanged.
    if (value && negative) return value->neg();
    return value;
}

}  // namespace qo
