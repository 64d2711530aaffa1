// What the formula road does around the formula solver: naming a symbol from
// what the caller wrote, reading a number with a unit, the sentences for the
// solver's refusals, and the lists a result keeps. The procedure road uses
// read_quantity only.
//
//   resolve_symbol       a name, kind/role, kind, label or description -> symbol
//   read_quantity        "3.5 kg" -> (3.5, "kg"); a bare number takes the default unit
//   residual_ratio       how well bindings satisfy a formula, and whether they pass
//   failure_message      an UnknownResult refusal -> one sentence
//   value_with_unit, values_text, missing_input_hints, input_descriptions
//                        the texts around those sentences
//   inputs_echo, si_pairs  the inputs used and the given values in SI
//   kind_unit, find_symbol, names_except, spaced_name(s)  small helpers
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qo/core/input_value.h"
#include "qo/core/solve_result.h"
#include "qo/core/text_hash.h"
#include "core/unknown_result.h"

namespace qo {

struct Pack;
struct Formula;
struct FormulaSymbol;

// Symbol name -> SI value.
using Bindings = TextMap<double>;
// Symbol name -> the text the caller typed for it.
using InputTexts = TextMap<std::string>;

// ---- Naming ----------------------------------------------------------------

// The one symbol the text names, or none. By exact name; by "kind/role"
// ("kind/" meaning the plain role); by kind (trimmed, lower-cased, "_" and
// " " alike); by a label of the pack; by description. See checks_names.cpp.
std::optional<std::string> resolve_symbol(std::span<const FormulaSymbol> symbols, const Pack& pack,
                                          std::string_view text);

const FormulaSymbol* find_symbol(std::span<const FormulaSymbol> symbols, std::string_view name);

// The unit text of the kind, or empty when the pack has no such kind.
std::string kind_unit(const Pack& pack, std::string_view kind);

// The names that differ from `other`, in order (all of them when it is absent).
std::vector<std::string> names_except(std::span<const std::string> names, std::optional<std::string_view> other);

// Each text with every "_" replaced by a space.
std::string spaced_name(std::string_view text);  // "_" -> " "
std::vector<std::string> spaced_names(std::span<const std::string> texts);

// ---- Reading a number with a unit ------------------------------------------

struct Quantity {
    double number = 0;
    std::string unit;
    friend bool operator==(const Quantity&, const Quantity&) = default;
};

// An integer or float input with the default unit; a text as a leading
// decimal number and the unit text after it (the default unit when nothing
// follows). None for a JSON value, a text without a leading number, and any
// number that is not finite (NaN from an unreadable JSON number, or a text
// that overflows), so no infinity or NaN reaches a unit conversion.
std::optional<Quantity> read_quantity(const InputValue& value, std::string_view default_unit);

// ---- Residual check --------------------------------------------------------

// How far the bindings are from satisfying the formula: |sum of the residual
// terms| relative to the scale of the terms (and of the bounded ones), and
// the terms' summed error bounds relative to the same scale.
struct ResidualRatio {
    double ratio = 0;
    double error_ratio = 0;
};

// None when a term cannot be evaluated or is not finite; (0, 0) when every
// term is 0. See residual_ratio.cpp.
std::optional<ResidualRatio> residual_ratio(const Formula& formula, const Bindings& bindings);

// The bindings pass when the ratio is at most 1e-9, or within 4 times what
// rounding alone could leave.
bool residual_accepted(const ResidualRatio& r);

// ---- Sentences -------------------------------------------------------------

// The sentence for a refusal of the formula solver; empty for Found, for a
// name that is no symbol of the formula, and for AllRejected without values.
std::string failure_message(std::span<const FormulaSymbol> symbols, const Pack& pack, const UnknownResult& result,
                            const InputTexts& texts);

// format_sig to 4 figures, then a space and the unit when there is one.
std::string value_with_unit(double x, std::string_view unit);

// format_sig of each value to 6 figures.
std::vector<std::string> values_text(std::span<const double> values);

// "name='... unit'" for every symbol but `leave_out`, in order.
std::vector<std::string> missing_input_hints(std::span<const FormulaSymbol> symbols, const Pack& pack,
                                             std::string_view leave_out);

// "name (description or kind, unit)" for each name; none when a name is no
// symbol of the formula (a defect of the caller).
std::optional<std::vector<std::string>> input_descriptions(std::span<const std::string> names,
                                                           const Formula& formula, const Pack& pack);

// ---- Lists the result keeps ------------------------------------------------

// One record per name: its kind's unit (empty when no symbol has the name),
// its bound value and its typed text. None when a name is unbound (a defect
// of the caller).
std::optional<std::vector<InputEcho>> inputs_echo(std::span<const std::string> names, const Formula& formula,
                                                  const Pack& pack, const Bindings& bindings,
                                                  const InputTexts& texts);

// (name, bound value) per name; none when a name is unbound.
std::optional<std::vector<SiValue>> si_pairs(std::span<const std::string> names, const Bindings& bindings);

}  // namespace qo
