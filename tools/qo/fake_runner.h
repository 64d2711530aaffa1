// A stand-in for a model's procedure runner, so that the solve entry can be
// driven end to end without a model. It answers every capability whose
// primary output is "total":
//   - an argument "refuse" makes it refuse ("refuse: asked to refuse");
//   - otherwise "total" is the sum of every number, integer, vector item and
//     matrix cell among the other arguments, taken in byte order of their
//     names, and an argument "residual" is reported as the replay residual
//     (0 without one).
// A capability with another primary output gets the shaped answers of
// shaped_answers.h, or no result.
#pragma once

#include "qo/pack/pack.h"

namespace qo::tools {

// The runner reads `pack`, which must outlive it.
NativeFn fake_runner(const Pack& pack);

}  // namespace qo::tools
