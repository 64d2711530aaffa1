// A selectable row of the navigation lists: the full available width, 27
// points high, a soft fill when selected (with an accent bar at its left
// edge) or hovered, and its label on one line cut with "…".
#pragma once

#include <string_view>

#include "theme/buttons.h"
#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

inline constexpr float kListRowHeight = 27;  // points

// The row's response: clicked, hovered and its rectangle (pixels). The label
// is also the row's ImGui id within the current id stack.
ButtonResult list_row(UiContext& context, const Palette& palette, std::string_view label, bool selected,
                      bool emphasised);

}  // namespace qorvel
