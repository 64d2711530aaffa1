// Crossings between values and symbolic expressions.
#pragma once

#include <string>

#include "qo/py/value.h"
#include "qo/sym/expr.h"

namespace qo {

// A Poly becomes its expression; Bool, Int, BigInt, Fraction, Float and Expr
// values become Exprs; any other kind is refused.
Result<Expr> expr_operand(const PyValue& v);

// A Str's text, or the name of an Expr that is a Symbol.
Result<std::string> value_to_variable(const PyValue& v);

// An Expr result as a new Expr value.
Result<PyValue> expr_result(Result<Expr> e);

}  // namespace qo
