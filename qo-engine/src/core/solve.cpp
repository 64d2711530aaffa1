// The solve entry: a capability of a Pack computed from named inputs, by its
// procedure or its formula.
#include "qo/core/solve.h"

#include <fmt/format.h>

#include "core/solve_formula.h"
#include "core/solve_procedure.h"
#include "qo/pack/pack.h"

namespace qo {

SolveResult solve(const Pack& pack, std::string_view key, std::span<const NamedInput> inputs,
                  std::optional<std::string_view> target) {
    // Procedures first: a key that names both a procedure and a formula is
    // the procedure's.
    if (const Procedure* procedure = pack.find_procedure(key)) return solve_procedure(pack, *procedure, inputs);
    if (const Formula* formula = pack.find_formula(key)) return solve_formula(pack, *formula, key, inputs, target);
    return result_with_outcome(Outcome::InvalidInput, fmt::format("unknown capability '{}'", key));
}

}  // namespace qo
