// Least sizes of interactive widgets and the height limit of pop-up lists:
// every button, pill, cross, check box, tab, field and drop-down at least 30
// points tall, and every pop-up list at most 320 points tall (longer lists
// scroll).
//
//   interactive_padding_y     pure: the vertical frame padding that brings a
//                             frame with text of this size to the least height
//   interactive_height        pure: a widget's height raised to the least one
//   push_interactive_padding  pushes that padding for the current font; pop
//                             it with ImGui::PopStyleVar()
//   pop_up_list_height        pure: a pop-up list's height for its content
#pragma once

#include <imgui.h>

namespace qorvel {

inline constexpr float kInteractiveHeight = 30;   // points
inline constexpr float kPopUpListMaxHeight = 320;  // points

// Pixels in, pixels out; never less than the padding the style asks for.
float interactive_padding_y(float font_pixels, float padding_pixels, float ppp);

// Pixels in, pixels out.
float interactive_height(float height_pixels, float ppp);

void push_interactive_padding(float ppp);

// Pixels in, pixels out: the content's height up to the limit.
float pop_up_list_height(float content_pixels, float ppp);

}  // namespace qorvel
