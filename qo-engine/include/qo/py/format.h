// format(value, spec): the text of a value under Python's format-spec
// mini-language, as an f-string replacement field or builtin format() writes
// it, with the engine's own departures (the float reader ignores "#", "z" and
// "_"; integers under a float type go through the double).
//
//   format -> format_int_spec    Int, BigInt, Bool  (refusal: float path)
//          -> format_float_spec  Float, Complex parts, refused integers
//          -> format_fraction_fixed  Fraction ".Nf" (declined: float path)
// The formatters lean on parse_format_spec, pad_formatted, format_fixed and
// group_thousands, which are public for the runtime's other texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gmpxx.h>

#include "qo/py/value.h"
#include "qo/sym/big_rational.h"

namespace qo {

// The widest field a spec may ask for; a wider one makes the spec invalid.
inline constexpr uint32_t format_max_width = 1'048'576;
// The most decimals the fixed, scientific and percent forms write.
inline constexpr uint64_t format_max_decimals = 65'535;

struct FormatSpec {
    char32_t fill = U' ';
    char align = 0;       // '<', '>', '^', '=', or 0 for none
    char sign = '-';      // '-', '+' or ' '
    bool alternate = false;
    bool zero = false;
    uint32_t width = 0;
    char grouping = 0;    // ',', '_' or 0 for none
    std::optional<uint64_t> precision;
    char32_t type = 0;    // 0 when the spec has no type
};

// Python's format(value, spec); a spec on a Str, None, a container, Function,
// Pattern, Match, Expr or Poly fails with Unsupported "format spec {} for
// this value".
Result<std::string> format(const PyValue& value, std::string_view spec);

// The parsed spec, or nothing when the text is not a valid spec.
std::optional<FormatSpec> parse_format_spec(std::string_view spec);

// An integer given as its sign (-1, 0, 1, as mpz's sgn) and magnitude.
// Success with nothing is the refusal "not an integer spec": the caller then
// formats the value as a float. Failures are Value errors with Python's
// messages.
Result<std::optional<std::string>> format_int_spec(int sign, const mpz_class& magnitude, std::string_view spec);
Result<std::optional<std::string>> format_int_spec(int sign, uint64_t magnitude, std::string_view spec);

// A double under a spec. Fails only for a precision the forms cannot write
// (above format_max_decimals, or format_sig_max_figures for "g"): Value "Too
// many decimal digits in format string".
Result<std::string> format_float_spec(double x, std::string_view spec);

// The exact fixed-point text of a Fraction for specs ".Nf" (N digits,
// optionally after a "+"), rounded half to even on the exact value; nothing
// for every other spec and for N above format_max_decimals.
std::optional<std::string> format_fraction_fixed(const BigRational& fraction, std::string_view spec);

// sign, prefix and body placed in the spec's width by its fill and alignment
// (default_align when the spec has none); widths count characters.
std::string pad_formatted(const FormatSpec& spec, std::string_view sign, std::string_view prefix,
                          std::string_view body, char default_align);

// x rounded to `decimals` places (half to even on the exact binary value),
// with "," grouping when grouped; decimals beyond format_max_decimals are
// taken as that. Non-finite x gives "nan", "inf", "-inf".
std::string format_fixed(double x, uint64_t decimals, bool grouped);

// "," between thousands of the leading digit run, after an optional "-":
// "1234567.5" -> "1,234,567.5", "-1234e+05" -> "-1,234e+05".
std::string group_thousands(std::string_view text);

namespace detail {

// The float formatter's own reading of a spec: "+", ",", a precision part
// and a type part, taken leniently (see format_float_spec).
struct CoreFloatSpec {
    bool plus = false;
    bool grouped = false;
    std::optional<uint64_t> precision;  // saturates at UINT64_MAX
    std::string_view type;
};
CoreFloatSpec read_core_float_spec(std::string_view spec);

// Both parts under the same spec, each padded on its own: "1.0-2.0j".
Result<std::string> format_complex_spec(double re, double im, std::string_view spec);

// digits with `separator` between groups of `group` digits counted from the right.
std::string group_digits(std::string_view digits, char separator, size_t group);

}  // namespace detail

}  // namespace qo
