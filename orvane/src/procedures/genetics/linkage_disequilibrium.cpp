// Linkage disequilibrium between two biallelic loci from phased haplotype
// counts: D, Lewontin's D' and r^2, exact until the final conversion.
#include <array>

#include "procedures/genetics/genetics_checks.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "runner/argument_checks.h"

namespace orvane {

using namespace genetics;

namespace {

// 0 < x < 1, the upper test made only when the lower holds.
qo::Result<bool> strictly_between_0_and_1(const PyValue& x) {
    // QO_TRY assigns to ok only when the comparison succeeds; an error leaves the function at once
    // instead of counting as false.
    QO_TRY(bool ok, qo::lt(int_value(0), x));
    if (ok) {
        QO_TRY(ok, qo::lt(x, int_value(1)));
    }
    return ok;
}

// The false flag picks the minimum. Both operands are exact, so the chosen bound carries no
// rounding into Dmax.
PyResult min2(const PyValue& a, const PyValue& b) {
    const std::array<PyValue, 2> args{a, b};
    return qo::builtin_minmax(args, false);
}

}  // namespace

PyResult bio_linkage_disequilibrium(PyValue n_AB, PyValue n_Ab, PyValue n_aB, PyValue n_ab) {
    for (const PyValue* count : {&n_AB, &n_Ab, &n_aB, &n_ab})
        QO_CHECK(require_count(*count, "haplotype counts must be whole numbers >= 0"));
    PyValue n = int_value(0);
    for (const PyValue* count : {&n_AB, &n_Ab, &n_aB, &n_ab}) {
        QO_TRY(n, qo::add(n, *count));
    }
    // With n at least 1, the divisions by n below cannot meet a zero denominator.
    QO_TRY(bool any, qo::le(int_value(1), n));
    QO_CHECK(require(any, "at least one haplotype is needed"));
    // The margins of the 2 x 2 table. For counts 40, 10, 20, 30 (n = 100), A is seen 50 times and
    // B 60 times, so pA = 1/2 and pB = 3/5.
    QO_TRY(PyValue count_A, qo::add(n_AB, n_Ab));
    QO_TRY(PyValue count_B, qo::add(n_AB, n_aB));
    QO_TRY(PyValue pA, fraction_of(count_A, n));
    QO_TRY(PyValue pB, fraction_of(count_B, n));
    // A fixed or absent allele makes one of p and q zero, and with it Dmax and the denominator of
    // r^2. This check has to stay ahead of both divisions.
    QO_TRY(bool polymorphic, strictly_between_0_and_1(pA));
    if (polymorphic) {
        QO_TRY(polymorphic, strictly_between_0_and_1(pB));
    }
    QO_CHECK(require(polymorphic, "both loci must be polymorphic"));

    QO_TRY(PyValue pAB, fraction_of(n_AB, n));
    QO_TRY(PyValue pApB, qo::mul(pA, pB));
    // Continuing the example, D = 2/5 - 3/10 = 1/10.
    QO_TRY(PyValue D, qo::sub(pAB, pApB));
    QO_TRY(PyValue qA, qo::sub(int_value(1), pA));
    QO_TRY(PyValue qB, qo::sub(int_value(1), pB));
    QO_TRY(bool positive, qo::lt(int_value(0), D));
    PyValue Dmax;
    // Dmax is the furthest D can go in its own direction before some haplotype frequency turns
    // negative: Ab or aB for positive D, AB or ab otherwise. In the example it is min(1/5, 3/10) =
    // 1/5, so D' = 1/2. Dmax is positive in both branches, so D' keeps the sign of D.
    if (positive) {
        QO_TRY(PyValue first, qo::mul(pA, qB));
        QO_TRY(PyValue second, qo::mul(qA, pB));
        QO_TRY(Dmax, min2(first, second));
    } else {
        QO_TRY(PyValue first, qo::mul(pA, pB));
        QO_TRY(PyValue second, qo::mul(qA, qB));
        QO_TRY(Dmax, min2(first, second));
    }

    QO_TRY(PyValue D_float, qo::builtin_float(D));
    PyValue D_prime = PyValue::from_f64(0.0);
    if (!qo::eq(D, int_value(0))) {
        QO_TRY(PyValue ratio, qo::truediv(D, Dmax));
        QO_TRY(D_prime, qo::builtin_float(ratio));
    }
    // The denominator is pA qA pB qB, 3/50 in the example, giving r^2 = (1/100) / (3/50) = 1/6.
    // Only that quotient is rounded to a float.
    QO_TRY(PyValue D_squared, qo::mul(D, D));
    QO_TRY(PyValue den, qo::mul(pA, qA));
    QO_TRY(den, qo::mul(den, pB));
    QO_TRY(den, qo::mul(den, qB));
    QO_TRY(PyValue r2_exact, qo::truediv(D_squared, den));
    QO_TRY(PyValue r2, qo::builtin_float(r2_exact));
    return PyValue::new_dict({{PyValue::new_str("D"), D_float},
                              {PyValue::new_str("D_prime"), D_prime},
                              {PyValue::new_str("r2"), r2}});
}

}  // namespace orvane
