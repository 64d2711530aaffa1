// A number input as the solved result used it: the first "si" entry of the
// name, when present and finite.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

inline std::optional<double> solved_input(const qo::SolveResult& result, std::string_view name) {
    for (const qo::SiValue& entry : result.si)
        if (entry.symbol == name) return std::isfinite(entry.value) ? std::optional(entry.value) : std::nullopt;
    return std::nullopt;
}

}  // namespace orvane::figures
