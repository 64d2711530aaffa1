// The two computations behind align_dp. The runtime path works on values
// with the runtime's operations and defines the results, their kinds, the
// errors and the work count. The machine path computes the same cells on
// doubles when every score is a Float; it answers only when it can give
// exactly what the runtime path would, including the work count.
#pragma once

#include <cstdint>
#include <optional>

#include "qo/py/value.h"

namespace orvane::detail {

using qo::PyResult;
using qo::PyValue;

enum class AlignMode { Global, Local, Semiglobal };

// "global" and "local" by equality; every other value reads as semiglobal.
AlignMode align_mode(const PyValue& mode);

// Work steps of one align_dp call of n by m letters.
uint64_t align_dp_work_steps(uint64_t n, uint64_t m, AlignMode mode);

PyResult align_dp_runtime(const PyValue& seq1, const PyValue& seq2, const PyValue& scorer, const PyValue& open,
                          const PyValue& extend, const PyValue& mode);

// nullopt when the machine path cannot stand in for the runtime path: a
// score that is not a Float, an unknown scorer, a pair the scorer would
// refuse, a non-ASCII text, or a work limit that the call would reach.
std::optional<PyResult> align_dp_machine(const PyValue& seq1, const PyValue& seq2, const PyValue& scorer,
                                         const PyValue& open, const PyValue& extend, const PyValue& mode);

}  // namespace orvane::detail
