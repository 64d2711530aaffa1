// The formula road: name each given input by a symbol of the formula, read it
// with its unit into SI, fill in defaults, choose the symbol to compute, solve
// for it and check the answer. The first input that fails ends the solve.
#include "core/solve_formula.h"

#include <algorithm>
#include <cmath>
#include <expected>
#include <iterator>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/checks.h"
#include "qo/core/coerce.h"
#include "core/formula_results.h"
#include "qo/core/number_format.h"
#include "qo/core/units.h"
#include "expr/solve_unknown.h"
#include "qo/pack/pack.h"
#include "qo/py/repr.h"

namespace qo {

namespace {

using solve_detail::FormulaRoadState;
using Refusal = std::unexpected<SolveResult>;

// Gives the refusal as a std::unexpected, so read_input can return it directly as its failed
// expected. Functions that return a plain SolveResult call result_with_outcome themselves.
Refusal invalid(std::string message) { return Refusal(result_with_outcome(Outcome::InvalidInput, std::move(message))); }

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(space);
    // Blank text has no first character to keep; without this return, substr would be called with
    // npos and throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// "name (kind in words[/role], unit)" for every symbol, in order.
std::string symbol_list(const Formula& formula, const Pack& pack) {
    std::string text;
    for (const FormulaSymbol& s : formula.symbols) {
        if (!text.empty()) text += ", ";
        // A role is shown only when it tells something: an empty role and "plain" both print the
        // kind alone, while any other is appended as "/role".
        const bool plain = s.role.empty() || s.role == "plain";
        fmt::format_to(std::back_inserter(text), "{} ({}{}, {})", s.name, spaced_name(s.kind), plain ? "" : "/" + s.role,
                       kind_unit(pack, s.kind));
    }
    return text;
}

// Records one value in SI together with the text that describes it. The contains test must come
// before the insertion, or no name would ever enter given_order. When two inputs resolve to the
// same symbol, the later value and text replace the earlier ones, but the name keeps its first
// place and is listed once.
void bind(FormulaRoadState& state, const std::string& name, double si, std::string text) {
    if (!state.bindings.contains(name)) state.given_order.push_back(name);
    state.bindings.insert_or_assign(name, si);
    state.texts.insert_or_assign(name, std::move(text));
}

// One given input, read as a number with a unit of its symbol's kind.
std::expected<void, SolveResult> read_input(const Pack& pack, const Formula& formula, const NamedInput& input,
                                            FormulaRoadState& state) {
    const std::optional<std::string> name = resolve_symbol(formula.symbols, pack, input.name);
    if (!name)
        return invalid(fmt::format("'{}' is not an input of {}. It takes: {}.", input.name, formula.key,
                                   symbol_list(formula, pack)));
    const FormulaSymbol* symbol = find_symbol(formula.symbols, *name);
    const QuantityKind* kind = symbol != nullptr ? pack.find_kind(symbol->kind) : nullptr;
    // A symbol whose kind cannot be found is a fault of the pack, not of the input, hence an
    // internal error instead of InvalidInput.
    if (kind == nullptr) return Refusal(internal_error_result());
    // The kind's own unit is the default, so a bare number such as 3.5 is taken to be in that
    // unit.
    const std::optional<Quantity> quantity = read_quantity(input.value, kind->unit);
    if (!quantity) return Refusal(unreadable_quantity_result(input.value, kind->name, kind->unit, input.name));
    const UnitResult<Unit> unit = parse_unit(quantity->unit);
    if (!unit) return Refusal(unreadable_quantity_result(input.value, kind->name, kind->unit, input.name));
    // Dimensions are compared before any conversion, since the factor of a unit of another
    // dimension would still yield a plausible number.
    if (unit->exponents != kind->dim)
        return invalid(fmt::format("{} is a {}: its unit must be like {}, not '{}'.", input.name, spaced_name(kind->name),
                                   kind->unit, quantity->unit));
    // The offset applies to absolute values only. With factor 1 and offset 273.15, an input of 25
    // becomes 298.15, but stays 25 when the kind is a difference.
    const double si = quantity->number * unit->factor + (kind->difference ? 0.0 : unit->offset);
    // A finite number can still leave the double range on the way to SI
    // ("1e308 km"); the solver is never handed an infinity.
    if (!std::isfinite(si))
        return invalid(fmt::format("{}={} is not a number.", input.name, input_value_repr(input.value)));
    // The stored text keeps the number and unit as read, not the SI value. An empty unit would
    // leave a trailing space, which trimmed removes.
    bind(state, *name, si, std::string(trimmed(format_sig(quantity->number, 6) + " " + quantity->unit)));
    return {};
}

// Symbols neither given nor asked for take their defaults; a default whose
// unit cannot be read is left out, so its symbol stays unknown.
void fill_defaults(const Formula& formula, const std::optional<std::string>& target, FormulaRoadState& state) {
    for (const FormulaSymbol& s : formula.symbols) {
        // An asked-for symbol must stay unbound even if it has a default, otherwise there would be
        // nothing left to solve for. With no target, the comparison with the empty optional is
        // false and skips no symbol.
        if (!s.default_ || state.bindings.contains(s.name) || s.name == target) continue;
        const UnitResult<Unit> unit = parse_unit(s.default_->unit);
        if (!unit) continue;
        const std::string assumption = s.default_->assumption.value_or(std::string());
        bind(state, s.name, s.default_->value * unit->factor + unit->offset, "default: " + assumption);
        state.assumptions.push_back(s.default_->assumption ? assumption : "default " + s.name);
    }
}

std::vector<std::string> unknown_names(const Formula& formula, const FormulaRoadState& state) {
    std::vector<std::string> unknowns;
    for (const FormulaSymbol& s : formula.symbols) {
        if (state.bindings.contains(s.name)) continue;
        // A name that occurs twice among the symbols counts once, so that inferred_target can rely
        // on a size of 1 meaning one unknown.
        if (std::find(unknowns.begin(), unknowns.end(), s.name) == unknowns.end()) unknowns.push_back(s.name);
    }
    return unknowns;
}

std::optional<std::string> inferred_target(const Formula& formula, const std::vector<std::string>& unknowns) {
    // A lone unknown is the target, whichever side of the formula it stands on. With several, the
    // left-hand symbol is chosen if it is among them, and the caller then reports the rest as
    // missing: unknowns F and m with lhs F give target F and a request for m.
    if (unknowns.size() == 1) return unknowns.front();
    if (std::find(unknowns.begin(), unknowns.end(), formula.lhs) != unknowns.end()) return formula.lhs;
    return std::nullopt;
}

SolveResult needs_input_result(const Pack& pack, const Formula& formula, std::string_view key,
                               const std::vector<std::string>& others, const std::optional<std::string>& target) {
    const std::optional<std::vector<std::string>> described = input_descriptions(others, formula, pack);
    if (!described) return internal_error_result();
    const std::string needs = described->empty() ? std::string("to know which quantity to compute (pass target=)")
                                                 : fmt::format("{}", fmt::join(*described, ", "));
    // Without a target the example call is built as if the left-hand symbol were wanted.
    const std::vector<std::string> hints =
        missing_input_hints(formula.symbols, pack, target ? std::string_view(*target) : std::string_view(formula.lhs));
    return result_with_outcome(Outcome::NeedsInput, fmt::format("{} needs {}. Example: solve({}, {}).", key, needs,
                                                                 str_repr(key), fmt::join(hints, ", ")));
}

// Solves for the target and checks the value against the formula itself.
SolveResult solve_target(const Pack& pack, const Formula& formula, const std::string& target,
                         const FormulaRoadState& state) {
    const UnknownResult answer = solve_for_unknown(formula, target, state.bindings);
    const auto* found = answer.get_if<UnknownResult::Found>();
    if (found == nullptr) return solve_detail::formula_failure_result(pack, formula, target, answer, state);
    // The answer goes into a copy, so the state handed to the result builders still holds only
    // inputs and defaults.
    Bindings check = state.bindings;
    check.insert_or_assign(target, found->value);
    const std::optional<ResidualRatio> ratio = residual_ratio(formula, check);
    // No ratio means that some term could not be evaluated or was not finite at the found value,
    // so the answer cannot be checked and is reported as a failure.
    if (!ratio)
        return solve_detail::formula_failure_result(pack, formula, target, UnknownResult::NoForm{target}, state);
    const bool passed = residual_accepted(*ratio);
    // A zero value has no relative uncertainty and counts as 0, which avoids the division.
    // Otherwise a value of 2 with uncertainty 1e-4 gives 5e-5, above the 1e-5 limit below.
    const double relative = found->value != 0 ? found->uncertainty / std::fabs(found->value) : 0.0;
    // Only a value that is otherwise sound is worth the warning about lost digits.
    if (passed && formula.dimensions_consistent && relative > 1e-5)
        return solve_detail::cancellation_result(pack, formula, target, found->value, relative, state);
    // A value that fails the residual check, or comes from a formula with inconsistent dimensions,
    // is still passed on, with the flag false.
    return solve_detail::formula_solved_result(pack, formula, target, found->value,
                                               passed && formula.dimensions_consistent, state);
}

}  // namespace

SolveResult solve_formula(const Pack& pack, const Formula& formula, std::string_view key,
                          std::span<const NamedInput> inputs, std::optional<std::string_view> target_text) {
    FormulaRoadState state;
    for (const NamedInput& input : inputs) {
        if (auto read = read_input(pack, formula, input, state); !read) return std::move(read).error();
    }

    std::optional<std::string> target;
    if (target_text) {
        target = resolve_symbol(formula.symbols, pack, *target_text);
        if (!target)
            return result_with_outcome(Outcome::InvalidInput,
                                       fmt::format("target '{}' is not a quantity of {}. It has: {}.", *target_text,
                                                   key, symbol_list(formula, pack)));
        if (state.bindings.contains(*target))
            return result_with_outcome(Outcome::InvalidInput,
                                       fmt::format("{} is given as an input and asked for as the target.", *target));
    }

    // This assignment must precede fill_defaults, which appends to the list; afterwards it would
    // erase the notes on defaults.
    state.assumptions = formula.assumptions;
    fill_defaults(formula, target, state);

    const std::vector<std::string> unknowns = unknown_names(formula, state);
    if (!target) target = inferred_target(formula, unknowns);
    // Defaults count as given here, so leaving out a symbol that has one does not make it unknown;
    // it has to be named as the target.
    if (unknowns.empty())
        return result_with_outcome(
            Outcome::InvalidInput,
            fmt::format("every quantity of {} is given; leave out the one to compute (or pass target=).", key));

    const std::vector<std::string> others =
        names_except(unknowns, target ? std::optional<std::string_view>(*target) : std::nullopt);
    // Solving needs exactly one unknown, the target itself.
    if (!target || !others.empty()) return needs_input_result(pack, formula, key, others, target);
    return solve_target(pack, formula, *target, state);
}

}  // namespace qo
