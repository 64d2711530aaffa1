// Solving a formula for one unknown from the pack's closed forms.
//
//   solve_for_unknown   the unknown's value with its uncertainty, or the
//                       reason there is none (core/unknown_result.h)
//
// Each closed form is evaluated in double precision over complex numbers; a
// value counts only when it is real, inside the unknown's sign, survives the
// rounding of its own evaluation, and satisfies the formula's residual check
// after a few Newton steps. Values beyond the double range are recognised by
// their decimal magnitude and reported rather than returned as infinities or
// zeros.
#pragma once

#include <string_view>

#include "core/unknown_result.h"
#include "qo/expr/expr_node.h"

namespace qo {

struct Formula;

// `bindings` hold every given symbol's SI value; the unknown is not bound.
// Never fails in any other way than a refusal variant of the result.
UnknownResult solve_for_unknown(const Formula& formula, std::string_view unknown, const ExprBindings& bindings);

}  // namespace qo
