// Genetic drift and effective size: heterozygosity lost by drift, the
// effective size of a population with unequal sex ratio, and of one whose
// size fluctuates from generation to generation.
#include <vector>

#include "procedures/genetics/genetics_checks.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/power.h"
#include "qo/py/work_limit.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using namespace genetics;
using qo::Kind;

namespace {

// The sum of the reciprocals 1/N_j as one fraction (unreduced). The sum is
// exact, so its order is free: it is formed over the product of the sizes,
// split in halves recursively, which keeps every intermediate number near
// the size of its inputs instead of growing a common denominator one size
// at a time (200 sizes of 1024 bits cost milliseconds, not seconds).
struct Ratio {
    mpz_class num;
    mpz_class den;
};

Ratio reciprocal_sum(const std::vector<mpz_class>& sizes, size_t lo, size_t hi) {
    if (hi - lo == 1) return {1, sizes[lo]};
    const size_t mid = lo + (hi - lo) / 2;
    Ratio a = reciprocal_sum(sizes, lo, mid);
    Ratio b = reciprocal_sum(sizes, mid, hi);
    return {a.num * b.den + b.num * a.den, a.den * b.den};
}

}  // namespace

PyResult bio_drift_heterozygosity(PyValue N, PyValue i, PyValue t) {
    QO_CHECK(require_integer_between(N, 1, 100000, "N must be a whole number of diploid individuals (1 to 100000)"));
    QO_TRY(PyValue two_N, qo::mul(int_value(2), N));
    bool copies_ok = is_integer(i);
    if (copies_ok) {
        QO_TRY(copies_ok, qo::lt(int_value(0), i));
    }
    if (copies_ok) {
        QO_TRY(copies_ok, qo::lt(i, two_N));
    }
    QO_CHECK(require(copies_ok, "i must be a whole number of copies between 1 and 2N - 1"));
    QO_CHECK(require_integer_between(t, 0, 100000, "t must be a whole number of generations"));

    QO_TRY(PyValue p, fraction_of(i, two_N));
    QO_TRY(PyValue two_p, qo::mul(int_value(2), p));
    QO_TRY(PyValue q, qo::sub(int_value(1), p));
    QO_TRY(PyValue H0_exact, qo::mul(two_p, q));
    QO_TRY(PyValue H0, qo::builtin_float(H0_exact));
    QO_TRY(PyValue loss, qo::truediv(int_value(1), two_N));
    QO_TRY(PyValue kept, qo::sub(int_value(1), loss));
    QO_TRY(PyValue retained, qo::pow(kept, t));
    QO_TRY(PyValue H_t, qo::mul(H0, retained));
    return make_result(PyValue::new_dict({{PyValue::new_str("H0"), H0},
                                          {PyValue::new_str("H_t"), H_t},
                                          {PyValue::new_str("retained"), retained}}));
}

PyResult bio_ne_sex_ratio(PyValue N_m, PyValue N_f) {
    bool ok = is_integer(N_m) && is_integer(N_f);
    if (ok) {
        QO_TRY(ok, qo::le(int_value(1), N_m));
    }
    if (ok) {
        QO_TRY(ok, qo::le(int_value(1), N_f));
    }
    QO_CHECK(require(ok, "N_m and N_f must be whole numbers of breeding males and females (at least 1)"));
    QO_TRY(PyValue four_m, qo::mul(int_value(4), N_m));
    QO_TRY(PyValue num, qo::mul(four_m, N_f));
    QO_TRY(PyValue census, qo::add(N_m, N_f));
    QO_TRY(PyValue Ne, fraction_of(num, census));
    QO_TRY(PyValue census_again, qo::add(N_m, N_f));
    QO_TRY(PyValue ratio, qo::truediv(Ne, census_again));
    QO_TRY(PyValue Ne_float, qo::builtin_float(Ne));
    QO_TRY(PyValue ratio_float, qo::builtin_float(ratio));
    return PyValue::new_dict({{PyValue::new_str("Ne"), Ne_float}, {PyValue::new_str("Ne_over_N"), ratio_float}});
}

PyResult bio_ne_fluctuating_size(PyValue sizes) {
    bool ok = sizes.is(Kind::List);
    if (ok) {
        QO_TRY(ok, qo::le(int_value(2), int_value(static_cast<int64_t>(sizes.list().items.size()))));
    }
    QO_CHECK(require(ok, "give the sizes of at least 2 generations"));
    const std::vector<PyValue> entries = sizes.list().items;
    std::vector<PyValue> whole;
    std::vector<mpz_class> exact;
    const PyValue name = PyValue::new_str("sizes");
    for (const PyValue& entry : entries) {
        QO_TRY(PyValue n, check_whole_number(name, entry, int_value(1)));
        QO_CHECK(qo::count_work_step());  // the reciprocal's share of the exact sum
        exact.push_back(*qo::value_to_bigint(n));
        whole.push_back(std::move(n));
    }
    const Ratio S = reciprocal_sum(exact, 0, exact.size());
    const PyValue k = int_value(static_cast<int64_t>(whole.size()));
    QO_TRY(PyValue Ne, qo::truediv(k, PyValue::from_ratio(qo::BigRational::from_big(S.num, S.den))));

    PyValue retained = PyValue::from_f64(1.0);
    for (const PyValue& n : whole) {
        QO_TRY(PyValue two_n, qo::mul(int_value(2), n));
        QO_TRY(PyValue loss, qo::truediv(int_value(1), two_n));
        QO_TRY(PyValue kept, qo::sub(int_value(1), loss));
        QO_TRY(retained, qo::mul(retained, kept));
    }
    QO_TRY(PyValue Ne_float, qo::builtin_float(Ne));
    return make_result(PyValue::new_dict({{PyValue::new_str("Ne"), Ne_float}, {PyValue::new_str("retained"), retained}}));
}

}  // namespace orvane
