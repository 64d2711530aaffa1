// What the formula solver and the residual check ask of an expression beyond
// its value: double evaluation loses digits to cancellation and overflows or
// underflows where the true value is merely very large or very small.
//
//   eval_with_error      the value with an absolute bound on its rounding error
//   value_reliable       the bound is at most half the value's modulus
//   magnitude_reliable   the decimal magnitude estimate can be trusted
//   log10_abs            log10 |value| of a finite, non-zero value
//   log10_magnitude      an estimate of log10 |value| that sees past overflow
//                        and underflow (exp(1000) -> 434.29...)
//   sign_of              the sign of a real expression, also past overflow
//   contains_log1p       whether the tree calls log1p anywhere
//   residual_at          the summed residual terms with one symbol set to a
//                        trial value
//
// All follow the value rules of ExprNode::eval (expr/formula_eval.h) and its
// depth bound: a tree nested deeper than max_expr_eval_depth fails to
// evaluate, and nothing is known about it. Each call walks the tree once.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "qo/expr/complex_value.h"
#include "qo/expr/expr_node.h"

namespace qo {

// One unit of relative rounding, 2^-52.
inline constexpr double rounding_unit = 0x1p-52;

// A value and an absolute bound on its error: infinite when nothing is
// known; NaN where the bound meets 0 x infinity (the logarithm of an exact
// zero, say), which no comparison accepts.
struct BoundedValue {
    ComplexValue value;
    double err = 0;
};

// The value of ExprNode::eval with an error bound that follows the rounding
// of every operation. Fails with the texts of ExprNode::eval.
ExprResult<BoundedValue> eval_with_error(const ExprNode& node, const ExprBindings& bindings);

// eval_with_error succeeds with a finite value and bound, and the bound is at
// most half the value's modulus (a zero value only with a zero bound).
bool value_reliable(const ExprNode& node, const ExprBindings& bindings);

// Whether log10_magnitude of the node can be trusted: sums whose value or
// dominant term is sound, powers and exponentials whose exponent is known
// well enough to fix the magnitude within half a decade.
bool magnitude_reliable(const ExprNode& node, const ExprBindings& bindings);

// log10 |value| when the value is finite and not zero; none otherwise.
std::optional<double> log10_abs(const ExprNode& node, const ExprBindings& bindings);

// An estimate of log10 |value| that sums and scales the estimates of
// products, powers and exponentials instead of their overflowing values.
std::optional<double> log10_magnitude(const ExprNode& node, const ExprBindings& bindings);

// +1 or -1, or none when the sign cannot be told.
std::optional<int> sign_of(const ExprNode& node, const ExprBindings& bindings);

bool contains_log1p(const ExprNode& node);

// The summed values and error bounds of the nodes with `name` bound to
// `value` (on a copy of the bindings).
struct ResidualSum {
    double value = 0;
    double err = 0;
};
// None unless every node evaluates to a finite real value (imaginary part
// exactly 0).
std::optional<ResidualSum> residual_at(std::span<const ExprNode> nodes, const ExprBindings& bindings,
                                       std::string_view name, double value);

// log10 of a finite x > 0 from its binary exponent k and mantissa m in
// [1, 2): k log10(2) + ln(m) / ln(10), log10(2) in a high and a low part.
// Subnormals are scaled into the normal range first.
double log10_of_positive(double x);

}  // namespace qo
