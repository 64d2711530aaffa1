// Hardy-Weinberg tests of one biallelic locus from its genotype counts: the
// chi-square goodness of fit, and the exact test on the conditional
// distribution of heterozygote counts.
#include <array>
#include <string>
#include <vector>

#include "procedures/genetics/genetics_checks.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/math_module.h"
#include "qo/py/power.h"
#include "qo/py/work_limit.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using namespace genetics;

namespace {

// Each count must be an integer of at least 0; the first that is not is named.
PyResult check_genotype_counts(const PyValue& n_AA, const PyValue& n_Aa, const PyValue& n_aa) {
    const std::array<std::pair<std::string_view, const PyValue*>, 3> counts{
        {{"n_AA", &n_AA}, {"n_Aa", &n_Aa}, {"n_aa", &n_aa}}};
    for (const auto& [name, value] : counts) QO_CHECK(require_count(*value, joined({name, " must be a whole number >= 0"})));
    return PyValue::none();
}

PyResult sum3(const PyValue& a, const PyValue& b, const PyValue& c) {
    QO_TRY(PyValue ab, qo::add(a, b));
    return qo::add(ab, c);
}

// The conditional distribution of the heterozygote count h given n_A copies
// of allele A among N individuals, as whole weights over one denominator:
// P(h) = weight[h] / total with weight = N! / (d_A! h! d_B!) * 2^h and
// total = C(2N, n_A). Neighbouring weights differ by the exact factor
// 4 d_A d_B / ((h + 1)(h + 2)), so each costs one product and one exact
// division instead of four factorials and a reduction of 2,600-digit
// numbers; the values are the same integers.
struct HetDistribution {
    int64_t first_h;            // n_A mod 2; h runs in steps of 2
    std::vector<mpz_class> weight;
    mpz_class total;
};

qo::Result<HetDistribution> hw_exact_distribution(int64_t n_A, int64_t N) {
    const int64_t n_B = 2 * N - n_A;
    HetDistribution d;
    d.first_h = n_A % 2;
    mpz_bin_uiui(d.total.get_mpz_t(), static_cast<unsigned long>(2 * N), static_cast<unsigned long>(n_A));
    int64_t d_A = (n_A - d.first_h) / 2;
    int64_t d_B = (n_B - d.first_h) / 2;
    mpz_class fa, fh, fb, w;
    mpz_fac_ui(w.get_mpz_t(), static_cast<unsigned long>(N));
    mpz_fac_ui(fa.get_mpz_t(), static_cast<unsigned long>(d_A));
    mpz_fac_ui(fh.get_mpz_t(), static_cast<unsigned long>(d.first_h));
    mpz_fac_ui(fb.get_mpz_t(), static_cast<unsigned long>(d_B));
    w /= fa * fh * fb;
    w <<= static_cast<mp_bitcnt_t>(d.first_h);
    for (int64_t h = d.first_h; h <= std::min(n_A, n_B); h += 2) {
        QO_CHECK(qo::count_work_step());
        d.weight.push_back(w);
        w *= 4 * static_cast<unsigned long>(d_A) * static_cast<unsigned long>(d_B);
        mpz_divexact_ui(w.get_mpz_t(), w.get_mpz_t(), static_cast<unsigned long>((h + 1) * (h + 2)));
        --d_A;
        --d_B;
    }
    return d;
}

}  // namespace

