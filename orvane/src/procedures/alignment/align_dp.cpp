// align_dp's entry: the alignment mode, the work count of a call, and the
// choice between the machine and runtime paths.
#include "procedures/alignment/align_dp_paths.h"
#include "procedures/alignment/alignment_core.h"
#include "qo/py/compare.h"

#include <limits>

namespace orvane {

namespace detail {

AlignMode align_mode(const PyValue& mode) {
    if (qo::eq(mode, PyValue::new_str("global"))) return AlignMode::Global;
    if (qo::eq(mode, PyValue::new_str("local"))) return AlignMode::Local;
    return AlignMode::Semiglobal;
}

// Mirrors align_dp_runtime: the rows and columns counts (2 adds), one list
// repetition per matrix row, three steps per scored border cell, one i-1 per
// row, 14 steps per inner cell (15 when local floors it), and the comparisons
// of the semiglobal max over n + m + 2 border values.
uint64_t align_dp_work_steps(uint64_t n, uint64_t m, AlignMode mode) {
    uint64_t steps = 2 + 3 * (n + 1) + n;
    steps += n * m * (mode == AlignMode::Local ? 15 : 14);
    if (mode == AlignMode::Global) steps += 3 * (n + m);
    if (mode == AlignMode::Semiglobal) steps += n + m + 1;
    return steps;
}

}  // namespace detail

PyResult init_neg_inf() { return PyValue::from_f64(-std::numeric_limits<double>::infinity()); }

PyResult align_dp(const PyValue& seq1, const PyValue& seq2, const PyValue& scorer, const PyValue& open,
                  const PyValue& extend, const PyValue& mode) {
    if (auto fast = detail::align_dp_machine(seq1, seq2, scorer, open, extend, mode)) return std::move(*fast);
    return detail::align_dp_runtime(seq1, seq2, scorer, open, extend, mode);
}

}  // namespace orvane
