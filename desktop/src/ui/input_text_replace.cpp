// Replacing the text of the ImGui field being edited.
#include "ui/input_text_replace.h"

#include <imgui_internal.h>

#include <cstring>

namespace qorvel {

bool replace_active_input_text(ImGuiID id, std::string_view text) {
    ImGuiInputTextState* state = ImGui::GetInputTextState(id);
    if (!state || ImGui::GetActiveID() != id) return false;
    const int length = static_cast<int>(text.size());
    // One wide character per byte at most, plus the terminator.
    state->TextW.resize(length + 1);
    const char* end = text.data() + text.size();
    const char* remaining = nullptr;
    state->CurLenW = ImTextStrFromUtf8(state->TextW.Data, state->TextW.Size, text.data(), end, &remaining);
    state->CurLenA = static_cast<int>(remaining - text.data());
    state->TextA.resize(length + 1);
    std::memcpy(state->TextA.Data, text.data(), text.size());
    state->TextA[length] = '\0';
    state->TextAIsValid = true;
    state->Stb.cursor = state->CurLenW;
    state->ClearSelection();
    state->CursorFollow = true;
    state->CursorAnimReset();
    return true;
}

}  // namespace qorvel
