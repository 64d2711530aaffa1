// Panels around the window's edges, as ImGui windows at exact places:
//
//   PanelLayout   splits the screen in drawing order: each top, left or
//                 bottom panel takes its strip from what is left, and the
//                 central panel gets the rest (pure arithmetic, points)
//   begin_panel   an undecorated window over the panel's rectangle, its
//                 frame painted (fill, 1-point border line, separator
//                 line), contents in a child area inset by the margins
//   end_panel     closes it and gives the height its contents used, for
//                 panels that size to their contents
//
// Panels never come to the front when clicked, so modal views stay above.
#pragma once

#include <optional>

#include "app/frame_records.h"
#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

struct Margins {
    float left = 0, right = 0, top = 0, bottom = 0;  // points
};

enum class PanelEdge { none, top, bottom, left, right };

struct PanelFrame {
    Rgba fill;
    std::optional<Rgba> border;  // a 1-point line around the panel
    Margins margins;
    PanelEdge separator = PanelEdge::none;  // a 1-point border-coloured line on this edge
    Rgba separator_colour;
};

class PanelLayout {
public:
    explicit PanelLayout(const Rect& screen) : rest_(screen) {}
    Rect take_top(float height);
    Rect take_left(float width);
    Rect take_bottom(float height);
    const Rect& rest() const { return rest_; }

private:
    Rect rest_;
};

// Opens the panel; its contents see a window whose cursor is at the top
// left inside the margins. Always pair with end_panel.
void begin_panel(UiContext& context, const char* id, const Rect& rect, const PanelFrame& frame);
// The height in points the contents used, the margins included.
float end_panel(UiContext& context, const PanelFrame& frame);
// The same in two steps, for drawing on the panel's own window (over its
// margins) after the contents: end_panel_contents, then end_panel_window.
float end_panel_contents(UiContext& context, const PanelFrame& frame);
void end_panel_window();

// The height a panel sizing to its contents had in its last frame, at least
// `least` (points); remembered under the panel's id.
float remembered_panel_height(const char* id, float least);
// Stores it; true when it changed (the frame should be drawn again).
bool remember_panel_height(const char* id, float height);

}  // namespace qorvel
