// Pop-up lists: drop-downs and menus at most 320 points tall, each scrolling
// with a thin floating scroll bar of its own.
//
//   drop_down          a drop-down: the toolkit's closed frame, and opened, a
//                      list of entries 30 points tall, scrolled to the chosen
//                      one; returns the position of the entry picked
//   begin_pop_up_list  a pop-up window of the caller's items (a menu)
//                      bounded the same way; end it with end_pop_up_list
#pragma once

#include <imgui.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qorvel {

struct DropDownEntry {
    std::string text;
    bool selected = false;
};

// At the cursor, as wide as the next item width; `shown` is the closed text.
std::optional<std::size_t> drop_down(const char* id, const char* shown, const std::vector<DropDownEntry>& entries,
                                     float ppp);

// ImGui::BeginPopupEx for `popup`, sized to its items, at most `max_width`
// pixels wide; call end_pop_up_list only when it returned true.
bool begin_pop_up_list(ImGuiID popup, float max_width, float ppp);
void end_pop_up_list(float ppp);

}  // namespace qorvel
