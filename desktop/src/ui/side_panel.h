// The left side panel's slide in and out and its width.
//
//   advance_slide     pure: the next progress (0 hidden .. 1 fully out)
//   side_panel_slide  the progress of one panel this frame; a panel seen for
//                     the first time starts where it is asked to be, and
//                     animations off (automation runs) jump to the end
//   side_panel_width / set_side_panel_width  the width it was last drawn with
//   resize_handle     a drag handle along a panel's right edge
#pragma once

#include <imgui.h>

#include <optional>

#include "app/frame_records.h"
#include "window/ui_context.h"

namespace qorvel {

// The toolkit's slide takes this long from one end to the other.
inline constexpr float kSlideSeconds = 1.0f / 12.0f;

float advance_slide(float progress, bool expanded, float seconds, float duration);

// Asks for repaints while the panel moves.
float side_panel_slide(UiContext& context, ImGuiID id, bool expanded);

// None while the panel has never been drawn.
std::optional<float> side_panel_width(ImGuiID id);
void set_side_panel_width(ImGuiID id, float width);

// Drawn inside the panel's window over its right edge (`rect`, points);
// returns the width after this frame's drag, clamped to [least, most].
float resize_handle(UiContext& context, const Rect& rect, float width, float least, float most);

}  // namespace qorvel
