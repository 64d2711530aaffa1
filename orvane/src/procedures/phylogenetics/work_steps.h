// Bulk work counting for the phylogenetics fast paths. A loop that runs on
// machine numbers counts, in one call, the steps the same loop would have
// counted on values; the thread's counter and its limit end in the same
// state as after that many counted operations.
#pragma once

#include <cstdint>

#include "py/work_limit.h"

namespace orvane::phylo {

// n counted operations at once: when the limit falls inside the batch the
// counter stops one past the limit, where the failing operation leaves it.
inline qo::Status count_work_steps(uint64_t n) {
    if (n == 0) return {};
    qo::WorkCounter& c = qo::work_counter();
    if (c.steps < c.limit && n <= c.limit - c.steps) {
        c.steps += n;
        return {};
    }
    c.steps = c.steps < c.limit ? c.limit + 1 : c.steps + 1;
    c.limit_hit = true;
    return qo::fail(qo::work_limit_error());
}

}  // namespace orvane::phylo
