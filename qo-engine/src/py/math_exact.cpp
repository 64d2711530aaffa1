// The math module's exact-integer functions: floor, ceil and trunc (integers
// unchanged, Fractions exactly, other numbers through their double) and gcd.
#include <cmath>
#include <cstdint>
#include <numeric>

#include "qo/py/builtins.h"
#include "py/math_functions.h"
#include "qo/py/math_module.h"
#include "sym/big_integer.h"

namespace qo {

namespace math_detail {

namespace {

// Ceil is built from floor by negating twice: 7/2 becomes -7/2, floors to -4 and is negated to 4.
// In each mode the result is whole, so the caller can take its numerator as the integer.
BigRational round_ratio(IntRounding mode, const BigRational& q) {
    switch (mode) {
        case IntRounding::Floor: return BigRational::floor(q);
        case IntRounding::Ceil: return BigRational::floor(q.neg()).neg();
        case IntRounding::Trunc: return BigRational::trunc(q);
    }
    return q;
}

double round_double(IntRounding mode, double x) {
    switch (mode) {
        case IntRounding::Floor: return std::floor(x);
        case IntRounding::Ceil: return std::ceil(x);
        case IntRounding::Trunc: return std::trunc(x);
    }
    return x;
}

}  // namespace

Result<PyValue> math_to_integer(IntRounding mode, const PyValue& v) {
    // Returning before the double conversion keeps every digit of an integer above 2^53, which a
    // double could round.
    if (v.is(Kind::Int) || v.is(Kind::BigInt)) return v;
    if (v.is(Kind::Fraction)) return PyValue::from_int(round_ratio(mode, v.fraction()).num());
    QO_TRY(double x, v.to_f64());
    // floor, ceil and trunc pass NaN and infinities through unchanged, so both are refused before
    // the conversion to an integer, each with its own error.
    if (std::isnan(x)) return fail(PyError::value("cannot convert float NaN to integer"));
    if (std::isinf(x)) return fail(PyError::overflow());
    return int_from_float(round_double(mode, x));
}

}  // namespace math_detail

Result<PyValue> math_gcd(const PyValue& a, const PyValue& b) {
    if (auto pair = small_int_pair(a, b)) {
        // Magnitudes as unsigned words: |-2^63| fits, and so may the result.
        auto magnitude = [](int64_t n) {
            // Negating in unsigned arithmetic wraps instead of overflowing: -5 is held as 2^64 -
            // 5, and 0 - u gives 5.
            auto u = static_cast<uint64_t>(n);
            return n < 0 ? 0 - u : u;
        };
        uint64_t g = std::gcd(magnitude(pair->first), magnitude(pair->second));
        // Only 2^63 fails this test, as in gcd(-2^63, 0); it becomes a big integer. gcd(0, 0) is 0
        // and passes.
        if (g <= static_cast<uint64_t>(INT64_MAX)) return PyValue::from_i64(static_cast<int64_t>(g));
        return PyValue::from_int(bigint_from_u64(g));
    }
    auto x = value_to_bigint(a);
    auto y = value_to_bigint(b);
    if (!x || !y) return fail(PyError::type("an integer is required"));
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), x->get_mpz_t(), y->get_mpz_t());
    return PyValue::from_int(g);
}

}  // namespace qo
