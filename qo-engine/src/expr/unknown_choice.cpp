// Which expression of one closed form gives the unknown's value, and whether
// that value is usable: finite, inside the double's normal range, and real.
//
//   choose_value -> first_finite          form, else alt, else a variant
//                -> note_beyond_range     nothing finite: overflow or doubt
//                -> prefer_tighter_variant   the smallest relative error
//                -> prefer_sound_magnitude   a variant whose size is trusted
//                -> usable_value          subnormal, zero and complex values
#include <cfloat>
#include <cmath>
#include <limits>

#include "expr/error_bounds.h"
#include "expr/formula_eval.h"
#include "expr/solve_unknown_detail.h"
#include "qo/pack/pack.h"

namespace qo::detail {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// Decimal exponents past which a double overflows or underflows to zero.
constexpr double largest_exponent = 307;
constexpr double smallest_exponent = -307;

// An imaginary part this small beside the real part is rounding noise.
constexpr double imaginary_noise = 1e-9;

bool is_finite(ComplexValue z) { return std::isfinite(z.re) && std::isfinite(z.im); }

std::optional<ChosenValue> finite_value_of(const ExprNode& expr, const ExprBindings& bindings) {
    auto value = expr.eval(bindings);
    if (!value || !is_finite(*value)) return std::nullopt;
    return ChosenValue{&expr, *value};
}

// The form when its own value is finite, else its alternative, else the
// first variant with a finite value.
std::optional<ChosenValue> first_finite(const FormVariant& form, ComplexValue form_value,
                                        const ExprBindings& bindings) {
    if (is_finite(form_value)) return ChosenValue{&form.form, form_value};
    if (form.alt)
        if (auto alt = finite_value_of(*form.alt, bindings)) return alt;
    for (const ExprNode& variant : form.variants)
        if (auto value = finite_value_of(variant, bindings)) return value;
    return std::nullopt;
}

// The form, or else its first variant, whose magnitude estimate is trusted.
const ExprNode* sound_magnitude_expr(const FormVariant& form, const ExprBindings& bindings) {
    if (magnitude_reliable(form.form, bindings)) return &form.form;
    for (const ExprNode& variant : form.variants)
        if (magnitude_reliable(variant, bindings)) return &variant;
    return nullptr;
}

// No expression of the form has a finite value. When its magnitude shows a
// value past the largest double, record it with its sign; a log1p whose
// result cannot be trusted marks the form unreliable.
void note_beyond_range(const FormVariant& form, const ExprBindings& bindings, SignRule unknown_sign,
                       SolveFlags& flags) {
    const ExprNode* expr = sound_magnitude_expr(form, bindings);
    if (expr == nullptr) {
        if (contains_log1p(form.form)) flags.unreliable = true;
        return;
    }
    const std::optional<double> magnitude = log10_magnitude(*expr, bindings);
    if (!magnitude || !(*magnitude > largest_exponent)) return;
    const std::optional<int> sign = sign_of(*expr, bindings);
    if (!sign)
        flags.unreliable = true;
    else if (sign_forbids(unknown_sign, *sign))
        flags.wrong_sign_range = std::pair{*sign, *magnitude};
    else
        flags.range = *magnitude;
}

// Relative error of a bounded value; infinite for a zero value.
double relative_error(const BoundedValue& v) {
    const double modulus = complex_abs(v.value);
    return modulus == 0 ? infinity : v.err / modulus;
}

// A variant evaluated with a smaller relative error than the chosen
// expression replaces it; ties keep the earlier choice.
void prefer_tighter_variant(const FormVariant& form, const ExprBindings& bindings, ChosenValue& chosen) {
    for (const ExprNode& variant : form.variants) {
        auto current = eval_with_error(*chosen.expr, bindings);
        auto candidate = eval_with_error(variant, bindings);
        if (!current || !candidate) continue;
        if (!is_finite(candidate->value) || complex_abs(candidate->value) == 0) continue;
        if (relative_error(*current) > relative_error(*candidate)) chosen = ChosenValue{&variant, candidate->value};
    }
}

void prefer_sound_magnitude(const FormVariant& form, const ExprBindings& bindings, ChosenValue& chosen) {
    if (magnitude_reliable(*chosen.expr, bindings)) return;
    for (const ExprNode& variant : form.variants) {
        if (!magnitude_reliable(variant, bindings)) continue;
        if (auto value = finite_value_of(variant, bindings)) {
            chosen = *value;
            return;
        }
    }
}

// A value of exactly zero. Underflow of a positive unknown is reported as
// such rather than taken for zero, which the sign would reject. True when
// the form is done with.
bool zero_ends_form(const FormVariant& form, const ExprBindings& bindings, SignRule unknown_sign,
                    const ChosenValue& chosen, SolveFlags& flags) {
    // A log1p that lost its argument to rounding gives 0 where the true value
    // is tiny but not zero; only a trusted magnitude can tell which.
    if (!magnitude_reliable(*chosen.expr, bindings) && contains_log1p(*chosen.expr)) {
        const ExprNode* expr = sound_magnitude_expr(form, bindings);
        if (expr == nullptr) {
            flags.unreliable = true;
            return true;
        }
        if (unknown_sign == SignRule::Positive) {
            const std::optional<double> magnitude = log10_magnitude(*expr, bindings);
            if (magnitude && *magnitude < smallest_exponent)
                flags.range = *magnitude;
            else
                flags.unreliable = true;
            return true;
        }
    }
    if (unknown_sign == SignRule::Positive) {
        const std::optional<double> magnitude = log10_magnitude(*chosen.expr, bindings);
        if (magnitude && *magnitude < smallest_exponent) {
            flags.range = *magnitude;
            return true;
        }
    }
    return false;
}

// Whether the chosen value can be the unknown's: a subnormal is reported as
// beyond the range, a zero is looked at more closely, and a value with more
// than rounding noise in its imaginary part is not real.
bool usable_value(const FormVariant& form, const ExprBindings& bindings, SignRule unknown_sign,
                  const ChosenValue& chosen, SolveFlags& flags) {
    const auto [re, im] = chosen.value;
    if (im == 0 && std::isfinite(re) && re != 0 && std::fabs(re) < DBL_MIN) {
        flags.range = log10_of_positive(std::fabs(re));
        return false;
    }
    if (re == 0 && im == 0 && zero_ends_form(form, bindings, unknown_sign, chosen, flags)) return false;
    return !(std::fabs(im) > imaginary_noise * std::fmax(std::fabs(re), 1.0));
}

}  // namespace

SignRule sign_rule(std::string_view sign) {
    if (sign == "positive") return SignRule::Positive;
    if (sign == "nonnegative") return SignRule::Nonnegative;
    return SignRule::Any;
}

bool sign_forbids(SignRule rule, double x) {
    switch (rule) {
        case SignRule::Positive: return x <= 0;
        case SignRule::Nonnegative: return x < 0;
        case SignRule::Any: return false;
    }
    return false;
}

std::optional<ChosenValue> choose_value(const FormVariant& form, const ExprBindings& bindings, SignRule unknown_sign,
                                        SolveFlags& flags) {
    auto form_value = form.form.eval(bindings);
    if (!form_value) return std::nullopt;
    std::optional<ChosenValue> chosen = first_finite(form, *form_value, bindings);
    if (!chosen) {
        note_beyond_range(form, bindings, unknown_sign, flags);
        return std::nullopt;
    }
    prefer_tighter_variant(form, bindings, *chosen);
    prefer_sound_magnitude(form, bindings, *chosen);
    if (!usable_value(form, bindings, unknown_sign, *chosen, flags)) return std::nullopt;
    return chosen;
}

}  // namespace qo::detail
