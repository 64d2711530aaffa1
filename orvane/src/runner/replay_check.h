// The replay check, one routine for every capability: it classifies the
// procedure's first result, turns a result dict into the outputs list, runs
// the procedure a second time on freshly made arguments and measures the
// residual, the largest replay_distance between the two runs.
//
//   Value error             -> Refused with its message (no replay)
//   other error, non-Dict   -> NoResult
//   Dict                    -> Solved(outputs of the first run, residual)
//
// The residual is 0.0 for a faithful replay, a relative difference when
// numbers drifted, +inf when the replay failed or disagreed, NaN when the
// comparison itself stopped (the work limit among others). An output holding
// a number that is not finite (+inf, -inf, NaN) never counts as checked: its
// residual is at least +inf. The engine withholds any answer whose residual
// is not at most 1e-9. With QO_DEBUG set, diagnostics go to standard error.
#pragma once

#include "qo/pack/procedure_runner.h"
#include "qo/py/value.h"
#include "orvane/runner/capability_row.h"

namespace orvane {

// first: the first run's result, taken over. inputs: the same map the first
// run's arguments came from.
qo::NativeOutcome replay_check(const CapabilityRow& row, qo::PyResult first, const qo::NativeArguments& inputs);

}  // namespace orvane
