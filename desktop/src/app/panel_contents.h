// What the frame hands each of its panels: the frame (app_frame.cpp) creates
// the panels and modal views and calls these to fill them. Each is called
// inside the panel's ImGui window, margins applied, cursor at the top left.
//
// Geometry: `Rect`s and every size in the records are points; ImGui's
// coordinates are pixels, points * context.pixels_per_point().
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "theme/palette.h"

namespace qorvel {

using RegionPairs = std::vector<std::pair<std::string, Rect>>;

// Top bar (52 points high): navigation toggle, title, breadcrumb, About and
// theme buttons. `wide`: the navigation shows.
void draw_top_bar_contents(App& app, UiContext& context, const Palette& palette, bool wide, const Rect& screen);

// Navigation side panel: search box with its hits, the model's topics.
void draw_navigation_contents(App& app, UiContext& context, const Palette& palette);

struct AskPanelInput {
    bool had_focus = false;  // the ask box had keyboard focus at the start of the frame
    bool narrow = false;     // window narrower than 800 points
    std::string hint;        // the example question shown in an empty box
};

// Ask panel (bottom): the ask box and its button. May set `send`; fills
// `regions` with (name, rectangle) pairs for the frame to record.
void draw_ask_panel_contents(App& app, UiContext& context, const Palette& palette, const AskPanelInput& input,
                             RegionPairs& regions, bool& send);

// Central panel: notice and reading banner, then the model page or the
// capability page.
void draw_central_contents(App& app, UiContext& context, const Palette& palette);

// About box card; true when the user asked to close it.
bool draw_about_contents(App& app, UiContext& context, const Palette& palette);

// The ImGui id of the ask box's text field (made from "composer").
ImGuiID ask_box_id();

}  // namespace qorvel
