// The sym module: its functions called by name with a list of values
// (sin ... Abs, sqrt, diff, Poly, sign, prod, N, S). Expression and
// polynomial methods that reach a function (diff, evalf) come here too.
#pragma once

#include <span>
#include <string_view>

#include "qo/py/value.h"

namespace qo {

// name(args...); an unknown name fails with Unsupported "sympy.<name>".
Result<PyValue> call_sym_function(std::string_view name, std::span<const PyValue> args);

// Nodes a single diff call may visit over all its orders; past this the call
// fails with Unsupported "derivative too large" (the thread's work limit
// may stop it earlier: every node visited is one work step).
inline constexpr uint64_t kMaxDiffNodes = uint64_t{1} << 18;

}  // namespace qo
