// The figure dispatcher: the model's figures (at most 4) followed by the
// engine's live figures (at most 4) of one solved capability.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/core/input_value.h"
#include "qo/core/solve_result.h"
#include "qo/figures/figure.h"

namespace qo {

struct Pack;

struct CachedSolve {
    SolveResult result;
    uint64_t work = 0;
};

inline constexpr std::size_t max_model_figures = 4;

std::vector<Figure> make_figures(const Pack& pack, std::string_view key, std::span<const NamedInput> inputs,
                                 std::optional<std::string_view> target, std::optional<uint64_t> budget,
                                 std::optional<double> ms, std::optional<CachedSolve> cached, bool clock);

}  // namespace qo
