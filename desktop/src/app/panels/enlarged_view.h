// The contents of the enlarged figure's card: a header row with the title
// and the Close / Previous / Next buttons (regions "close_button",
// "previous_button", "next_button"), the picture fitted to the window
// ("enlarged_figure") and the caption. The frame draws the modal card
// around it and queues the action the buttons leave in `pending`.
#pragma once

#include <cstddef>
#include <optional>

#include "app/panel_contents.h"

namespace qorvel {

// The scale from the figure's natural size (points) to the shown size
// for a screen of this size.
float enlarged_scale(float screen_width, float screen_height, float figure_width, float figure_height);

// The picture width to ask for, in pixels: whole steps of 48, at least 64
// wide before rounding, at most 4096.
std::uint32_t enlarged_pixel_width(float shown_width_points, float pixels_per_point);

void draw_enlarged_contents(App& app, UiContext& context, const Palette& palette, std::size_t index,
                            const Rect& screen, RegionPairs& regions, std::optional<Action>& pending);

}  // namespace qorvel
