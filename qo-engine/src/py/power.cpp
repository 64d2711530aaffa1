// The power operator and its kernels.
//
//   pow -> sym_binary_op "**"        Expr or Poly operand
//       -> complex_pow               a Complex operand
//       -> fraction_power            a Fraction operand (exact when the
//                                    exponent is whole)
//       -> small_int_power           two Bools/Ints: exact, else float_pow
//       -> big_int_power             a BigInt operand
//       -> float_pow                 Bool, Int, BigInt, Float (and Fraction)
//       -> "unsupported operand for **"
#include "qo/py/power.h"

#include <cmath>
#include <limits>

#include "qo/core/math_kernels.h"
#include "py/complex_ops.h"
#include "py/numeric_operands.h"
#include "py/operand_rules.h"
#include "sym/big_integer.h"

namespace qo {

namespace {

// Complex powers with a whole real exponent up to this size are computed by
// repeated squaring, so that (1+1j) ** 2 is exactly 2j; larger ones use the
// polar form.
constexpr double kMaxSquaringExponent = 100.0;
constexpr int64_t kMaxExactRatioExponent = 100000;
constexpr int64_t kSmallExponentLimit = int64_t{1} << 32;

bool is_whole(double y) { return std::isfinite(y) && std::floor(y) == y; }

bool is_exact_number(const PyValue& v) {
    return v.is(Kind::Bool) || v.is(Kind::Int) || v.is(Kind::BigInt) || v.is(Kind::Fraction);
}

// Both operands as doubles, left first, then float_pow.
Result<PyValue> float_rule(const PyValue& a, const PyValue& b) {
    QO_TRY(auto xy, float_operands(a, b));
    return float_pow(xy.first, xy.second);
}

// a ** n for a whole exponent n from 1 upwards by repeated squaring.
ComplexPair complex_int_power(ComplexPair a, uint64_t n) {
    ComplexPair result{1.0, 0.0};
    ComplexPair p = a;
    for (; n != 0; n >>= 1) {
        if ((n & 1) != 0) result = complex_mul(result, p);
        p = complex_mul(p, p);
    }
    return result;
}

Result<ComplexPair> complex_pow_pair(ComplexPair a, ComplexPair b) {
    const auto [ar, ai] = a;
    const auto [br, bi] = b;
    if (bi == 0.0 && is_whole(br) && std::fabs(br) <= kMaxSquaringExponent) {
        if (br >= 1.0) return complex_int_power(a, static_cast<uint64_t>(br));
        const ComplexPair z = complex_int_power(a, static_cast<uint64_t>(-br));
        return complex_div({1.0, 0.0}, z);
    }
    if (br == 0.0 && bi == 0.0) return ComplexPair{1.0, 0.0};
    if (ar == 0.0 && ai == 0.0) {
        if (br < 0.0 || bi != 0.0) return fail(PyError::zero_division());  // a NaN bi counts as not 0
        return ComplexPair{0.0, 0.0};
    }
    const double vabs = std::hypot(ar, ai);
    double len = kernel::pow(vabs, br);
    const double at = std::atan2(ai, ar);
    double phase = at * br;
    if (bi != 0.0) {
        len = len / kernel::exp(at * bi);
        phase = phase + bi * kernel::log(vabs);
    }
    return ComplexPair{len * std::cos(phase), len * std::sin(phase)};
}

// Whether (bits - 1) * n passes kMaxProductBits: a power of a number of
// `bits` bits has at least that many. Divided rather than multiplied, so
// that no product overflows.
bool power_too_long(uint64_t bits, uint64_t n) { return bits > 1 && n > kMaxProductBits / (bits - 1); }

// Two Bools or Ints: exact while the exponent is not negative.
Result<PyValue> small_int_power(int64_t base, int64_t exponent) {
    if (exponent < 0) {
        if (base == 0) return fail(PyError::zero_division());
        return float_pow(static_cast<double>(base), static_cast<double>(exponent));
    }
    if (base == -1) return PyValue::from_i64((exponent & 1) != 0 ? -1 : 1);
    if (base == 0) return PyValue::from_i64(exponent == 0 ? 1 : 0);
    if (base == 1) return PyValue::from_i64(1);
    if (exponent >= kSmallExponentLimit) return fail(beyond_64_bits_error());
    int64_t result = 1;
    int64_t p = base;
    for (uint64_t n = static_cast<uint64_t>(exponent); n != 0;) {
        if ((n & 1) != 0 && __builtin_mul_overflow(result, p, &result))
            return big_int_pow(bigint_from_i64(base), static_cast<uint64_t>(exponent));
        n >>= 1;
        if (n != 0 && __builtin_mul_overflow(p, p, &p))
            return big_int_pow(bigint_from_i64(base), static_cast<uint64_t>(exponent));
    }
    return PyValue::from_i64(result);
}

// At least one BigInt, both integers.
Result<PyValue> big_int_power(const PyValue& a, const PyValue& b, const mpz_class& base, const mpz_class& exponent) {
    if (sgn(exponent) < 0) return float_rule(a, b);
    if (sgn(base) == 0) return PyValue::from_i64(0);  // a BigInt exponent is never 0
    if (base == 1) return PyValue::from_i64(1);
    if (base == -1) return PyValue::from_i64(mpz_odd_p(exponent.get_mpz_t()) ? -1 : 1);
    if (!exponent.fits_ulong_p()) return fail(beyond_64_bits_error());
    return big_int_pow(base, exponent.get_ui());
}

// A Fraction operand. A whole exponent keeps the result exact; any
// other exponent goes to the float rule.
Result<PyValue> fraction_power(const PyValue& a, const PyValue& b) {
    std::optional<int64_t> n;
    if (b.is(Kind::Bool)) n = b.as_bool() ? 1 : 0;
    else if (b.is(Kind::Int)) n = b.as_int();
    else if (b.is(Kind::Fraction) && b.fraction().is_integer()) {
        QO_TRY(int64_t whole, exponent_to_i64(b.fraction().num()));
        n = whole;
    }
    if (!n) {
        if (is_exact_number(a) || a.is(Kind::Float)) {
            if (is_exact_number(b) || b.is(Kind::Float)) return float_rule(a, b);
        }
        return fail(unsupported_operand_error("**"));
    }
    switch (a.kind()) {
        case Kind::Bool:
        case Kind::Int:
        case Kind::BigInt:
            if (*n < 0) {
                QO_TRY(BigRational q, exact_ratio_pow(*a.to_rational(), *n));
                return PyValue::from_ratio(std::move(q));
            }
            return pow(a, PyValue::from_i64(*n));
        case Kind::Float: return float_rule(a, b);
        case Kind::Fraction: {
            QO_TRY(BigRational q, exact_ratio_pow(a.fraction(), *n));
            return PyValue::from_ratio(std::move(q));
        }
        default: return fail(unsupported_operand_error("**"));
    }
}

// The size of q^|n| before it is computed: each part grows to at least
// (bits - 1) * |n| bits.
Status check_ratio_power_bits(const BigRational& q, uint64_t n) {
    const uint64_t bits = std::max(bigint_bit_length(q.num()), bigint_bit_length(q.den()));
    if (power_too_long(bits, n)) return fail(beyond_64_bits_error());
    return {};
}

}  // namespace

Result<PyValue> pow(const PyValue& a, const PyValue& b) {
    if (a.is(Kind::Expr) || a.is(Kind::Poly) || b.is(Kind::Expr) || b.is(Kind::Poly)) {
        if (auto r = sym_binary_op(a, b, "**")) return std::move(*r);
    }
    if (auto cx = complex_operands(a, b)) return complex_pow(cx->first, cx->second);
    if (a.is(Kind::Fraction) || b.is(Kind::Fraction)) return fraction_power(a, b);
    if (auto ints = small_int_pair(a, b)) return small_int_power(ints->first, ints->second);
    if (auto big = big_int_operands(a, b)) return big_int_power(a, b, big->first, big->second);
    if (is_real_number(a) && is_real_number(b)) return float_rule(a, b);
    return fail(unsupported_operand_error("**"));
}

Result<PyValue> float_pow(double x, double y) {
    if (y == 0.0) return PyValue::from_f64(1.0);
    if (std::isnan(x)) return PyValue::from_f64(x);
    if (std::isnan(y)) return PyValue::from_f64(x == 1.0 ? 1.0 : y);
    if (std::isfinite(y)) {
        if (y < 0.0 && x == 0.0) return fail(PyError::zero_division());
        if (x < 0.0 && !is_whole(y)) return complex_pow({x, 0.0}, {y, 0.0});
    }
    const double r = kernel::pow(x, y);
    if (std::isfinite(x) && std::isfinite(y) && std::isinf(r)) return fail(PyError::overflow());
    return PyValue::from_f64(r);
}

Result<PyValue> complex_pow(std::pair<double, double> a, std::pair<double, double> b) {
    QO_TRY(ComplexPair r, complex_pow_pair(a, b));
    const bool finite_operands =
        std::isfinite(a.first) && std::isfinite(a.second) && std::isfinite(b.first) && std::isfinite(b.second);
    if (finite_operands && !(std::isfinite(r.first) && std::isfinite(r.second))) return fail(PyError::overflow());
    return PyValue::from_complex(r.first, r.second);
}

Result<PyValue> big_int_pow(const mpz_class& base, uint64_t n) {
    const uint64_t bits = bigint_bit_length(base);
    if (power_too_long(bits, n)) return fail(beyond_64_bits_error());
    if (n == 0) return PyValue::from_i64(1);
    // 0, 1 and -1 (bits <= 1) answer at once, whatever the size of n.
    if (bits == 0) return PyValue::from_i64(0);
    if (bits == 1) return PyValue::from_i64(sgn(base) < 0 && (n & 1) != 0 ? -1 : 1);
    mpz_class r;
    mpz_pow_ui(r.get_mpz_t(), base.get_mpz_t(), n);
    return PyValue::from_int(r);
}

Result<BigRational> exact_ratio_pow(const BigRational& q, int64_t n) {
    if (n < -kMaxExactRatioExponent || n > kMaxExactRatioExponent)
        return fail(PyError::unsupported("an exact power beyond 100000"));
    const uint64_t magnitude = static_cast<uint64_t>(n < 0 ? -n : n);
    if (n < 0 && q.is_zero()) return fail(PyError::zero_division());
    QO_CHECK(check_ratio_power_bits(q, magnitude));
    if (n < 0) return q.reciprocal().pow(magnitude);
    return q.pow(magnitude);
}

Result<int64_t> exponent_to_i64(const mpz_class& n) {
    if (auto v = bigint_to_i64(n)) return *v;
    return fail(beyond_64_bits_error());
}

}  // namespace qo
