// The size and parameter checks an alignment runs before its dynamic
// programme.
#include "procedures/alignment/alignment_core.h"
#include "qo/py/arith.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "runner/argument_checks.h"

namespace orvane {

PyResult check_alignment_size(const PyValue& seq1, const PyValue& seq2, const PyValue& params) {
    QO_TRY(const PyValue n, qo::len(seq1));
    QO_TRY(const PyValue m, qo::len(seq2));
    QO_TRY(const PyValue product, qo::mul(n, m));
    QO_TRY(const bool small, qo::le(product, PyValue::from_i64(1000000)));
    QO_CHECK(require(small, "sequences too long (length product at most 1 000 000)"));
    if (!params.is(qo::Kind::Dict)) return std::unexpected(qo::PyError::type("a dict is required"));
    // A copy of the pairs, so no read of the Dict is held across the checks.
    const auto entries = params.dict().entries;
    for (const auto& [name, value] : entries)
        QO_CHECK(check_finite(name, PyValue::new_tuple({value})));
    return PyValue::none();
}

}  // namespace orvane
