// The bound on the work of one native call. Both runs of a procedure and the
// comparison between them count against the thread's one work counter; for
// the length of the call the counter may grow by at most the budget, unless
// the caller has already set a tighter bound. The caller's bound comes back
// when the call ends; the hit flag is left for the caller to read.
#pragma once

#include <cstdint>

#include "qo/py/work_limit.h"

namespace orvane {

// The heaviest valid solves are the dynamic programmes at their largest
// inputs: an edit distance over a length product of 4,000,000 cells or an
// alignment over 1,000,000 cells with three matrices, some 1.5e7 to 3e7
// counted steps per run, so 3e7 to 6e7 for the two runs. A billion steps
// leaves more than tenfold headroom, so a valid solve is never refused only
// in its replay, while a runaway input stops within seconds.
inline constexpr uint64_t native_call_work_budget = 1'000'000'000;

class WorkBudget {
public:
    explicit WorkBudget(uint64_t budget) : saved_limit_(qo::work_limit()) {
        const uint64_t steps = qo::work_steps();
        uint64_t bound;
        if (__builtin_add_overflow(steps, budget, &bound)) bound = UINT64_MAX;
        if (bound < saved_limit_) qo::set_work_limit(bound);
    }
    ~WorkBudget() { qo::set_work_limit(saved_limit_); }
    WorkBudget(const WorkBudget&) = delete;
    WorkBudget& operator=(const WorkBudget&) = delete;

private:
    uint64_t saved_limit_;
};

}  // namespace orvane
