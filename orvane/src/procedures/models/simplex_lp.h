// Exact linear programming: the largest c.x over x >= 0 subject to A x = b,
// by a two-phase primal simplex on a dense tableau of exact rationals with
// Bland's smallest-index rule for the entering and the leaving variable.
// There is no tolerance anywhere: an entry is zero, positive or negative
// exactly. Only the optimal value is returned, never the solution.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// A: a List of m row Lists of n numbers (m >= 1); b: m numbers; c: n
// numbers; entries are anything Fraction() accepts. The optimum is
// sum c_j x_j with c's own entries (exact for Int and Fraction costs).
// Value errors: "no flux distribution satisfies the steady state and the
// bounds (infeasible)", "the objective is unbounded".
PyResult simplex_lp(const PyValue& A, const PyValue& b, const PyValue& c);

}  // namespace orvane
