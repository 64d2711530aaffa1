// Integration of expression values: polynomials in the variable (with
// coefficients free of it) and sums of terms c*sin(u), c*cos(u), c*exp(u)
// with u linear in the variable; definite integrals through (x, a, b).
// Expr::integrate itself is declared with Expr.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "qo/py/value.h"
#include "qo/sym/expr.h"

namespace qo {

// The method integrate(...) of an expression value: each argument a
// variable or a (variable, lower, upper) tuple, the first innermost; the
// result is expanded.
Result<PyValue> integrate_call(const Expr& e, std::span<const PyValue> args);

// The antiderivative of sum c_i * name**i, constant term 0.
Expr coefficients_antiderivative(const std::vector<Expr>& coefficients, const std::string& name);

}  // namespace qo
