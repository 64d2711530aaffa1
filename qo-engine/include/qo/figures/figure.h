// The figure records every figure of the system passes through:
//
//   Figure         one finished figure of an answer (slug, kind, title, svg,
//                  caption), plus whether a non-finite number was written
//                  into it
//   FigureRequest  what the model's figure provider receives: the solved
//                  answer to draw and the count of its extra solves
//   ExtraInput     one input an extra solve adds or replaces
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qo/core/input_value.h"
#include "qo/core/solve_result.h"

namespace qo {

struct Pack;

struct Figure {
    std::string slug;
    std::string kind;
    std::string title;
    std::string svg;
    std::string caption;
    // A number that was not finite went into the svg (written as 0): the
    // dispatcher drops such a figure.
    bool nonfinite = false;
};

inline constexpr uint32_t figure_solve_limit = 400;

struct FigureRequest {
    const Pack& pack;
    std::string key;  // as requested, with its underscores
    std::span<const NamedInput> inputs;
    const SolveResult& solved;
    std::optional<std::string> target;
    uint32_t solves_used = 0;
    uint32_t solve_limit = figure_solve_limit;
};

struct ExtraInput {
    std::string name;
    InputValue value;
};

}  // namespace qo
