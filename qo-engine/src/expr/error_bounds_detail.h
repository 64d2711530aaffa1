// Inside the error-bound analysis. One walk of the tree gathers, for every
// node, its value with an error bound, its decimal magnitude estimate, whether
// that estimate is reliable and its sign; each node's facts are made from its
// children's by the rules of eval_with_error.cpp, magnitude.cpp and
// expr_sign.cpp, so no subtree is evaluated twice.
#pragma once

#include <optional>
#include <span>
#include <utility>

#include "expr/error_bounds.h"

namespace qo::detail {

struct ExprFacts {
    explicit ExprFacts(ExprResult<BoundedValue> v) : value(std::move(v)) {}

    ExprResult<BoundedValue> value;
    std::optional<double> magnitude;  // log10_magnitude
    bool magnitude_reliable = false;
    std::optional<int> sign;
};

// The facts of a node lying `depth` levels down a tree (the root is 1).
// Beyond max_expr_eval_depth nothing is known and the value fails with
// "expression nested too deeply".
ExprFacts expr_facts(const ExprNode& node, const ExprBindings& bindings, int depth);

// ---- Values and bounds (eval_with_error.cpp) ------------------------------

BoundedValue bounded_real(double v);
BoundedValue bounded_complex(ComplexValue z);
BoundedValue sum_with_error(std::span<const BoundedValue> terms);
BoundedValue product_with_error(std::span<const BoundedValue> factors);
// The value of a power node from its evaluated base and exponent.
ComplexValue power_value(const ExprNode::Power& power, ComplexValue base, ComplexValue exponent);
BoundedValue power_with_error(ComplexValue value, const BoundedValue& base, const BoundedValue& exponent);
// log(base^exponent) as the evaluator takes it apart.
ComplexValue log_of_power_value(ComplexValue base, ComplexValue exponent);
// f is the call's value at the argument.
BoundedValue call_with_error(ExprFunction function, const BoundedValue& arg, ComplexValue f);
bool is_value_reliable(const ExprResult<BoundedValue>& value);

// ---- Magnitudes (magnitude.cpp) --------------------------------------------

std::optional<double> log10_of_value(const ExprResult<BoundedValue>& value);
std::optional<double> sum_magnitude(const ExprResult<BoundedValue>& sum, std::span<const ExprFacts> terms);
std::optional<double> product_magnitude(std::span<const ExprFacts> factors);
std::optional<double> power_magnitude(const ExprFacts& base, const ExprFacts& exponent);
std::optional<double> exp_magnitude(const ExprFacts& arg);

// `sum` carries the sum's value and magnitude.
bool sum_magnitude_reliable(const ExprFacts& sum, std::span<const ExprFacts> terms);
bool product_magnitude_reliable(std::span<const ExprFacts> factors);
bool power_magnitude_reliable(const ExprFacts& base, const ExprFacts& exponent);
bool exp_magnitude_reliable(const ExprFacts& arg);

// ---- Signs (expr_sign.cpp) -------------------------------------------------

// The sign of a real, finite, non-zero value; none otherwise.
std::optional<int> value_sign(const ExprResult<BoundedValue>& value);
// `sum` carries the sum's value and magnitude.
std::optional<int> sum_sign(const ExprFacts& sum, std::span<const ExprFacts> terms);
std::optional<int> product_sign(std::span<const ExprFacts> factors);
std::optional<int> power_sign(const ExprFacts& base, const ExprFacts& exponent);

}  // namespace qo::detail
