// Nucleotide diversity, Watterson's theta and Tajima's D of a sample of
// aligned DNA sequences.
#include "procedures/genetics/aligned_dna.h"
#include "procedures/genetics/genetics_checks.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "procedures/genetics/harmonic_sum.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/math_module.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using namespace genetics;
using qo::PyError;

namespace {

// Signed, because callers subtract 1 from it for the harmonic sums.
int64_t sample_size(const AlignedSample& sample) { return static_cast<int64_t>(sample.count); }

PyValue sample_length(const AlignedSample& sample) { return int_value(static_cast<int64_t>(sample.length)); }

}  // namespace

PyResult bio_nucleotide_diversity(PyValue seqs) {
    QO_TRY(const AlignedSample sample, check_aligned_dna(seqs, 2));
    QO_TRY(PyValue k, pairwise_differences(sample));
    // Divided from k before k is converted, so pi does not inherit the rounding of k_float.
    QO_TRY(PyValue per_site, qo::truediv(k, sample_length(sample)));
    QO_TRY(PyValue k_float, qo::builtin_float(k));
    QO_TRY(PyValue pi, qo::builtin_float(per_site));
    return PyValue::new_dict({{PyValue::new_str("k"), k_float}, {PyValue::new_str("pi"), pi}});
}

PyResult bio_watterson_theta(PyValue seqs, PyValue harmonic_to_n) {
    // The option is only checked here and not read again; the harmonic sum below runs to n - 1 in
    // every accepted call.
    QO_CHECK(require_option(harmonic_to_n, false, "harmonic_to_n"));
    QO_TRY(const AlignedSample sample, check_aligned_dna(seqs, 2));
    const int64_t n = sample_size(sample);
    QO_TRY(PyValue S, segregating_sites(sample));
    QO_TRY(PyValue a, harmonic_fsum(n - 1, false));
    // For n = 4 the divisor is 1 + 1/2 + 1/3 = 1.833, so S = 11 gives theta = 6, and over 100
    // sites theta_site = 0.06. A sample without segregating sites gives 0 for both.
    QO_TRY(PyValue theta, qo::truediv(S, a));
    QO_TRY(PyValue theta_site, qo::truediv(theta, sample_length(sample)));
    return make_result(PyValue::new_dict({{PyValue::new_str("S"), S},
                                          {PyValue::new_str("theta"), theta},
                                          {PyValue::new_str("theta_site"), theta_site}}));
}

// Tajima's constants in the order of their definitions; every Int step is
// exact and every true division of two Ints is the double nearest the exact
// quotient.
PyResult bio_tajima_d(PyValue seqs, PyValue sqrt_denominator) {
    QO_CHECK(require_option(sqrt_denominator, true, "sqrt_denominator"));
    // With 2 or 3 sequences c1 and c2 below are both exactly zero in theory, so the variance would
    // vanish and D would divide by zero or by rounding noise.
    QO_TRY(const AlignedSample sample, check_aligned_dna(seqs, 4));
    const PyValue n = int_value(sample_size(sample));
    QO_TRY(PyValue S, segregating_sites(sample));
    // S = 0 would make both the numerator and the variance zero.
    QO_TRY(bool segregating, qo::le(int_value(1), S));
    QO_CHECK(require(segregating, "Tajima's D needs at least one segregating site"));
    QO_TRY(PyValue k_exact, pairwise_differences(sample));
    QO_TRY(PyValue k, qo::builtin_float(k_exact));
    // a1 sums 1/i and a2 sums 1/i^2 for i from 1 to n - 1. For n = 4 they are 1.8333 and 1.3611;
    // the worked numbers below continue this case.
    QO_TRY(PyValue a1, harmonic_fsum(n.as_int() - 1, false));
    QO_TRY(PyValue a2, harmonic_fsum(n.as_int() - 1, true));

    // b1 = (n + 1) / (3 (n - 1)) = 5/9, and b2 = 2 (n^2 + n + 3) / (9 n (n - 1)) = 46/108.
    // Numerators and denominators stay Ints until the single division, so each constant is rounded
    // once.
    QO_TRY(PyValue n_plus_1, qo::add(n, int_value(1)));
    QO_TRY(PyValue n_minus_1, qo::sub(n, int_value(1)));
    QO_TRY(PyValue three_n_minus_1, qo::mul(int_value(3), n_minus_1));
    QO_TRY(PyValue b1, qo::truediv(n_plus_1, three_n_minus_1));
    QO_TRY(PyValue n_squared, qo::mul(n, n));
    QO_TRY(PyValue b2_num, qo::add(n_squared, n));
    QO_TRY(b2_num, qo::add(b2_num, int_value(3)));
    QO_TRY(b2_num, qo::mul(int_value(2), b2_num));
    QO_TRY(PyValue b2_den, qo::mul(int_value(9), n));
    QO_TRY(b2_den, qo::mul(b2_den, n_minus_1));
    QO_TRY(PyValue b2, qo::truediv(b2_num, b2_den));

    // c1 = b1 - 1/a1 = 0.5556 - 0.5455 = 0.0101. The two terms nearly cancel, so rounding in a1
    // shows up strongly here.
    QO_TRY(PyValue inv_a1, qo::truediv(int_value(1), a1));
    QO_TRY(PyValue c1, qo::sub(b1, inv_a1));
    QO_TRY(PyValue n_plus_2, qo::add(n, int_value(2)));
    QO_TRY(PyValue a1_n, qo::mul(a1, n));
    // c2 = b2 - (n + 2) / (a1 n) + a2 / a1^2 = 0.4259 - 0.8182 + 0.4050 = 0.0127. c2_left first
    // holds the quotient, then b2 minus it.
    QO_TRY(PyValue c2_left, qo::truediv(n_plus_2, a1_n));
    QO_TRY(c2_left, qo::sub(b2, c2_left));
    QO_TRY(PyValue a1_squared, qo::mul(a1, a1));
    QO_TRY(PyValue c2_right, qo::truediv(a2, a1_squared));
    QO_TRY(PyValue c2, qo::add(c2_left, c2_right));

    // e1 = c1 / a1 = 0.00551 and e2 = c2 / (a1^2 + a2) = 0.00269.
    QO_TRY(PyValue e1, qo::truediv(c1, a1));
    QO_TRY(PyValue a1_squared_again, qo::mul(a1, a1));
    QO_TRY(PyValue e2_den, qo::add(a1_squared_again, a2));
    QO_TRY(PyValue e2, qo::truediv(c2, e2_den));

    // The variance estimate is e1 S + e2 S (S - 1). With one segregating site the second term
    // drops out and v = e1.
    QO_TRY(PyValue v_left, qo::mul(e1, S));
    QO_TRY(PyValue v_right, qo::mul(e2, S));
    QO_TRY(PyValue s_minus_1, qo::sub(S, int_value(1)));
    QO_TRY(v_right, qo::mul(v_right, s_minus_1));
    QO_TRY(PyValue v, qo::add(v_left, v_right));

    QO_TRY(PyValue theta, qo::truediv(S, a1));
    // D is positive when k exceeds S / a1. For one site split two against two, 4 of the 6 pairs
    // differ, so k = 0.6667, theta = 0.5455 and D = 0.1212 / sqrt(0.00551) = 1.633.
    QO_TRY(PyValue numerator, qo::sub(k, theta));
    QO_TRY(PyValue root, qo::math_call("sqrt", v));
    QO_TRY(PyValue D, qo::truediv(numerator, root));
    return make_result(PyValue::new_dict({{PyValue::new_str("D"), D}, {PyValue::new_str("k"), k}}));
}

}  // namespace orvane
