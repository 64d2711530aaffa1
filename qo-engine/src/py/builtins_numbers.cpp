// The number constructors: int(), float(), Fraction(), x.denominator, and
// int_from_float, which the math module shares.
//
// int() of a text follows Python's base-10 literal rules (underscores only
// between digits, white space trimmed) and refuses more than 4300 digits,
// as Python does by default, so a huge text cannot cost quadratic time.
#include "qo/py/builtins.h"

#include <cmath>
#include <string>
#include <string_view>

#include "qo/core/parse_float.h"
#include "py/operand_rules.h"
#include "qo/py/repr.h"
#include "sym/decimal_fraction.h"
#include "qo/sym/expr.h"
#include "qo/text/unicode.h"
#include "qo/text/ascii.h"

namespace qo {

namespace {

constexpr size_t kMaxIntTextDigits = 4300;

using ascii::is_digit;

PyError invalid_int_literal(std::string_view text) {
    return PyError::value("invalid literal for int() with base 10: " + str_repr(text));
}

PyError int_digit_limit_error(size_t digits) {
    return PyError::value("Exceeds the limit (" + std::to_string(kMaxIntTextDigits) +
                          " digits) for integer string conversion: value has " + std::to_string(digits) +
                          " digits; use sys.set_int_max_str_digits() to increase the limit");
}

// The digits of a literal's digit part with its underscores removed, or
// nothing when an underscore does not stand between two digits or another
// character appears.
std::optional<std::string> literal_digits(std::string_view part) {
    if (part.empty() || part.front() == '_' || part.back() == '_') return std::nullopt;
    std::string digits;
    digits.reserve(part.size());
    for (size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (is_digit(c)) {
            digits.push_back(c);
        } else if (c != '_' || part[i + 1] == '_') {
            return std::nullopt;  // part[i + 1] exists: the part does not end with "_"
        }
    }
    return digits;
}

Result<PyValue> int_from_text(std::string_view text) {
    std::string_view body = unicode::trim_white_space(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    const auto digits = literal_digits(body);
    if (!digits) return fail(invalid_int_literal(text));
    if (digits->size() > kMaxIntTextDigits) return fail(int_digit_limit_error(digits->size()));
    mpz_class n(*digits, 10);
    if (negative) n = -n;
    return PyValue::from_int(n);
}

Result<PyValue> int_from_double(double v) {
    if (std::isnan(v)) return fail(PyError::value("cannot convert float NaN to integer"));
    if (std::isinf(v)) return fail(PyError::overflow());
    return int_from_float(v);
}

Result<PyValue> int_from_rational(const BigRational& q) {
    return PyValue::from_int(BigRational::trunc(q).num());
}

Result<PyValue> fraction_from_one(const PyValue& x) {
    switch (x.kind()) {
        case Kind::Float: {
            QO_TRY(BigRational q, float_to_ratio(x.as_float()));
            return PyValue::from_ratio(std::move(q));
        }
        case Kind::Str: {
            QO_TRY(BigRational q, parse_decimal_fraction(x.str()));
            return PyValue::from_ratio(std::move(q));
        }
        case Kind::Bool:
        case Kind::Int:
        case Kind::BigInt:
        case Kind::Fraction: return PyValue::from_ratio(*x.to_rational());
        default: return fail(PyError::type("argument should be a string or a Rational instance"));
    }
}

Result<PyValue> fraction_from_pair(const PyValue& n, const PyValue& d) {
    const auto num = n.to_rational();
    if (!num) return fail(unsupported_operand_error("Fraction"));
    const auto den = d.to_rational();
    if (!den) return fail(unsupported_operand_error("Fraction"));
    if (den->is_zero()) return fail(PyError::zero_division());
    return PyValue::from_ratio(BigRational::div(*num, *den));
}

}  // namespace

Result<PyValue> int_from_float(double v) {
    if (!std::isfinite(v)) return fail(beyond_64_bits_error());
    // Below 9.2e18 the truncated value fits a signed 64-bit word; at and
    // above it the double is already a whole number, converted exactly.
    if (std::fabs(v) < 9.2e18) return PyValue::from_i64(static_cast<int64_t>(v));
    return PyValue::from_int(mpz_class(v));
}

Result<PyValue> builtin_int(const PyValue& x) {
    switch (x.kind()) {
        case Kind::Bool: return PyValue::from_i64(x.as_bool() ? 1 : 0);
        case Kind::Int:
        case Kind::BigInt: return x.clone();
        case Kind::Float: return int_from_double(x.as_float());
        case Kind::Fraction: return int_from_rational(x.fraction());
        case Kind::Expr: {
            if (x.expr().is_rational()) return int_from_rational(x.expr().as_rational());
            QO_TRY(double v, x.to_f64());
            return int_from_double(v);
        }
        case Kind::Str: return int_from_text(x.str());
        default: return fail(unsupported_operand_error("int"));
    }
}

Result<PyValue> builtin_float(const PyValue& x) {
    if (x.is(Kind::Str)) {
        const auto v = parse_float(x.str());
        if (!v) return fail(PyError::value("could not convert string to float: " + str_repr(x.str())));
        return PyValue::from_f64(*v);
    }
    QO_TRY(double v, x.to_f64());
    return PyValue::from_f64(v);
}

Result<PyValue> builtin_fraction(std::span<const PyValue> args) {
    if (args.empty()) return PyValue::from_ratio(BigRational());  // Fraction() is 0, as in Python
    if (args.size() == 1) return fraction_from_one(args[0]);
    return fraction_from_pair(args[0], args[1]);
}

Result<PyValue> denominator(const PyValue& x) {
    switch (x.kind()) {
        case Kind::Bool:
        case Kind::Int:
        case Kind::BigInt: return PyValue::from_i64(1);
        case Kind::Fraction: return PyValue::from_int(x.fraction().den());
        default: return fail(PyError::type("object has no attribute 'denominator'"));
    }
}

}  // namespace qo
