// A native procedure: the model's runner computes it from the arguments, and
// its outcome becomes the result. A refusal is the user's (INVALID_INPUT
// after the capability's name); no result, or no runner at all, is a defect.
#include <type_traits>
#include <variant>

#include "core/solve_procedure.h"
#include "qo/pack/pack.h"

namespace qo::solve_detail {

SolveResult run_native_procedure(const Pack& pack, const Procedure& procedure, const ProcedureInputs& inputs,
                                 std::span<const SiValue> si) {
    if (!pack.native) return internal_error_result();
    const NativeOutcome outcome = pack.native(procedure.key, inputs.arguments);
    return std::visit(
        [&](const auto& answer) -> SolveResult {
            using Answer = std::decay_t<decltype(answer)>;
            if constexpr (std::is_same_v<Answer, NativeOutcome::Refused>) {
                return procedure_error_result(procedure, si, answer.message);
            } else if constexpr (std::is_same_v<Answer, NativeOutcome::Solved>) {
                return solved_result(procedure, outputs_to_values(procedure, pack, answer.outputs), answer.residual,
                                     {si, inputs.given_order, inputs.bindings, inputs.texts}, pack);
            } else {
                return internal_error_result();
            }
        },
        outcome.data);
}

}  // namespace qo::solve_detail
