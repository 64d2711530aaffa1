// BigRational's arithmetic, always reduced with a positive denominator.
#include "qo/sym/big_rational.h"

#include <algorithm>
#include <cmath>

#include "sym/big_integer.h"

namespace qo {

// gmpxx arithmetic on mpq_class yields canonical values (reduced, positive
// denominator), so the operations below need no extra normalising.

BigRational BigRational::from_ints(int64_t num, uint64_t den) {
    return from_big(bigint_from_i64(num), bigint_from_u64(den));
}

BigRational BigRational::from_int(int64_t n) { return BigRational(bigint_from_i64(n)); }

BigRational BigRational::from_big(const mpz_class& n, const mpz_class& d) { return BigRational(mpq_class(n, d)); }

BigRational BigRational::add(const BigRational& a, const BigRational& b) {
    BigRational r;
    r.q_ = a.q_ + b.q_;
    return r;
}

BigRational BigRational::sub(const BigRational& a, const BigRational& b) {
    BigRational r;
    r.q_ = a.q_ - b.q_;
    return r;
}

BigRational BigRational::mul(const BigRational& a, const BigRational& b) {
    BigRational r;
    r.q_ = a.q_ * b.q_;
    return r;
}

BigRational BigRational::div(const BigRational& a, const BigRational& b) {
    BigRational r;
    r.q_ = a.q_ / b.q_;
    return r;
}

BigRational BigRational::trunc(const BigRational& a) {
    mpz_class q;
    mpz_tdiv_q(q.get_mpz_t(), a.num().get_mpz_t(), a.den().get_mpz_t());
    return BigRational(q);
}

BigRational BigRational::floor(const BigRational& a) {
    mpz_class q;
    mpz_fdiv_q(q.get_mpz_t(), a.num().get_mpz_t(), a.den().get_mpz_t());
    return BigRational(q);
}

BigRational& BigRational::operator-=(const BigRational& b) {
    q_ -= b.q_;
    return *this;
}

BigRational& BigRational::operator*=(const BigRational& b) {
    q_ *= b.q_;
    return *this;
}

BigRational BigRational::neg() const {
    BigRational r;
    r.q_ = -q_;
    return r;
}

BigRational BigRational::abs() const {
    BigRational r;
    mpq_abs(r.q_.get_mpq_t(), q_.get_mpq_t());
    return r;
}

BigRational BigRational::reciprocal() const {
    BigRational r;
    mpq_inv(r.q_.get_mpq_t(), q_.get_mpq_t());
    return r;
}

BigRational BigRational::pow(uint64_t n) const {
    if (n == 0) return from_int(1);
    // 0, 1 and -1 answer at once whatever the exponent.
    if (is_zero() || is_one()) return *this;
    if (is_integer() && num() == -1) return (n & 1) != 0 ? *this : from_int(1);
    // n^k and d^k stay coprime, so the result is reduced as it is built.
    BigRational r;
    mpz_pow_ui(r.q_.get_num_mpz_t(), num().get_mpz_t(), n);
    mpz_pow_ui(r.q_.get_den_mpz_t(), den().get_mpz_t(), n);
    return r;
}

namespace {

// Rounds |n| / d (d > 1, n != 0, any sign) to the nearest double, ties to even,
// subnormals included. One integer division gives the quotient scaled to
// 54-55 significant bits; its remainder is the sticky bit, so the rounding is
// exact (mpq_get_d would truncate instead).
double ratio_magnitude_to_double(const mpz_class& n, const mpz_class& d) {
    const int64_t e0 = static_cast<int64_t>(bigint_bit_length(n)) - static_cast<int64_t>(bigint_bit_length(d));
    // The value v lies in [2^(e0-1), 2^(e0+1)).
    if (e0 - 1 >= 1024) return HUGE_VAL;
    if (e0 + 1 <= -1075) return 0.0;  // below half the smallest subnormal

    // Scale for the smallest exponent v can have (e0 - 1), keeping one guard
    // bit: t = floor(v * 2^k) with k = 1 - u_min, where u_min is the weight of
    // the last kept bit (never below the subnormal step 2^-1074).
    const int64_t u_min = std::max<int64_t>(e0 - 1 - 52, -1074);
    const int64_t k = 1 - u_min;
    // Truncating division of a negative n gives -(|n| div d) and a non-zero
    // remainder exactly when |n| leaves one, so the sign needs no copy of |n|.
    mpz_class scaled, quotient, remainder;
    if (k >= 0) {
        mpz_mul_2exp(scaled.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
        mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), scaled.get_mpz_t(), d.get_mpz_t());
    } else {
        mpz_mul_2exp(scaled.get_mpz_t(), d.get_mpz_t(), static_cast<mp_bitcnt_t>(-k));
        mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), n.get_mpz_t(), scaled.get_mpz_t());
    }
    bool sticky = sgn(remainder) != 0;
    const uint64_t t = mpz_get_ui(quotient.get_mpz_t());  // |quotient| < 2^55
    if (t == 0) return 0.0;  // v < 2^-1075

    // The true exponent of v fixes the weight u of the last kept bit; drop is
    // 1 or 2 bits (the second when v reached 2^e0 in the normal range).
    const int64_t exponent = static_cast<int64_t>(bigint_bit_length(quotient)) - 1 - k;
    const int64_t u = std::max<int64_t>(exponent - 52, -1074);
    const int drop = static_cast<int>(k + u);
    uint64_t m = t >> drop;
    const bool guard = ((t >> (drop - 1)) & 1) != 0;
    sticky = sticky || (t & ((uint64_t{1} << (drop - 1)) - 1)) != 0;
    if (guard && (sticky || (m & 1) != 0)) ++m;
    // Exact: m <= 2^53 and u >= -1074; at 2^1024 ldexp gives infinity.
    return std::ldexp(static_cast<double>(m), static_cast<int>(u));
}

}  // namespace

double BigRational::to_double() const {
    if (is_zero()) return 0.0;
    if (is_integer()) return bigint_to_double(num());
    const double magnitude = ratio_magnitude_to_double(num(), den());
    // A negative value that underflows keeps its sign (-0.0), as Python's float() does.
    return is_negative() ? -magnitude : magnitude;
}

std::string BigRational::to_string() const {
    if (is_integer()) return num().get_str();
    return num().get_str() + "/" + den().get_str();
}

Ordering compare(const BigRational& a, const BigRational& b) {
    const int c = cmp(a.q_, b.q_);
    return c < 0 ? Ordering::Less : (c > 0 ? Ordering::Greater : Ordering::Equal);
}

}  // namespace qo
