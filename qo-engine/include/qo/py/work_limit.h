// The per-thread work counter. One step is counted by each add, sub, mul,
// truediv, lt and le; a caller may set a bound (an absolute counter value)
// past which every counted operation fails with "work limit".
#pragma once

#include <cstdint>
#include <limits>

#include "qo/py/errors.h"

namespace qo {

struct WorkCounter {
    uint64_t steps = 0;
    uint64_t limit = std::numeric_limits<uint64_t>::max();
    bool limit_hit = false;
};

// This thread's counter, made on first use.
inline WorkCounter& work_counter() {
    thread_local WorkCounter counter;
    return counter;
}

inline uint64_t work_steps() { return work_counter().steps; }
inline void set_work_limit(uint64_t limit) { work_counter().limit = limit; }
inline uint64_t work_limit() { return work_counter().limit; }
inline bool work_limit_hit() { return work_counter().limit_hit; }
inline void set_work_limit_hit(bool hit) { work_counter().limit_hit = hit; }

PyError work_limit_error();

inline Status count_work_step() {
    WorkCounter& c = work_counter();
    ++c.steps;  // wraps; the new value stays either way
    if (c.steps <= c.limit) [[likely]]
        return {};
    c.limit_hit = true;
    return fail(work_limit_error());
}

}  // namespace qo
