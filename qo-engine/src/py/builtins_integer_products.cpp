// factorial() and comb(), and the range product behind both.
//
// Both refuse results past fixed bounds (factorial above 200000, comb with
// min(k, n - k) above 200000 or a numerator estimated past 2^22 bits), so a
// single call cannot take unbounded time or memory.
#include "qo/py/builtins.h"

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

constexpr int64_t kMaxFactorialArgument = 200000;
constexpr int64_t kMaxCombTerms = 200000;
constexpr double kMaxCombBits = 4194304.0;  // 2^22

__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

// Ranges of more than this many numbers are split in halves.
constexpr i128 kDirectRangeLength = 16;

// A comb() argument: Bool or Int.
Result<int64_t> comb_argument(const PyValue& v) {
    if (v.is(Kind::Bool)) return v.as_bool() ? 1 : 0;
    if (v.is(Kind::Int)) return v.as_int();
    if (v.is(Kind::BigInt)) return fail(beyond_64_bits_error());
    return fail(PyError::type("an integer is required"));
}

// C(n, m) in 64-bit words while the running value stays at most
// (2^63 - 1) / (n + 1); nothing once it passes that bound. Each step
// r * (n - i + 1) / i is exact: r is C(n, i - 1) before it, C(n, i) after.
std::optional<int64_t> small_comb(int64_t n, int64_t m) {
    const u128 bound = static_cast<u128>(INT64_MAX) /
                       (static_cast<u128>(n) + 1);
    u128 r = 1;
    for (int64_t i = 1; i <= m; ++i) {
        r = r * static_cast<u128>(n - i + 1) / static_cast<u128>(i);
        if (r > bound) return std::nullopt;
    }
    return static_cast<int64_t>(r);
}

Result<PyValue> big_comb(int64_t n, int64_t m) {
    if (m > kMaxCombTerms) return fail(beyond_64_bits_error());
    // The numerator's size in bits, estimated before anything is multiplied.
    double bits = 0.0;
    for (int64_t i = 0; i < m; ++i) bits += std::log2(static_cast<double>(n - i));
    if (bits > kMaxCombBits) return fail(beyond_64_bits_error());
    mpz_class r = range_product(n - m + 1, n);
    const mpz_class d = range_product(2, m);
    mpz_divexact(r.get_mpz_t(), r.get_mpz_t(), d.get_mpz_t());
    return PyValue::from_int(r);
}

}  // namespace

// Halving long ranges multiplies factors of similar size, which GMP's
// subquadratic multiplication handles far faster than a running product.
mpz_class range_product(int64_t a, int64_t b) {
    mpz_class product = 1;
    if (b < a) return product;
    if (static_cast<i128>(b) - a >= kDirectRangeLength) {
        const int64_t mid = static_cast<int64_t>(a + (static_cast<i128>(b) - a) / 2);
        product = range_product(a, mid);
        product *= range_product(mid + 1, b);
        return product;
    }
    for (int64_t i = a;; ++i) {
        mpz_mul_si(product.get_mpz_t(), product.get_mpz_t(), static_cast<long>(i));
        if (i == b) break;  // b may be INT64_MAX: stop before incrementing past it
    }
    return product;
}

Result<PyValue> math_factorial(const PyValue& x) {
    if (!x.is(Kind::Int)) return fail(PyError::type("factorial() only accepts integral values"));
    const int64_t n = x.as_int();
    if (n < 0) return fail(PyError::value("factorial() not defined for negative values"));
    if (n > kMaxFactorialArgument) return fail(beyond_64_bits_error());
    return PyValue::from_int(range_product(2, n));
}

Result<PyValue> math_comb(const PyValue& n_value, const PyValue& k_value) {
    QO_TRY(const int64_t n, comb_argument(n_value));
    QO_TRY(const int64_t k, comb_argument(k_value));
    if (n < 0) return fail(PyError::value("n must be a non-negative integer"));
    if (k < 0) return fail(PyError::value("k must be a non-negative integer"));
    if (k > n) return PyValue::from_i64(0);
    const int64_t m = std::min(k, n - k);
    if (const auto r = small_comb(n, m)) return PyValue::from_i64(*r);
    return big_comb(n, m);
}

}  // namespace qo
