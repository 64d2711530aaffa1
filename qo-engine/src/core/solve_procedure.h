// The procedure road of the solve entry, in its stages. Not part of the
// module's surface: callers use core/solve.h.
//
//   solve_procedure          the whole road, first failure wins:
//     read_procedure_inputs    each given input by its declared type and kind
//     missing_inputs_result    NEEDS_INPUT for required inputs not given
//     whole_number_refusal     "integer" kinds bound to a fraction
//     condition_refusal        the procedure's conditions on the bindings
//     run_native_procedure     the model's procedure runner    } one of the
//     evaluate_procedure       the outputs' own expressions    } two
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qo/core/input_value.h"
#include "qo/core/solve_result.h"
#include "qo/core/text_hash.h"
#include "qo/pack/procedure_runner.h"

namespace qo {

struct Pack;
struct Procedure;

SolveResult solve_procedure(const Pack& pack, const Procedure& procedure, std::span<const NamedInput> inputs);

namespace solve_detail {

// The inputs of one procedure solve as read. A symbol given twice keeps the
// later value and its first place in the given order.
struct ProcedureInputs {
    TextMap<double> bindings;               // number inputs, SI values
    std::vector<std::string> given_order;   // number inputs, first-given order
    NativeArguments arguments;              // every accepted input
    TextMap<std::string> texts;             // inputs read as text (choices, texts)

    std::vector<SiValue> si() const;
};

// Either every given input read, or the refusal of the first that fails.
std::expected<ProcedureInputs, SolveResult> read_procedure_inputs(const Pack& pack, const Procedure& procedure,
                                                                  std::span<const NamedInput> inputs);

std::optional<SolveResult> missing_inputs_result(const Procedure& procedure, const ProcedureInputs& inputs);
std::optional<SolveResult> whole_number_refusal(const Procedure& procedure, const ProcedureInputs& inputs,
                                                std::span<const SiValue> si);
std::optional<SolveResult> condition_refusal(const Procedure& procedure, const ProcedureInputs& inputs,
                                             std::span<const SiValue> si);

SolveResult run_native_procedure(const Pack& pack, const Procedure& procedure, const ProcedureInputs& inputs,
                                 std::span<const SiValue> si);
SolveResult evaluate_procedure(const Pack& pack, const Procedure& procedure, const ProcedureInputs& inputs,
                               std::span<const SiValue> si);

}  // namespace solve_detail
}  // namespace qo
