// The symbolic and set rules that the operators try before their numeric
// rules. Each either declines (nullopt) or gives the operator's result.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "qo/py/value.h"

namespace qo {

// Either operand a Poly or an Expr; `op` is "+", "-", "*", "/" or "**".
std::optional<Result<PyValue>> sym_binary_op(const PyValue& a, const PyValue& b, std::string_view op);

// Each operand a List or a Set (or two Dicts for '|'); `op` is '-', '|', '&' or '^'.
std::optional<Result<PyValue>> set_binary_op(const PyValue& a, const PyValue& b, char op);

// Type "unsupported operand for {op}": operands that no rule of an operator accepts.
inline PyError unsupported_operand_error(std::string_view op) {
    return PyError::type("unsupported operand for " + std::string(op));
}

// Keeps the first of each group of equal values, in first-seen order.
ValueVec distinct_values(ValueVec values);

}  // namespace qo
