// The formula solver's road for one request:
//
//   solve_for_unknown -> input_outside_sign      given values inside their signs
//                     -> try_form (each form)    choose_value (unknown_choice.cpp)
//                                                -> candidate: digits left after rounding?
//                                                -> newton_polish (newton_polish.cpp)
//                                                -> sign, residual check, merging
//                     -> final_result            one value, several, or why none
#include "expr/solve_unknown.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "expr/error_bounds.h"
#include "core/checks.h"
#include "expr/solve_unknown_detail.h"
#include "qo/pack/pack.h"

namespace qo {

namespace {

using detail::SignRule;

constexpr double infinity = std::numeric_limits<double>::infinity();

// Values closer than this, relative to the larger of the first and 1, are one.
constexpr double merge_tolerance = 1e-6;

// What one solve has gathered so far.
struct SolveState {
    std::vector<double> accepted;
    std::vector<double> uncertainties;
    std::vector<double> rejected;
    detail::SolveFlags flags;
};

std::optional<UnknownResult> input_outside_sign(const Formula& formula, const ExprBindings& bindings) {
    for (const FormulaSymbol& symbol : formula.symbols) {
        const auto bound = bindings.find(symbol.name);
        if (bound == bindings.end()) continue;
        if (detail::sign_forbids(detail::sign_rule(symbol.sign), bound->second))
            return UnknownResult::InputOutsideSign{bound->second, symbol.name};
    }
    return std::nullopt;
}

SignRule unknown_sign_rule(const Formula& formula, std::string_view unknown) {
    for (const FormulaSymbol& symbol : formula.symbols)
        if (symbol.name == unknown) return detail::sign_rule(symbol.sign);
    return SignRule::Any;
}

// The smaller of two uncertainties, a NaN giving way to the other.
double smaller_uncertainty(double a, double b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return std::fmin(a, b);
}

bool near_accepted(const std::vector<double>& accepted, double x) {
    for (double v : accepted)
        if (std::fabs(x - v) <= merge_tolerance * std::fmax(std::fabs(v), 1.0)) return true;
    return false;
}

bool passes_residual(const Formula& formula, std::string_view unknown, const ExprBindings& bindings, double x) {
    ExprBindings trial = bindings;
    trial.insert_or_assign(std::string(unknown), x);
    const std::optional<ResidualRatio> r = residual_ratio(formula, trial);
    return r && residual_accepted(*r);
}

// The candidate value of a chosen expression and its uncertainty. When the
// expression's own rounding bound reaches its value, no digit is certain and
// the candidate is 0 with no bound; otherwise the value is polished.
detail::PolishedValue candidate_of(const Formula& formula, std::string_view unknown, const ExprBindings& bindings,
                                   const detail::ChosenValue& chosen) {
    const double re = chosen.value.re;
    const auto bounded = eval_with_error(*chosen.expr, bindings);
    if (bounded && re != 0 && bounded->err >= std::fabs(re)) return {0, infinity};
    if (re == 0) return {0, infinity};
    return detail::newton_polish(formula, unknown, bindings, re);
}

void try_form(const Formula& formula, std::string_view unknown, const ExprBindings& bindings, SignRule unknown_sign,
              const FormVariant& form, SolveState& state) {
    const std::optional<detail::ChosenValue> chosen = detail::choose_value(form, bindings, unknown_sign, state.flags);
    if (!chosen) return;
    const detail::PolishedValue candidate = candidate_of(formula, unknown, bindings, *chosen);
    if (detail::sign_forbids(unknown_sign, candidate.x)) {
        state.rejected.push_back(candidate.x);
        return;
    }
    if (!passes_residual(formula, unknown, bindings, candidate.x)) return;
    if (near_accepted(state.accepted, candidate.x)) return;
    const auto bounded = eval_with_error(*chosen->expr, bindings);
    state.accepted.push_back(candidate.x);
    state.uncertainties.push_back(smaller_uncertainty(candidate.uncertainty, bounded ? bounded->err : infinity));
}

UnknownResult final_result(std::string_view unknown, SignRule unknown_sign, SolveState& state) {
    const std::string name(unknown);
    if (state.accepted.size() == 1) {
        const double v = state.accepted.front();
        const double w = state.uncertainties.front();
        if (w < std::fabs(v) || std::isinf(w) || std::isnan(w)) return UnknownResult::Found{v, w};
        // The value is smaller than its own uncertainty: only 0 is certain,
        // which a positive unknown cannot be.
        if (unknown_sign == SignRule::Positive) return UnknownResult::AllRejected{name, {0.0}};
        return UnknownResult::Found{0, w};
    }
    if (state.accepted.size() > 1) return UnknownResult::SeveralValues{name, std::move(state.accepted)};
    const detail::SolveFlags& flags = state.flags;
    if (flags.range) return UnknownResult::OutOfRange{*flags.range, name};
    if (flags.wrong_sign_range)
        return UnknownResult::OutOfRangeWrongSign{flags.wrong_sign_range->first, flags.wrong_sign_range->second, name};
    if (flags.unreliable) return UnknownResult::Unreliable{name};
    if (!state.rejected.empty()) return UnknownResult::AllRejected{name, std::move(state.rejected)};
    return UnknownResult::NoForm{name};
}

}  // namespace

UnknownResult solve_for_unknown(const Formula& formula, std::string_view unknown, const ExprBindings& bindings) {
    if (std::optional<UnknownResult> refused = input_outside_sign(formula, bindings)) return std::move(*refused);
    const SignRule unknown_sign = unknown_sign_rule(formula, unknown);
    const auto forms = formula.forms.find(unknown);
    if (forms == formula.forms.end() || forms->second.empty()) return UnknownResult::NoForm{std::string(unknown)};

    SolveState state;
    for (const FormVariant& form : forms->second) try_form(formula, unknown, bindings, unknown_sign, form, state);
    return final_result(unknown, unknown_sign, state);
}

}  // namespace qo
