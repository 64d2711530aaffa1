// Reading the given inputs of a procedure, each by its declaration: numbers
// here (with the unit of their kind when the pack has one), every other type
// through coerce_input. The first input that fails ends the reading.
#include <cmath>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "core/checks.h"
#include "qo/core/coerce.h"
#include "core/solve_procedure.h"
#include "qo/core/units.h"
#include "qo/pack/pack.h"

namespace qo::solve_detail {

namespace {

using Refusal = std::unexpected<SolveResult>;

// Wraps the message in an InvalidInput result. The std::unexpected it returns converts to any
// std::expected whose error is a SolveResult, so one helper serves the readers of numbers, of
// coerced values and of the whole input list.
Refusal invalid(std::string message) { return Refusal(result_with_outcome(Outcome::InvalidInput, std::move(message))); }

// "symbol (meaning)" for every declared input, in order.
std::string declared_inputs_text(const Procedure& procedure) {
    std::string text;
    for (const InputSpec& spec : procedure.inputs) {
        // The text is empty only before the first input, since each entry adds at least " ()", so
        // the separator never leads or trails.
        if (!text.empty()) text += ", ";
        fmt::format_to(std::back_inserter(text), "{} ({})", spec.symbol, spec.meaning);
    }
    return text;
}

// A number with a unit, converted to SI by the unit of the input's kind.
std::expected<double, SolveResult> read_kind_number(const QuantityKind& kind, const NamedInput& input) {
    // Splitting the text and parsing its unit can fail separately; both failures give the same
    // refusal, which names the kind and its expected unit.
    const std::optional<Quantity> quantity = read_quantity(input.value, kind.unit);
    if (!quantity) return Refusal(unreadable_quantity_result(input.value, kind.name, kind.unit, input.name));
    const UnitResult<Unit> unit = parse_unit(quantity->unit);
    if (!unit) return Refusal(unreadable_quantity_result(input.value, kind.name, kind.unit, input.name));
    // Dimensions are compared before any conversion. Without this, "5 s" given for a length would
    // pass as 5, because factor and offset alone do not tell what a unit measures.
    if (unit->exponents != kind.dim)
        return invalid(fmt::format("{} is a {}: its unit must be like {}, not '{}'.", input.name, spaced_name(kind.name),
                                   kind.unit, quantity->unit));
    // The offset shifts the zero point, so it counts for a reading but not for a difference. With
    // degC (factor 1, offset 273.15), 20 becomes 293.15 for an ordinary kind and stays 20 for a
    // difference kind.
    const double si = quantity->number * unit->factor + (kind.difference ? 0.0 : unit->offset);
    // A finite number can still leave the double range on the way to SI
    // ("1e308 km"); no procedure is handed an infinity.
    if (!std::isfinite(si))
        return invalid(fmt::format("{}={} is not a number.", input.name, input_value_repr(input.value)));
    return si;
}

// The kind decides whether a unit is read. "number", a pack without kinds, and a kind name the
// pack does not hold all end at the plain reader. Wholeness of an "integer" input is not tested
// here but later, by whole_number_refusal, once all inputs are read.
std::expected<double, SolveResult> read_number_input(const Pack& pack, const InputSpec& spec, const NamedInput& input) {
    if (spec.kind != "number" && !pack.kinds.empty()) {
        if (const QuantityKind* kind = pack.find_kind(spec.kind)) return read_kind_number(*kind, input);
    }
    auto x = read_plain_number(input.value, input.name);
    if (!x) return invalid(std::move(x).error() + '.');
    return *x;
}

// Keeps the rule that every symbol in given_order has a binding, which ProcedureInputs::si relies
// on when it dereferences its lookup unchecked. The order grows only on a first insertion: a=1,
// b=2, a=3 leaves the order a, b with a bound to 3.
void store_number(ProcedureInputs& read, const std::string& symbol, double value) {
    const auto [slot, added] = read.bindings.insert_or_assign(symbol, value);
    if (added) read.given_order.push_back(symbol);
    // Numbers go into the arguments too, because missing_inputs_result looks there and a native
    // runner is handed nothing else.
    read.arguments.insert_or_assign(symbol, CoercedInput::Number{value});
}

// A failed coercion may bring its own message, which lacks the final period; without one, the
// refusal is built from the declared type and the value as given.
std::expected<CoercedInput, SolveResult> coerce(const InputSpec& spec, const NamedInput& input) {
    CoerceResult coerced = coerce_input(spec, input.value);
    if (coerced) return std::move(*coerced);
    if (coerced.error().message) return invalid(*coerced.error().message + '.');
    return invalid(fmt::format("{}: expected a {}, got {}.", input.name, spec.type, input_value_repr(input.value)));
}

void store_coerced(ProcedureInputs& read, const std::string& symbol, CoercedInput value) {
    // The text is copied before the value is moved on the next line; in the other order it would
    // be read from a moved-from object. Values that are not text reach the arguments only.
    if (const auto* text = value.get_if<CoercedInput::Text>()) read.texts.insert_or_assign(symbol, text->value);
    read.arguments.insert_or_assign(symbol, std::move(value));
}

enum class Reading { Number, Coercion, Unsupported };

// An input with no declared type counts as a number. A "choice" is coerced for every procedure,
// while the remaining types are accepted only when the procedure is native.
Reading reading_of(const Procedure& procedure, const InputSpec& spec) {
    if (spec.type.empty() || spec.type == "number") return Reading::Number;
    if (spec.type == "choice" || procedure.native) return Reading::Coercion;
    return Reading::Unsupported;
}

}  // namespace

// Walks the inputs given, not those declared, so an omitted required input goes unnoticed here and
// is left to missing_inputs_result. An empty list yields an empty ProcedureInputs, and a failure
// drops whatever was read before it.
std::expected<ProcedureInputs, SolveResult> read_procedure_inputs(const Pack& pack, const Procedure& procedure,
                                                                  std::span<const NamedInput> inputs) {
    ProcedureInputs read;
    for (const NamedInput& input : inputs) {
        const InputSpec* spec = procedure.find_input(input.name);
        if (spec == nullptr)
            return invalid(fmt::format("'{}' is not an input of {}. It takes: {}.", input.name, procedure.key,
                                       declared_inputs_text(procedure)));
        switch (reading_of(procedure, *spec)) {
        case Reading::Number: {
            auto x = read_number_input(pack, *spec, input);
            if (!x) return Refusal(std::move(x).error());
            // Stored under the declared symbol rather than the name given, because the later
            // stages look values up by the symbol of the specification.
            store_number(read, spec->symbol, *x);
            break;
        }
        case Reading::Coercion: {
            auto value = coerce(*spec, input);
            if (!value) return Refusal(std::move(value).error());
            store_coerced(read, spec->symbol, std::move(*value));
            break;
        }
        case Reading::Unsupported:
            return invalid(fmt::format("{}: a {} input is not supported by this build.", input.name, spec->type));
        }
    }
    return read;
}

}  // namespace qo::solve_detail
