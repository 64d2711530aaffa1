// Operand-pair helpers of the numeric operators, with their size bounds.
#include "py/numeric_operands.h"

#include "sym/big_integer.h"

namespace qo {

namespace {

bool is_integer_kind(const PyValue& v) {
    return v.is(Kind::Bool) || v.is(Kind::Int) || v.is(Kind::BigInt);
}

}  // namespace

Status check_product_bits(const mpz_class& x, const mpz_class& y) {
    // x * y has at least bits(x) + bits(y) - 1 bits, so this refuses only
    // products that are certainly too long; the rest are at most one bit over
    // and are checked exactly afterwards where that matters.
    if (bigint_bit_length(x) + bigint_bit_length(y) > kMaxProductBits + 1) return fail(beyond_64_bits_error());
    return {};
}

Status check_rational_op_bits(char op, const BigRational& x, const BigRational& y) {
    switch (op) {
        case '+':
        case '-':
            // Equal denominators add numerators only; otherwise each numerator
            // meets the other denominator and the denominators meet each other.
            if (x.den() == y.den()) return {};
            QO_CHECK(check_product_bits(x.num(), y.den()));
            QO_CHECK(check_product_bits(y.num(), x.den()));
            return check_product_bits(x.den(), y.den());
        case '*':
            QO_CHECK(check_product_bits(x.num(), y.num()));
            return check_product_bits(x.den(), y.den());
        default:  // '/': the quotient x / y
            QO_CHECK(check_product_bits(x.num(), y.den()));
            return check_product_bits(x.den(), y.num());
    }
}

std::optional<std::pair<mpz_class, mpz_class>> big_int_operands(const PyValue& a, const PyValue& b) {
    if (!a.is(Kind::BigInt) && !b.is(Kind::BigInt)) return std::nullopt;
    if (!is_integer_kind(a) || !is_integer_kind(b)) return std::nullopt;
    return std::pair{*value_to_bigint(a), *value_to_bigint(b)};
}

std::optional<std::pair<ComplexPair, ComplexPair>> complex_operands(const PyValue& a, const PyValue& b) {
    if (!a.is(Kind::Complex) && !b.is(Kind::Complex)) return std::nullopt;
    auto x = a.as_complex();
    if (!x) return std::nullopt;
    auto y = b.as_complex();
    if (!y) return std::nullopt;
    return std::pair{*x, *y};
}

std::optional<std::pair<BigRational, BigRational>> fraction_operands(const PyValue& a, const PyValue& b) {
    if (!a.is(Kind::Fraction) && !b.is(Kind::Fraction)) return std::nullopt;
    auto x = a.to_rational();
    if (!x) return std::nullopt;
    auto y = b.to_rational();
    if (!y) return std::nullopt;
    return std::pair{std::move(*x), std::move(*y)};
}

std::optional<std::pair<double, double>> fraction_float_operands(const PyValue& a, const PyValue& b) {
    const bool fraction_float = a.is(Kind::Fraction) && b.is(Kind::Float);
    const bool float_fraction = a.is(Kind::Float) && b.is(Kind::Fraction);
    if (!fraction_float && !float_fraction) return std::nullopt;
    // A Fraction always has a nearest double (an infinity beyond the range).
    return std::pair{*a.to_f64(), *b.to_f64()};
}

Result<std::pair<double, double>> float_operands(const PyValue& a, const PyValue& b) {
    QO_TRY(double x, a.to_f64());
    QO_TRY(double y, b.to_f64());
    return std::pair{x, y};
}

}  // namespace qo