PyResult bio_hardy_weinberg_test(PyValue n_AA, PyValue n_Aa, PyValue n_aa) {
    QO_CHECK(check_genotype_counts(n_AA, n_Aa, n_aa));
    QO_TRY(PyValue N, sum3(n_AA, n_Aa, n_aa));
    QO_TRY(bool someone, qo::le(int_value(1), N));
    QO_CHECK(require(someone, "at least one individual is needed"));
    QO_TRY(PyValue two_AA, qo::mul(int_value(2), n_AA));
    QO_TRY(PyValue copies_A, qo::add(two_AA, n_Aa));
    QO_TRY(PyValue two_N, qo::mul(int_value(2), N));
    QO_TRY(PyValue p, fraction_of(copies_A, two_N));
    QO_TRY(bool above_0, qo::lt(int_value(0), p));
    bool polymorphic = above_0;
    if (polymorphic) {
        QO_TRY(polymorphic, qo::lt(p, int_value(1)));
    }
    QO_CHECK(require(polymorphic, "both alleles must be present (otherwise the expected counts are zero)"));

    QO_TRY(PyValue q, qo::sub(int_value(1), p));
    QO_TRY(PyValue E_AA, qo::mul(N, p));
    QO_TRY(E_AA, qo::mul(E_AA, p));
    QO_TRY(PyValue E_Aa, qo::mul(two_N, p));
    QO_TRY(E_Aa, qo::mul(E_Aa, q));
    QO_TRY(PyValue E_aa, qo::mul(N, q));
    QO_TRY(E_aa, qo::mul(E_aa, q));

    PyValue chi2 = int_value(0);
    const std::array<std::pair<const PyValue*, const PyValue*>, 3> classes{
        {{&n_AA, &E_AA}, {&n_Aa, &E_Aa}, {&n_aa, &E_aa}}};
    for (const auto& [observed, expected] : classes) {
        QO_TRY(PyValue diff, qo::sub(*observed, *expected));
        QO_TRY(PyValue square, qo::pow(diff, int_value(2)));
        QO_TRY(PyValue term, qo::truediv(square, *expected));
        QO_TRY(chi2, qo::add(chi2, term));
    }
    QO_TRY(PyValue chi2_float, qo::builtin_float(chi2));
    QO_TRY(PyValue half_chi2, qo::truediv(chi2_float, int_value(2)));
    QO_TRY(PyValue root, qo::math_call("sqrt", half_chi2));
    QO_TRY(PyValue p_value, qo::math_call("erfc", root));

    QO_TRY(PyValue Ho, fraction_of(n_Aa, N));
    QO_TRY(PyValue He, qo::mul(int_value(2), p));
    QO_TRY(He, qo::mul(He, q));
    QO_TRY(PyValue ratio, qo::truediv(Ho, He));
    QO_TRY(PyValue F, qo::sub(int_value(1), ratio));

    std::vector<std::pair<PyValue, PyValue>> entries;
    const std::array<std::pair<const char*, const PyValue*>, 10> outputs{{{"p", &p},
                                                                          {"q", &q},
                                                                          {"exp_AA", &E_AA},
                                                                          {"exp_Aa", &E_Aa},
                                                                          {"exp_aa", &E_aa},
                                                                          {"chi2", &chi2},
                                                                          {"p_value", &p_value},
                                                                          {"Ho", &Ho},
                                                                          {"He", &He},
                                                                          {"F", &F}}};
    for (const auto& [key, value] : outputs) {
        QO_TRY(PyValue as_float, qo::builtin_float(*value));
        push_entry(entries, PyValue::new_str(key), std::move(as_float));
    }
    return make_result(PyValue::new_dict(std::move(entries)));
}

PyResult bio_hardy_weinberg_exact_test(PyValue n_AA, PyValue n_Aa, PyValue n_aa) {
    QO_CHECK(check_genotype_counts(n_AA, n_Aa, n_aa));
    QO_TRY(PyValue N, sum3(n_AA, n_Aa, n_aa));
    QO_TRY(bool in_range, qo::le(int_value(1), N));
    if (in_range) {
        QO_TRY(in_range, qo::le(N, int_value(1000)));
    }
    QO_CHECK(require(in_range, "between 1 and 1000 individuals"));
    QO_TRY(PyValue two_AA, qo::mul(int_value(2), n_AA));
    QO_TRY(PyValue n_A, qo::add(two_AA, n_Aa));
    QO_TRY(PyValue two_N, qo::mul(int_value(2), N));
    QO_TRY(bool both, qo::lt(int_value(0), n_A));
    if (both) {
        QO_TRY(both, qo::lt(n_A, two_N));
    }
    QO_CHECK(require(both, "both alleles must be present"));

    // Every count is now an integer of at most 2000.
    QO_TRY(const int64_t copies_A, n_A.to_i64());
    QO_TRY(const int64_t individuals, N.to_i64());
    QO_TRY(const int64_t observed, n_Aa.to_i64());
    QO_TRY(const HetDistribution d, hw_exact_distribution(copies_A, individuals));
    const mpz_class& w_obs = d.weight[static_cast<size_t>((observed - d.first_h) / 2)];
    // P(h) <= P(observed) compares the weights: the denominator is shared.
    mpz_class not_more_probable = 0;
    for (const mpz_class& w : d.weight) {
        QO_CHECK(qo::count_work_step());
        if (w <= w_obs) not_more_probable += w;
    }
    QO_TRY(PyValue p_value, qo::builtin_float(PyValue::from_ratio(qo::BigRational::from_big(not_more_probable, d.total))));
    QO_TRY(PyValue p_observed, qo::builtin_float(PyValue::from_ratio(qo::BigRational::from_big(w_obs, d.total))));
    return PyValue::new_dict({{PyValue::new_str("p_value"), p_value}, {PyValue::new_str("p_observed"), p_observed}});
}

}  // namespace orvane
