// The answer to one solve request, and the builders that fill it.
//
//   SolveResult            outcome, message, value, unit, outputs, inputs used
//   result_with_outcome    a bare outcome and message
//   internal_error_result  the engine's defect answer
//   procedure_error_result a procedure's refusal, "<name>: <message>."
//   solved_result          a procedure's outputs, checked by their residual
//   outputs_to_values      a runner's outputs with the units of their kinds
//   unit_of_kind           the unit text of a kind ("" for "number")
//
// The JSON form is in core/solve_result_json.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qo/core/outcome.h"
#include "qo/core/text_hash.h"
#include "qo/json/json_value.h"

namespace qo {

struct Pack;
struct Procedure;
struct NativeOutput;

// One number input as used, in SI units.
struct SiValue {
    std::string symbol;
    double value = 0;
    friend bool operator==(const SiValue&, const SiValue&) = default;
};

// One named output of a solved capability.
struct OutputValue {
    std::string symbol;
    json::Value value;  // as the procedure produced it
    std::string unit;   // possibly empty
    friend bool operator==(const OutputValue&, const OutputValue&) = default;
};

// One input as used by a solve.
struct InputEcho {
    std::string name;
    std::string unit;  // the unit of the input's kind, possibly empty
    double value = 0;  // SI value; NaN for a text input
    std::string text;  // the input's text; empty for a number input
    friend bool operator==(const InputEcho&, const InputEcho&) = default;
};

struct SolveResult {
    Outcome outcome = Outcome::InternalError;
    std::string message;  // empty for a solved answer
    std::optional<double> value;
    std::optional<std::string> unit;
    std::optional<std::string> solved_for;
    std::vector<SiValue> si;
    std::vector<OutputValue> values;
    std::optional<std::string> target;
    std::string phrase;
    std::vector<std::string> assumptions;
    std::string name;
    std::string equation;
    std::vector<InputEcho> used_inputs;  // kept in the record, never written
};

// The residual a solved procedure may have at most.
inline constexpr double solved_residual_limit = 1e-9;

inline constexpr std::string_view internal_error_message =
    "Internal error: this is a defect in the engine, not a property of your question. Please report it with the "
    "question.";
inline constexpr std::string_view withheld_value_message =
    "I computed a value but it did not pass the checks, so I am not showing it.";

SolveResult result_with_outcome(Outcome outcome, std::string message);
SolveResult internal_error_result();

SolveResult procedure_error_result(const Procedure& procedure, std::span<const SiValue> si, std::string_view message);

std::string unit_of_kind(const Pack& pack, std::string_view kind);

std::vector<OutputValue> outputs_to_values(const Procedure& procedure, const Pack& pack,
                                           std::span<const NativeOutput> outputs);

// What a solved procedure hands over besides its value records.
struct SolvedInputs {
    std::span<const SiValue> si;                  // the number inputs in SI, first-given order
    std::span<const std::string> given_order;     // their symbols, in that order
    const TextMap<double>& bindings;              // symbol -> SI value
    const TextMap<std::string>& texts;            // symbol -> text of a text input
};

// SOLVED with the primary output's value when the residual is at most
// solved_residual_limit; otherwise INTERNAL_ERROR withholding every value
// (a NaN residual never passes).
SolveResult solved_result(const Procedure& procedure, std::vector<OutputValue> values, double residual,
                          const SolvedInputs& inputs, const Pack& pack);

}  // namespace qo
