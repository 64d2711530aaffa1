// Inside the formula solver: the sign a symbol must keep, the flags one solve
// gathers while trying the closed forms, the choice of one expression and its
// value per form (unknown_choice.cpp), and the Newton polish of a value on the
// formula's residual (newton_polish.cpp).
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "qo/expr/complex_value.h"
#include "qo/expr/expr_node.h"

namespace qo {
struct Formula;
struct FormVariant;
}  // namespace qo

namespace qo::detail {

// A symbol's "sign": "positive", "nonnegative", and every other text "any".
enum class SignRule { Any, Positive, Nonnegative };

SignRule sign_rule(std::string_view sign);
// Below 0 for Nonnegative, 0 or below for Positive; NaN never violates.
bool sign_forbids(SignRule rule, double x);

// What the forms tried so far said about values they could not give.
struct SolveFlags {
    std::optional<double> range;                     // latest exponent beyond the range
    std::optional<std::pair<int, double>> wrong_sign_range;  // latest (sign, exponent)
    bool unreliable = false;
};

// The expression of one form whose value is taken, and that value.
struct ChosenValue {
    const ExprNode* expr = nullptr;
    ComplexValue value;
};

// The expression of a form to take and its finite, real value; none when the
// form gives no such value, after recording in `flags` why, when the reason
// is a value beyond the double range or one that could not be trusted.
std::optional<ChosenValue> choose_value(const FormVariant& form, const ExprBindings& bindings, SignRule unknown_sign,
                                        SolveFlags& flags);

// x polished by at most a few Newton steps on the formula's residual terms,
// with its uncertainty (infinite when the residual or its slope cannot be
// computed). x must not be 0.
struct PolishedValue {
    double x = 0;
    double uncertainty = 0;
};
PolishedValue newton_polish(const Formula& formula, std::string_view unknown, const ExprBindings& bindings, double x);

}  // namespace qo::detail
