// Number presentation under a format spec.
//
//   integers   format_int_spec: d n b o x X c, grouping, "#" prefixes; any
//              other type is refused so that the caller takes the float path
//   floats     format_float_spec: a padded spec is reduced to its sign,
//              grouping, precision and type and the result placed in the
//              field; every other spec goes to the core reader (f e g %)
//   fractions  format_fraction_fixed: exact ".Nf" text
//   complex    detail::format_complex_spec: both parts under the same spec
//
// All digits come from std::to_chars (correctly rounded from the exact
// binary value) or GMP; nothing depends on the C locale.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "qo/core/number_format.h"
#include "qo/py/format.h"
#include "qo/py/repr.h"
#include "sym/big_integer.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// ===========================================================================
// Integers

// Binary, octal and hexadecimal texts have no digit limit of their own; the
// runtime's integers stay far below this, but a magnitude this long would make
// a text of hundreds of megabytes.
constexpr uint64_t max_formatted_bits = uint64_t{1} << 26;

PyError precision_not_allowed() {
    return PyError::value("Precision not allowed in integer format specifier");
}
PyError char_out_of_range() { return PyError::value("%c arg not in range(0x110000)"); }

std::optional<uint64_t> small_magnitude(uint64_t m) { return m; }
std::optional<uint64_t> small_magnitude(const mpz_class& m) {
    if (!m.fits_ulong_p()) return std::nullopt;
    return static_cast<uint64_t>(m.get_ui());
}

Result<std::string> magnitude_digits(uint64_t m, int base) {
    char buf[72];
    auto end = std::to_chars(buf, buf + sizeof buf, m, base).ptr;
    return std::string(buf, end);
}

Result<std::string> magnitude_digits(const mpz_class& m, int base) {
    if (base == 10) return bigint_repr(m);  // Python's 4300-digit limit
    if (bigint_bit_length(m) > max_formatted_bits) return fail(PyError::value("integer too large to format"));
    return m.get_str(base);
}

// Type "c": the character of the code point, padded like a text.
template <class Magnitude>
Result<std::optional<std::string>> format_int_char(int sign, const Magnitude& m, const FormatSpec& spec) {
    auto code = small_magnitude(m);
    if (sign < 0 || !code || *code > 0x10FFFF || (*code >= 0xD800 && *code <= 0xDFFF))
        return fail(char_out_of_range());
    std::string body;
    utf8::append(body, static_cast<char32_t>(*code));
    return pad_formatted(spec, "", "", body, '<');
}

struct IntForm {
    int base = 10;
    bool upper = false;
    std::string_view prefix;  // with the "#" flag
};

std::optional<IntForm> int_form(char32_t type) {
    switch (type) {
        case 0:
        case U'd':
        case U'n': return IntForm{10, false, ""};
        case U'b': return IntForm{2, false, "0b"};
        case U'o': return IntForm{8, false, "0o"};
        case U'x': return IntForm{16, false, "0x"};
        case U'X': return IntForm{16, true, "0X"};
        default: return std::nullopt;
    }
}

template <class Magnitude>
Result<std::optional<std::string>> format_integer(int sign, const Magnitude& m, std::string_view text) {
    auto spec = parse_format_spec(text);
    if (!spec) return std::nullopt;
    if (spec->type == U'c') return format_int_char(sign, m, *spec);
    auto form = int_form(spec->type);
    if (!form) return std::nullopt;
    if (spec->precision) return fail(precision_not_allowed());
    if (spec->grouping == ',' && form->base != 10)
        return fail(PyError::value("Cannot specify ',' with '" + std::string(1, static_cast<char>(spec->type)) +
                                   "'."));

    QO_TRY(std::string digits, magnitude_digits(m, form->base));
    if (form->upper) std::ranges::transform(digits, digits.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    if (spec->grouping) digits = detail::group_digits(digits, spec->grouping, form->base == 10 ? 3 : 4);

    std::string_view sign_text = sign < 0 ? "-" : spec->sign == '+' ? "+" : spec->sign == ' ' ? " " : "";
    std::string_view prefix = spec->alternate ? form->prefix : "";
    return pad_formatted(*spec, sign_text, prefix, digits, '>');
}

// ===========================================================================
// Floats

PyError too_many_decimals() { return PyError::value("Too many decimal digits in format string"); }

// "d.ddde+XX" with `decimals` mantissa decimals, correctly rounded.
std::string format_scientific(double x, uint64_t decimals) {
    std::string out(static_cast<size_t>(decimals) + 32, '\0');
    char* first = out.data();
    if (std::signbit(x)) *first++ = '-';
    auto res = std::to_chars(first, out.data() + out.size(), std::fabs(x), std::chars_format::scientific,
                             static_cast<int>(decimals));
    out.resize(static_cast<size_t>(res.ptr - out.data()));
    return out;
}

// The core reader's forms. Precisions the forms cannot write are refused
// rather than clamped: a clamped text would silently differ from the spec.
Result<std::string> format_core(double x, const detail::CoreFloatSpec& core) {
    std::string text;
    if (core.type.size() >= 2) {
        text = float_repr(x);
    } else {
        const char type = core.type.empty() ? 0 : core.type[0];
        switch (type) {
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case '%': {
                const uint64_t decimals = core.precision.value_or(6);
                if (decimals > format_max_decimals) return fail(too_many_decimals());
                if (type == '%') text = format_fixed(x * 100, decimals, core.grouped) + "%";
                else if (type == 'e' || type == 'E') text = std::isfinite(x) ? format_scientific(x, decimals) : format_sig(x, 6);
                else text = format_fixed(x, decimals, core.grouped);
                break;
            }
            case 0:
            case 'g':
            case 'G': {
                const uint64_t figures = core.precision.value_or(type == 0 ? 12 : 6);
                if (figures > format_sig_max_figures) return fail(too_many_decimals());
                text = format_sig(x, static_cast<unsigned>(figures));
                if (core.grouped) text = group_thousands(text);
                break;
            }
            default: text = float_repr(x); break;
        }
    }
    if (core.plus && !text.starts_with('-')) text.insert(0, 1, '+');
    return text;
}

// A spec with a width, an alignment or the space sign: the number is written
// by the core reader from the spec's sign, grouping, precision and type, and
// then placed in the field with its sign split off.
Result<std::string> format_padded_float(double x, const FormatSpec& spec) {
    std::string reduced;
    if (spec.sign == '+') reduced += '+';
    if (spec.grouping) reduced += spec.grouping;
    if (spec.precision) reduced += "." + std::to_string(*spec.precision);
    if (spec.type) utf8::append(reduced, spec.type);

    std::string body;
    if (reduced.empty()) {
        body = float_repr(x);
    } else {
        QO_TRY(body, format_core(x, detail::read_core_float_spec(reduced)));
    }
    std::string_view sign = spec.sign == ' ' ? " " : "";
    std::string_view rest = body;
    if (rest.starts_with('-') || rest.starts_with('+')) {
        sign = rest.substr(0, 1);
        rest.remove_prefix(1);
    }
    return pad_formatted(spec, sign, "", rest, '>');
}

}  // namespace

