// Differentiation under a budget of visited nodes, for callers that repeat
// it (a derivative of high order) and must stay bounded. Expr::diff is the
// same rules without a budget.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qo/sym/expr.h"

namespace qo {

// d(e)/d(name); every node visited takes one unit of `budget`, and nothing
// is returned once the budget is spent.
std::optional<Expr> diff_within(const Expr& e, const std::string& name, uint64_t& budget);

}  // namespace qo
