// The formula road's results after the solver has answered: the refusal
// sentences, the cancellation warning and the solved (or withheld) value.
#include "core/formula_results.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/checks.h"
#include "qo/core/number_format.h"
#include "qo/pack/pack.h"

namespace qo::solve_detail {

namespace {

// The symbol's description, or its kind in words.
std::string display_name(const Formula& formula, std::string_view name) {
    const FormulaSymbol* symbol = find_symbol(formula.symbols, name);
    // A name the formula does not know is shown as it is, so the message still has a subject.
    if (symbol == nullptr) return std::string(name);
    return symbol->desc.empty() ? spaced_name(symbol->kind) : symbol->desc;
}

// Returns an empty kind for an unknown name, and callers hand that on to kind_unit without a test
// of their own.
std::string target_kind(const Formula& formula, std::string_view name) {
    const FormulaSymbol* symbol = find_symbol(formula.symbols, name);
    return symbol != nullptr ? symbol->kind : std::string();
}

std::string joined(const std::vector<std::string>& items) { return fmt::format("{}", fmt::join(items, ", ")); }

// A result that names the target and the inputs in SI, or the engine's
// defect answer when a name of the given order is unbound.
SolveResult targeted_result(Outcome outcome, std::string message, const std::string& target,
                            const FormulaRoadState& state) {
    // Done before anything else is built: if one given name has no binding, the prepared outcome
    // and message are dropped in favour of the internal error.
    std::optional<std::vector<SiValue>> si = si_pairs(state.given_order, state.bindings);
    if (!si) return internal_error_result();
    SolveResult result = result_with_outcome(outcome, std::move(message));
    result.solved_for = target;
    result.si = std::move(*si);
    return result;
}

// Sorts refusals by who can act on them. OutOfRange has an admissible sign but no double to hold
// it, so it is out of scope; OutOfRangeWrongSign falls through to InvalidInput with the other
// contradictions, since its sign alone rules it out.
Outcome failure_outcome(const UnknownResult& failure) {
    if (failure.get_if<UnknownResult::SeveralValues>() != nullptr) return Outcome::Ambiguous;
    if (failure.get_if<UnknownResult::OutOfRange>() != nullptr || failure.get_if<UnknownResult::Unreliable>() != nullptr)
        return Outcome::OutOfScope;
    return Outcome::InvalidInput;
}

// The short sentence for a refusal that failure_message leaves empty.
struct PlainSentence {
    const Formula& formula;

