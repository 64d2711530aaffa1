// Selection at one locus: haploid selection and the decline of a recessive
// lethal, iterated generation by generation, and the interior equilibrium
// under heterozygote advantage.
#include "procedures/genetics/genetics_checks.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/compare.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using namespace genetics;

namespace {

// The number of generations, 0 to 100000.
qo::Result<int64_t> generations(const PyValue& t) {
    // The bound caps the callers' loops and guarantees that the conversion to int64_t fits.
    QO_CHECK(require_integer_between(t, 0, 100000, "t must be a whole number of generations, 0 to 100000"));
    return t.to_i64();
}

}  // namespace

PyResult bio_haploid_selection(PyValue p0, PyValue s, PyValue t) {
    QO_CHECK(check_fraction_one("p0", p0, true, true));
    QO_CHECK(check_finite_one("s", s));
    // With s above -1 and p between 0 and 1, the divisor 1 + s p in the loop stays positive.
    QO_TRY(bool viable, qo::lt(int_value(-1), s));
    QO_CHECK(require(viable, "s must be greater than -1 (fitness 1 + s must be positive)"));
    QO_TRY(const int64_t n, generations(t));
    PyValue p = p0;
    // One generation is p' = p (1 + s) / (1 + s p). With p = 0.5 and s = 1, p goes to 1 / 1.5 =
    // 0.667 and then to 0.8. Frequencies 0 and 1 stay put, and t = 0 returns p0 as given.
    for (int64_t g = 0; g < n; ++g) {
        QO_TRY(PyValue fitness, qo::add(int_value(1), s));
        QO_TRY(PyValue num, qo::mul(p, fitness));
        QO_TRY(PyValue sp, qo::mul(s, p));
        QO_TRY(PyValue den, qo::add(int_value(1), sp));
        QO_TRY(p, qo::truediv(num, den));
    }
    return make_result(PyValue::new_dict({{PyValue::new_str("p_t"), p}}));
}

PyResult bio_recessive_lethal(PyValue q0, PyValue t) {
    QO_CHECK(check_fraction_one("q0", q0, true, false));
    QO_TRY(const int64_t n, generations(t));
    PyValue q = q0;
    // Each step maps q to q / (1 + q), so 1/2 becomes 1/3, then 1/4: after t generations q0 / (1 +
    // t q0), apart from rounding. The divisor is at least 1 for any q >= 0.
    for (int64_t g = 0; g < n; ++g) {
        QO_TRY(PyValue den, qo::add(int_value(1), q));
        QO_TRY(q, qo::truediv(q, den));
    }
    return make_result(PyValue::new_dict({{PyValue::new_str("q_t"), q}}));
}

PyResult bio_heterozygote_advantage(PyValue w_AA, PyValue w_Aa, PyValue w_aa) {
    QO_CHECK(check_positive(PyValue::new_str("fitness"), PyValue::new_tuple({w_AA, w_Aa, w_aa})));
    // Both comparisons are strict. A tie with one homozygote would put the equilibrium at 0 or 1,
    // and a tie with both would make the denominator zero.
    QO_TRY(bool advantage, qo::lt(w_AA, w_Aa));
    if (advantage) {
        QO_TRY(advantage, qo::lt(w_aa, w_Aa));
    }
    QO_CHECK(require(advantage, "heterozygote advantage needs w_Aa greater than both homozygote fitnesses"));
    // p = (w_Aa - w_aa) / ((w_Aa - w_AA) + (w_Aa - w_aa)), the equilibrium frequency of A. Both
    // differences are positive after the check, so p lies between 0 and 1. Fitnesses 0.9, 1, 0.8
    // give 0.2 / 0.3 = 0.667.
    QO_TRY(PyValue num, qo::sub(w_Aa, w_aa));
    QO_TRY(PyValue den, qo::mul(int_value(2), w_Aa));
    QO_TRY(den, qo::sub(den, w_AA));
    QO_TRY(den, qo::sub(den, w_aa));
    QO_TRY(PyValue p_eq, qo::truediv(num, den));
    return make_result(PyValue::new_dict({{PyValue::new_str("p_eq"), p_eq}}));
}

}  // namespace orvane
