// Evaluation of formula expression trees over complex doubles, so that a
// square root or logarithm of a negative intermediate does not fail at once:
// callers decide afterwards whether a result is real.
//
//   eval_formula                  the tree's value under symbol bindings
//                                 (ExprNode::eval calls it)
//   eval_function                 one function node's value from its argument
//   complex_*                     the complex helpers the evaluator is made of
//   lambert_w                     the real branches of Lambert W
//
// Exponential, logarithm, power and hyperbolic functions of doubles are the
// engine's own kernels (core/math_kernels.h); sin, cos, atan, asin, acos,
// atan2, cbrt, trunc and fmod come from the C maths library. Failures are
// texts; infinite and NaN results are values, not failures.
#pragma once

#include "qo/expr/complex_value.h"
#include "qo/expr/expr_node.h"

namespace qo {

// Trees deeper than this are refused with "expression nested too deeply"
// rather than risking the stack. Trees read from a pack are far shallower
// (the JSON reader stops at 128 levels of nesting).
inline constexpr int max_expr_eval_depth = 1000;

// The value of the tree under the bindings (also ExprNode::eval). Fails with
// "no value for <name>" for an unbound symbol, with the texts of
// eval_function, or with "expression nested too deeply".
ExprResult<ComplexValue> eval_formula(const ExprNode& node, const ExprBindings& bindings);

// ---- Complex helpers ------------------------------------------------------

ComplexValue complex_add(ComplexValue a, ComplexValue b);
// Stays exactly real when both factors are real, so an infinite real factor
// does not bring a NaN imaginary part in.
ComplexValue complex_mul(ComplexValue a, ComplexValue b);
// Smith's quotient; a real divisor divides each part.
ComplexValue complex_div(ComplexValue a, ComplexValue b);

// |z| without overflow or underflow on the way, within about half an ulp.
double complex_abs(ComplexValue z);
ComplexValue complex_log(ComplexValue z);
ComplexValue complex_exp(ComplexValue z);
ComplexValue complex_sin(ComplexValue z);
ComplexValue complex_cos(ComplexValue z);
ComplexValue complex_asin(ComplexValue z);
ComplexValue complex_acos(ComplexValue z);
// The principal value of base^exponent; a real base with a real exponent
// stays real wherever the real power is defined.
ComplexValue complex_pow(ComplexValue base, ComplexValue exponent);

// ---- Functions ------------------------------------------------------------

// The value of function f at z. Fails with "complex atan", "LambertW of a
// complex number" or one of lambert_w's texts.
ExprResult<ComplexValue> eval_function(ExprFunction f, ComplexValue z);

// W(x) with W e^W = x: the principal branch (W >= -1) or, when lower is set,
// branch -1 (W <= -1). Fails with "LambertW of NaN", "LambertW below -1/e has
// no real value", "the lower branch of LambertW is real only for -1/e <= x <
// 0" or "LambertW did not converge".
ExprResult<double> lambert_w(double x, bool lower);

}  // namespace qo
