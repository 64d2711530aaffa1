// The model's figure provider: the figures of a solved capability, picked by
// its key from a table of one or two builder slots per capability.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

using FigureBuilder = std::optional<qo::Figure> (*)(qo::FigureRequest& request);

// One place in a capability's list of figures: the builder's name and the
// builder; an empty slot has neither, a named one always has its builder.
struct FigureSlot {
    std::string_view builder;
    FigureBuilder build = nullptr;
};

// A capability and its first and second figure (an empty name: no figure).
struct FigureRow {
    std::string_view key;
    FigureSlot first;
    FigureSlot second;
};

// Every capability of the model, sorted by key.
std::span<const FigureRow> figure_table();
const FigureRow* find_figure_row(std::string_view key);

// The figures of the solved request, in slot order; empty when the key has
// none. Never fails.
std::vector<qo::Figure> build_figures(qo::FigureRequest& request);

}  // namespace orvane::figures