// ===========================================================================
// Public formatters

Result<std::optional<std::string>> format_int_spec(int sign, const mpz_class& magnitude, std::string_view spec) {
    return format_integer(sign, magnitude, spec);
}

Result<std::optional<std::string>> format_int_spec(int sign, uint64_t magnitude, std::string_view spec) {
    return format_integer(sign, magnitude, spec);
}

Result<std::string> format_float_spec(double x, std::string_view text) {
    if (text.empty()) return float_repr(x);
    auto spec = parse_format_spec(text);
    if (spec && (spec->width > 0 || spec->align != 0 || spec->sign == ' ')) return format_padded_float(x, *spec);
    return format_core(x, detail::read_core_float_spec(text));
}

std::string format_fixed(double x, uint64_t decimals, bool grouped) {
    if (!std::isfinite(x)) return format_sig(x, 6);
    decimals = std::min(decimals, format_max_decimals);
    // At most 309 integer digits, a sign and a point besides the decimals;
    // the usual few decimals stay on the stack.
    const size_t capacity = static_cast<size_t>(decimals) + 320;
    char small[400];
    std::string large;
    char* first = small;
    if (capacity > sizeof small) {
        large.resize(capacity);
        first = large.data();
    }
    auto res = std::to_chars(first, first + capacity, x, std::chars_format::fixed, static_cast<int>(decimals));
    std::string_view text(first, static_cast<size_t>(res.ptr - first));
    return grouped ? group_thousands(text) : std::string(text);
}

std::optional<std::string> format_fraction_fixed(const BigRational& fraction, std::string_view spec) {
    if (spec.size() < 3 || spec.front() != '.' || spec.back() != 'f') return std::nullopt;
    std::string_view digits = spec.substr(1, spec.size() - 2);
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty() || digits.size() >= 17 ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    uint64_t places = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), places);
    // Longer precisions go to the float path, which refuses them.
    if (places > format_max_decimals) return std::nullopt;

    // q = floor(fraction × 10^places), then half to even on the remainder.
    mpz_class scaled;
    mpz_ui_pow_ui(scaled.get_mpz_t(), 10, places);
    scaled *= fraction.num();
    mpz_class q, r;
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), scaled.get_mpz_t(), fraction.den().get_mpz_t());
    const int half = cmp(mpz_class(r * 2), fraction.den());
    if (half > 0 || (half == 0 && mpz_odd_p(q.get_mpz_t()))) ++q;

    std::string text = mpz_class(abs(q)).get_str(10);
    const auto width = static_cast<size_t>(places) + 1;
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    if (places > 0) text.insert(text.size() - static_cast<size_t>(places), 1, '.');
    if (sgn(q) < 0 || (sgn(q) == 0 && fraction.is_negative())) text.insert(0, 1, '-');
    return text;
}

namespace detail {

Result<std::string> format_complex_spec(double re, double im, std::string_view spec) {
    QO_TRY(std::string text, format_float_spec(re, spec));
    QO_TRY(std::string imag, format_float_spec(im, spec));
    if (!imag.starts_with('-')) text += '+';
    text += imag;
    text += 'j';
    return text;
}

}  // namespace detail

}  // namespace qo
