// The formula road is not built yet: every formula capability answers with
// an internal error that says so, rather than a wrong or partial answer.
#include "core/solve_formula.h"

#include <string>

namespace qo {

namespace {
constexpr std::string_view formula_road_unavailable = "the formula road is not available";
}  // namespace

SolveResult solve_formula(const Pack& /*pack*/, const Formula& /*formula*/, std::string_view /*key*/,
                          std::span<const NamedInput> /*inputs*/, std::optional<std::string_view> /*target*/) {
    return result_with_outcome(Outcome::InternalError, std::string(formula_road_unavailable));
}

}  // namespace qo
