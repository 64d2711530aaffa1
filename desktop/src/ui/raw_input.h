// Emptying a frame's raw input, for windows that only automation drives:
// called after the platform back end wrote the frame's input into ImGui's IO
// and before ImGui::NewFrame reads it.
#pragma once

#include <imgui.h>

namespace qorvel {

// No key down, no characters, no modifiers, no buttons or wheel, and the
// pointer gone from the window (so it hovers nothing).
void clear_raw_input(ImGuiIO& io);

}  // namespace qorvel
