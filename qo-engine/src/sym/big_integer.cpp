// Helpers on GMP integers: conversions, bit length, floor division, roots.
#include "sym/big_integer.h"

#include <climits>
#include <cmath>
#include <limits>

namespace qo {

// GMP's "long" entry points carry 64-bit values only where long is 64 bits.
static_assert(sizeof(long) == 8 && sizeof(unsigned long) == 8, "LP64 platform expected");

double bigint_to_double(const mpz_class& n) {
    const int sign = sgn(n);
    if (sign == 0) return 0.0;
    const uint64_t bits = bigint_bit_length(n);
    // Up to 53 bits the value is a double already, and GMP's conversion is exact.
    if (bits <= 53) return n.get_d();
    // At 2^1024 and above every value rounds to infinity; stopping here also keeps
    // the exponent below within int range for enormous inputs.
    if (bits > 1024) return sign < 0 ? -HUGE_VAL : HUGE_VAL;

    // Keep 53 bits plus one guard bit; every lower set bit only breaks ties
    // (the sticky bit). The result is then m * 2^drop with m rounded half-even.
    const mp_bitcnt_t drop = bits - 53;
    // Truncation and the lowest set bit are the same for n and |n|, and
    // mpz_get_ui reads the magnitude, so no copy of |n| is needed.
    mpz_class top;
    mpz_tdiv_q_2exp(top.get_mpz_t(), n.get_mpz_t(), drop - 1);
    const uint64_t t = mpz_get_ui(top.get_mpz_t());
    const bool sticky = mpz_scan1(n.get_mpz_t(), 0) < drop - 1;
    uint64_t m = t >> 1;
    if ((t & 1) != 0 && (sticky || (m & 1) != 0)) ++m;  // m may reach 2^53: still exact
    // ldexp is exact here, and gives infinity when m * 2^drop reaches 2^1024.
    const double magnitude_d = std::ldexp(static_cast<double>(m), static_cast<int>(drop));
    return sign < 0 ? -magnitude_d : magnitude_d;
}

std::optional<int64_t> bigint_to_i64(const mpz_class& n) {
    if (!n.fits_slong_p()) return std::nullopt;
    return static_cast<int64_t>(n.get_si());
}

mpz_class bigint_from_i64(int64_t v) { return mpz_class(static_cast<long>(v)); }

mpz_class bigint_from_u64(uint64_t v) { return mpz_class(static_cast<unsigned long>(v)); }

uint64_t bigint_bit_length(const mpz_class& n) {
    if (sgn(n) == 0) return 0;  // mpz_sizeinbase says 1 for zero
    return mpz_sizeinbase(n.get_mpz_t(), 2);
}

void bigint_floor_divmod(const mpz_class& a, const mpz_class& b, mpz_class& q, mpz_class& r) {
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
}

mpz_class bigint_root_floor(const mpz_class& n, uint32_t q) {
    // GMP aborts on a zeroth root or an even root of a negative number; callers
    // never ask for either, and an answer of 0 beats taking the process down.
    if (q == 0 || sgn(n) < 0) return 0;
    mpz_class root;
    mpz_root(root.get_mpz_t(), n.get_mpz_t(), q);
    return root;
}

}  // namespace qo
