// The fixation index FST of a biallelic locus from the allele frequency in
// equally weighted subpopulations.
#include <vector>

#include "procedures/genetics/genetics_checks.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using namespace genetics;
using qo::Kind;

// Computes FST as (HT - HS) / HT, the part of the pooled expected heterozygosity that is missing
// within the subpopulations. The list and its entries are checked first, then the unweighted mean
// frequency gives HT, and the mean of 2x(1 - x) over the entries gives HS. For frequencies 0.2 and
// 0.8 the mean is 0.5, so HT is 0.5, HS is 0.32 and FST is 0.36.
PyResult bio_fst(PyValue p) {
    bool ok = p.is(Kind::List);
    // The length is read only after the kind test, because list() applies to a List alone.
    if (ok) {
        QO_TRY(ok, qo::le(PyValue::from_i64(2), PyValue::from_i64(static_cast<int64_t>(p.list().items.size()))));
    }
    QO_CHECK(require(ok, "give the allele frequency in at least 2 subpopulations"));
    const std::vector<PyValue> entries = p.list().items;
    for (const PyValue& x : entries) QO_CHECK(check_fraction_one("p", x, false, false));
    const PyValue count = PyValue::from_i64(static_cast<int64_t>(entries.size()));

    QO_TRY(PyValue total, qo::builtin_sum(p));
    QO_TRY(PyValue pbar, qo::truediv(total, count));
    // A mean of 0 or 1 would make HT zero, and the final division is by HT; single entries of 0 or
    // 1 do no harm while the mean stays between them.
    QO_TRY(bool polymorphic, qo::lt(PyValue::from_i64(0), pbar));
    if (polymorphic) {
        QO_TRY(polymorphic, qo::lt(pbar, PyValue::from_i64(1)));
    }
    QO_CHECK(require(polymorphic, "the allele must be polymorphic overall (0 < mean p < 1)"));

    std::vector<PyValue> within;
    within.reserve(entries.size());
    for (const PyValue& x : entries) {
        QO_TRY(PyValue two_x, qo::mul(PyValue::from_i64(2), x));
        QO_TRY(PyValue rest, qo::sub(PyValue::from_i64(1), x));
        QO_TRY(PyValue h, qo::mul(two_x, rest));
        within.push_back(std::move(h));
    }
    QO_TRY(PyValue within_total, qo::builtin_sum(PyValue::new_list(std::move(within))));
    QO_TRY(PyValue HS, qo::truediv(within_total, count));
    QO_TRY(PyValue two_pbar, qo::mul(PyValue::from_i64(2), pbar));
    QO_TRY(PyValue rest, qo::sub(PyValue::from_i64(1), pbar));
    QO_TRY(PyValue HT, qo::mul(two_pbar, rest));
    QO_TRY(PyValue diff, qo::sub(HT, HS));
    QO_TRY(PyValue FST, qo::truediv(diff, HT));
    return make_result(PyValue::new_dict(
        {{PyValue::new_str("HS"), HS}, {PyValue::new_str("HT"), HT}, {PyValue::new_str("FST"), FST}}));
}

}  // namespace orvane
