// Exact powers of rationals: integer powers computed outright, fractional
// ones split as c * tu**(r/q) * tv**(-r/q) with perfect q-th powers of the
// numerator u and denominator v taken out.
//
// Users can type exponents such as 10**9 or 1/4000000000, so every big
// number here is sized before GMP builds it: a result over
// kMaxExactPowerBits stays unevaluated, the rest charges the thread's work
// counter in proportion to its size, and a power that would pass the work
// limit is not built (the limit flag tells the caller why).
#include "sym/exact_power.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sym/big_integer.h"
#include "sym/expr_node.h"
#include "sym/work_charge.h"

namespace qo {

namespace {

// One work step per this many bits of a built power or trial-divided cofactor.
constexpr uint64_t kBitsPerWorkStep = 16;
constexpr uint32_t kTrialDivisorLimit = 100000;

// Bits of |z|, but 0 for 1 itself: an upper bound on the bits per unit of
// exponent that a power of z adds.
uint64_t magnitude_bits(const mpz_class& z) {
    if (mpz_cmpabs_ui(z.get_mpz_t(), 1) == 0) return 0;
    return bigint_bit_length(z);
}

// Work of split_power on m: one pass over m's limbs per trial divisor, and
// the trial divisors stop near the square root of m.
uint64_t trial_division_steps(const mpz_class& m) {
    const uint64_t bits = bigint_bit_length(m);
    const uint64_t divisors = bits >= 34 ? kTrialDivisorLimit : (uint64_t{1} << (bits / 2 + 1));
    return 1 + divisors * mpz_size(m.get_mpz_t()) / 1024;
}

// b**n for |n| < 2**63 and b not 0, or nothing when the result is too big.
std::optional<BigRational> bounded_power(const BigRational& b, int64_t n) {
    if (n == 0) return BigRational::from_int(1);
    const uint64_t k = n < 0 ? uint64_t{0} - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const uint64_t bits = std::max(magnitude_bits(b.num()), magnitude_bits(b.den()));
    if (bits != 0) {
        if (k > kMaxExactPowerBits / bits) return std::nullopt;
        if (!charge_work_steps(1 + k * bits / kBitsPerWorkStep)) return std::nullopt;
    }
    BigRational r = b.pow(k);
    return n < 0 ? r.reciprocal() : r;
}

mpz_class mpz_power(const mpz_class& base, uint64_t e) {
    mpz_class r;
    mpz_pow_ui(r.get_mpz_t(), base.get_mpz_t(), e);
    return r;
}

}  // namespace

std::pair<mpz_class, mpz_class> split_power(const mpz_class& m_in, uint32_t q) {
    mpz_class m = m_in;
    mpz_class s = 1;
    for (uint32_t p = 2; p < kTrialDivisorLimit; ++p) {
        if (mpz_cmp_ui(m.get_mpz_t(), p) < 0 || mpz_cmp_ui(m.get_mpz_t(), static_cast<unsigned long>(p) * p) < 0) break;
        // p**q > m once q*log2(p) passes m's bit length (with a bit to spare
        // for rounding); no larger divisor can then divide, and p**q itself
        // would be billions of bits for q near 2**32.
        if (static_cast<double>(q) * std::log2(static_cast<double>(p)) > static_cast<double>(bigint_bit_length(m)) + 1.0)
            break;
        if (mpz_divisible_ui_p(m.get_mpz_t(), p) == 0) continue;
        const mpz_class pq = mpz_power(mpz_class(static_cast<unsigned long>(p)), q);
        while (mpz_divisible_p(m.get_mpz_t(), pq.get_mpz_t()) != 0) {
            mpz_divexact(m.get_mpz_t(), m.get_mpz_t(), pq.get_mpz_t());
            s *= p;
        }
    }
    // A root of degree at least the bit length of m > 1 is 1, never exact.
    if (m > 1 && q < bigint_bit_length(m)) {
        mpz_class root;
        if (mpz_root(root.get_mpz_t(), m.get_mpz_t(), q) != 0) {
            s *= root;
            m = 1;
        }
    }
    return {s, m};
}

std::optional<Expr> rational_power(const BigRational& b, const BigRational& e) {
    if (e.is_integer()) {
        auto n = bigint_to_i64(e.num());
        if (!n) return std::nullopt;
        if (b.is_zero()) return *n > 0 ? Expr::integer(0) : Expr::complex_infinity();
        auto r = bounded_power(b, *n);
        if (!r) return std::nullopt;
        return Expr::rational(std::move(*r));
    }
    if (b.is_zero()) return e.is_negative() ? Expr::complex_infinity() : Expr::integer(0);
    if (b.is_negative()) return std::nullopt;
    if (!e.den().fits_ulong_p() || e.den() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    const auto q = static_cast<uint32_t>(e.den().get_ui());

    mpz_class k, r;
    bigint_floor_divmod(e.num(), e.den(), k, r);  // 0 < r < q
    auto k64 = bigint_to_i64(k);
    if (!k64) return std::nullopt;
    auto c = bounded_power(b, *k64);
    if (!c) return std::nullopt;

    if (!charge_work_steps(trial_division_steps(b.num()) + trial_division_steps(b.den()))) return std::nullopt;
    const auto [su, tu] = split_power(b.num(), q);
    const auto [sv, tv] = split_power(b.den(), q);
    const uint64_t rr = r.get_ui();
    *c *= BigRational::from_big(mpz_power(su, rr), mpz_power(sv, rr));

    const BigRational f = BigRational::from_big(r, e.den());
    std::vector<Expr> factors;
    if (tu != 1) factors.push_back(ExprBuild::raw_pow(Expr::rational(BigRational(tu)), Expr::rational(f)));
    if (tv != 1) factors.push_back(ExprBuild::raw_pow(Expr::rational(BigRational(tv)), Expr::rational(f.neg())));
    if (factors.empty()) return Expr::rational(std::move(*c));
    Expr x = factors.size() == 1 ? std::move(factors.front()) : ExprBuild::raw_mul(std::move(factors));
    return Expr::scale(*c, std::move(x));
}

}  // namespace qo
