// The work-step contract of the procedures, and the bulk counter their fast
// paths use to keep it.
//
// What counts. The thread's work counter (py/work_limit.h) gains one step for
// each add, sub, mul, truediv, lt and le the runtime performs on values, and
// for nothing else: indexing, storing, calls, len and building values are
// free. A procedure's runtime form, written on PyValues with those
// operations, defines how many steps a call costs and at which step it stops
// when the limit is reached.
//
// Why the fast paths count the same. Many procedures also have a path on
// machine numbers (doubles, bytes, ints) that is taken or not according to
// the shape of the inputs. That path must count exactly the steps of the
// runtime form, at the same points, because:
//   - the work limit must refuse the same inputs at the same step whichever
//     path runs; the caller cannot tell the paths apart;
//   - the replay check runs each procedure twice under one budget
//     (runner/work_budget.h), so both runs must cost what the budget was
//     sized for;
//   - the steps of a solve are reported with its answer, and must not depend
//     on an optimisation.
// A fast path either counts operation by operation (the kinetics' counted
// float operations) or adds a loop's steps at once with count_work_steps,
// which leaves the counter and its limit in the state that many single
// steps would.
//
// Keeping it when editing a procedure:
//   - change the runtime form and its fast path together, and recount;
//   - keep every counted operation of the runtime form, even one that looks
//     redundant (a difference computed twice, a comparison whose answer is
//     known): removing it changes the count. Such places say so in a line;
//   - run the family's path tests, which compare the two paths' results and
//     step counts and the step at which each stops.
#pragma once

#include <cstdint>

#include "qo/py/work_limit.h"

namespace orvane {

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

}  // namespace orvane
