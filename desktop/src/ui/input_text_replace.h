// Replacing what an ImGui text field shows while it is being edited.
//
// An active InputText edits its own copy of the text and ignores changes
// to the caller's buffer until it loses focus; code that rewrites the
// buffer meanwhile (the ask box's history browsing) calls this as well,
// with the same text, so the field shows it with the cursor at the end.
#pragma once

#include <imgui.h>

#include <string_view>

namespace qorvel {

// Does nothing (false) unless the field with this id is the one active.
bool replace_active_input_text(ImGuiID id, std::string_view text);

}  // namespace qorvel
