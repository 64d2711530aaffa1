// Sizes of the toolkit's own widgets (text fields, drop-downs) that its
// style cannot hold: at least 30 points tall, and drop-down lists at most
// 320 points tall (longer lists scroll).
//
//   interactive_padding_y   pure: the vertical frame padding that brings a
//                           frame with text of this size to the least height
//   push_interactive_padding  pushes that padding for the current font; pop
//                           it with ImGui::PopStyleVar()
//   begin_drop_down         ImGui::BeginCombo with the list's height limit
#pragma once

#include <imgui.h>

namespace qorvel {

inline constexpr float kInteractiveHeight = 30;  // points
inline constexpr float kDropDownMaxHeight = 320;  // points

// Pixels in, pixels out; never less than the padding the style asks for.
float interactive_padding_y(float font_pixels, float padding_pixels, float ppp);

void push_interactive_padding(float ppp);

bool begin_drop_down(const char* id, const char* shown, float ppp);

}  // namespace qorvel