    std::string operator()(const UnknownResult::Found&) const { return {}; }
    std::string operator()(const UnknownResult::InputOutsideSign& r) const {
        const FormulaSymbol* symbol = find_symbol(formula.symbols, r.name);
        // Both branches are made string_view to give the conditional one type without copying the
        // sign; an unknown symbol yields empty quotes.
        return fmt::format("{} = {} violates '{}'.", r.name, format_sig(r.value, 6),
                           symbol != nullptr ? std::string_view(symbol->sign) : std::string_view());
    }
    std::string operator()(const UnknownResult::SeveralValues& r) const {
        return fmt::format("{} admissible values for {} ({}); the branch is not determined.", r.values.size(), r.name,
                           joined(values_text(r.values)));
    }
    std::string operator()(const UnknownResult::Unreliable& r) const {
        return fmt::format("{} cannot be computed reliably.", r.name);
    }
    // Takes the alternatives without an overload above: AllRejected, NoForm, OutOfRange and
    // OutOfRangeWrongSign. A non-template overload wins on an equal match, so adding one is enough
    // to give a refusal its own text; anything landing here must have a `name`.
    template <class Refusal>
    std::string operator()(const Refusal& r) const {
        return fmt::format("no admissible real value for {}.", r.name);
    }
};

}  // namespace

// Tries the full sentence first and falls back to PlainSentence when it comes back empty. The
// formula's name is put in front at the end, so neither source of text should add it.
SolveResult formula_failure_result(const Pack& pack, const Formula& formula, const std::string& target,
                                   const UnknownResult& failure, const FormulaRoadState& state) {
    std::string text = failure_message(formula.symbols, pack, failure, state.texts);
    if (text.empty()) text = std::visit(PlainSentence{formula}, failure.data);
    return targeted_result(failure_outcome(failure), fmt::format("{}: {}", formula.name, text), target, state);
}

// Turns the relative uncertainty into a count of certain digits and picks one of two messages by
// it. The outcome is OutOfScope in both cases, and the value appears at most inside the text, not
// in the result's value field.
SolveResult cancellation_result(const Pack& pack, const Formula& formula, const std::string& target, double value,
                                double relative_uncertainty, const FormulaRoadState& state) {
    const std::string display = display_name(formula, target);
    const std::string unit = kind_unit(pack, target_kind(formula, target));
    // Same rule as words_for: "1" stands for no unit, and the space is part of the text.
    const std::string unit_part = unit.empty() || unit == "1" ? std::string() : " " + unit;
    // Compared as a double first: an infinite uncertainty gives -inf here.
    const double certain = std::floor(-std::log10(relative_uncertainty));
    // The range is settled before the cast, because converting a negative, infinite or NaN double
    // to unsigned is undefined. NaN fails the comparison and gives 0; +inf is capped at 17, the
    // digits that identify a double exactly.
    const unsigned digits = certain >= 2 ? static_cast<unsigned>(std::min(certain, 17.0)) : 0;
    std::string message;
    // `digits` is now either 0 or from 2 to 17, and the value is printed with just that many, so
    // no uncertain digit is shown. The other branch names no value at all.
    if (digits >= 2) {
        message = fmt::format(
            "{}: with these inputs only about {} significant digits of {} ({}) are certain (nearly equal quantities "
            "cancel in the formula): {} ≈ {}{}. Give the inputs with more significant digits, or check that they are "
            "not almost equal by mistake.",
            formula.name, digits, display, target, display, format_sig(value, digits), unit_part);
    } else {
        message = fmt::format(
            "{}: with these inputs {} ({}) cannot be computed reliably: nearly equal quantities cancel in the "
            "formula. Give the inputs with more significant digits, or check that they are not almost equal by "
            "mistake.",
            formula.name, display, target);
    }
    return targeted_result(Outcome::OutOfScope, std::move(message), target, state);
}

// Builds the echo and the SI pairs first and gives up with the internal error if either fails.
// After that the reply is filled in the same way for a shown and a withheld value, apart from
// outcome, message and value.
SolveResult formula_solved_result(const Pack& pack, const Formula& formula, const std::string& target, double value,
                                  bool passed, const FormulaRoadState& state) {
    std::optional<std::vector<InputEcho>> used =
        inputs_echo(state.given_order, formula, pack, state.bindings, state.texts);
    if (!used) return internal_error_result();
    std::optional<std::vector<SiValue>> si = si_pairs(state.given_order, state.bindings);
    if (!si) return internal_error_result();
    // A value that failed the checks is withheld, but the reply still says why.
    std::string message;
    // Tested before `passed`, so the specific reason about units takes the place of the general
    // withheld message when both apply.
    if (!formula.dimensions_consistent)
        message = fmt::format("{}: the formula's units do not agree, so no value is shown.", formula.name);
    else if (!passed)
        message = std::string(withheld_value_message);
    SolveResult result = result_with_outcome(passed ? Outcome::Solved : Outcome::InternalError, std::move(message));
    if (passed) result.value = value;
    result.solved_for = target;
    result.si = std::move(*si);
    // The unit goes out as the pack gives it; "1" is not removed here, as it is in the message
    // texts.
    result.unit = kind_unit(pack, target_kind(formula, target));
    result.target = target;
    result.phrase = display_name(formula, target);
    result.name = formula.name;
    result.equation = formula.equation;
    // A copy, since `state` is const and the situation line is added to the result only.
    result.assumptions = state.assumptions;
    // All required conditions go into one entry, placed after the assumptions collected on the
    // way; a formula without any adds nothing.
    if (!formula.requires_.empty())
        result.assumptions.push_back("the situation is: " + joined(spaced_names(formula.requires_)));
    result.used_inputs = std::move(*used);
    return result;
}

}  // namespace qo::solve_detail
