// Expected coalescence times of n gene copies from a diploid population of
// effective size Ne: the time to their most recent common ancestor and the
// total branch length of their genealogy, in generations.
#include "procedures/genetics/genetics_checks.h"
#include "orvane/procedures/genetics/genetics_procedures.h"
#include "procedures/genetics/harmonic_sum.h"
#include "qo/py/arith.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using namespace genetics;

PyResult bio_coalescent_times(PyValue n, PyValue Ne) {
    QO_CHECK(require_integer_between(n, 2, 100000, "n must be a whole number of sampled gene copies (2 to 100000)"));
    QO_CHECK(check_positive_one("Ne", Ne));
    QO_TRY(const int64_t copies, n.to_i64());
    QO_TRY(PyValue H, harmonic_fsum(copies - 1, false));
    const PyValue four = PyValue::from_i64(4);
    QO_TRY(PyValue four_Ne, qo::mul(four, Ne));
    QO_TRY(PyValue inv_n, qo::truediv(PyValue::from_i64(1), n));
    QO_TRY(PyValue share, qo::sub(PyValue::from_i64(1), inv_n));
    QO_TRY(PyValue t_mrca, qo::mul(four_Ne, share));
    QO_TRY(PyValue four_Ne_again, qo::mul(four, Ne));
    QO_TRY(PyValue total_length, qo::mul(four_Ne_again, H));
    return make_result(PyValue::new_dict({{PyValue::new_str("t_mrca"), t_mrca},
                                          {PyValue::new_str("total_length"), total_length}}));
}

}  // namespace orvane
