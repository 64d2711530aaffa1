// Charging the thread's work counter in bulk, for symbolic operations whose
// cost is known before (or while) they run: polynomial powers, coefficient
// lists, repeated derivatives.
#pragma once

#include <cstdint>
#include <limits>

#include "qo/py/work_limit.h"

namespace qo {

// Adds n steps (saturating) to this thread's work counter; false, with the
// limit marked as hit, once the counter has passed the limit.
inline bool charge_work_steps(uint64_t n) {
    WorkCounter& c = work_counter();
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    c.steps = (c.steps > max - n) ? max : c.steps + n;
    if (c.steps <= c.limit) return true;
    c.limit_hit = true;
    return false;
}

inline bool work_limit_passed() { return work_steps() > work_limit(); }

}  // namespace qo
