// Rarefied species richness: the expected number of species in a subsample
// of n individuals drawn without replacement,
//   E = sum over species of 1 - C(N - N_i, n) / C(N, n),
// exact, rounded to a double once.
//
// Evaluated as (S C(N, n) - sum C(N - N_i, n)) / C(N, n): the same rational
// as the sum of the per-species fractions. The binomials C(a, n) for the
// species' values a = N - N_i are walked from the largest a down, each from
// the previous one by C(a - d, n) = C(a, n) (a - n)_d / (a)_d (falling
// factorials), so a large sample costs one big binomial and a few cheap
// exact steps instead of one big binomial per species.
#include <algorithm>
#include <functional>
#include <vector>

#include <gmpxx.h>

#include "orvane/procedures/ecology/ecology_procedures.h"
#include "procedures/ecology/ecology_values.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/work_limit.h"
#include "runner/argument_checks.h"
#include "runner/work_steps.h"

namespace orvane {

using namespace ecology;

namespace {

constexpr int64_t kMaxIndividuals = 100000;

// (x)_d = x (x - 1) ... (x - d + 1), for x >= d >= 1.
mpz_class falling(uint64_t x, uint64_t d) {
    return qo::range_product(static_cast<int64_t>(x - d + 1), static_cast<int64_t>(x));
}

// The sum over the species of C(N - N_i, n); terms with N - N_i < n are 0.
mpz_class sum_of_misses(std::vector<uint64_t> sizes, uint64_t total, uint64_t n, const mpz_class& all_ways) {
    std::sort(sizes.begin(), sizes.end());  // smallest count first: largest N - N_i first
    mpz_class misses = 0;
    mpz_class ways = all_ways;  // C(a, n), starting at a = N
    uint64_t a = total;
    for (uint64_t size : sizes) {
        const uint64_t target = total - size;
        if (target < n) break;  // every later species is larger still
        if (target < a) {
            const uint64_t d = a - target;
            ways *= falling(a - n, d);
            mpz_divexact(ways.get_mpz_t(), ways.get_mpz_t(), falling(a, d).get_mpz_t());
            a = target;
        }
        misses += ways;
    }
    return misses;
}

}  // namespace

PyResult bio_rarefaction(PyValue counts, PyValue n, PyValue /*with_replacement*/) {
    QO_TRY(PyValue kept, check_counts(counts, PyValue::new_str("counts")));
    QO_TRY(PyValue total, total_of(kept));
    bool valid_n = is_integer_value(n);
    if (valid_n) {
        QO_TRY(valid_n, qo::le(PyValue::from_i64(1), n));
    }
    if (valid_n) {
        QO_TRY(valid_n, qo::le(n, total));
    }
    QO_CHECK(require(valid_n, "n must be a whole number from 1 to the number of individuals"));
    QO_TRY(bool too_many, qo::lt(PyValue::from_i64(kMaxIndividuals), total));
    QO_CHECK(require(!too_many, "at most 100000 individuals"));

    // Per species the runtime would subtract N - N_i, subtract the fraction
    // from 1 and add the term to the sum: three counted steps.
    const qo::ValueVec& items = list_items(kept);
    QO_CHECK(count_work_steps(3 * items.size()));

    // From here N <= 100000 and 1 <= n <= N, every count an Int.
    std::vector<uint64_t> sizes;
    for (const PyValue& c : items) sizes.push_back(static_cast<uint64_t>(c.as_int()));
    const auto big_n = static_cast<uint64_t>(total.as_int());
    const auto small_n = static_cast<uint64_t>(n.is(qo::Kind::Bool) ? 1 : n.as_int());
    mpz_class all_ways;
    mpz_bin_uiui(all_ways.get_mpz_t(), big_n, small_n);
    const mpz_class misses = sum_of_misses(sizes, big_n, small_n, all_ways);
    const mpz_class seen = mpz_class(static_cast<unsigned long>(sizes.size())) * all_ways - misses;
    const PyValue expected = PyValue::from_ratio(qo::BigRational::from_big(seen, all_ways));
    QO_TRY(PyValue expected_float, qo::builtin_float(expected));
    return dict_of({{"expected_species", expected_float}});
}

}  // namespace orvane
