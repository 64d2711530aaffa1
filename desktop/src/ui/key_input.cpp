// Taking key presses before the widgets see them.
#include "ui/key_input.h"

#include <imgui_internal.h>

namespace qorvel {

int named_key(ImGuiKey key) { return ImGui::GetIO().KeyMap[key]; }

namespace {
bool valid(int index) { return index >= 0 && index < IM_ARRAYSIZE(ImGuiIO::KeysDown); }
}  // namespace

bool key_pressed(int index) { return valid(index) && ImGui::IsKeyPressed(index, false); }

bool take_key_press(int index) {
    if (!key_pressed(index)) return false;
    // ImGui 1.86 derives presses from the down flag and its duration. The
    // back end sets the flag again only on the next press event, so a
    // released flag with no duration reads as "up" now and in later frames,
    // and no later frame sees the same press as new.
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDown[index] = false;
    io.KeysDownDuration[index] = -1.0f;
    io.KeysDownDurationPrev[index] = -1.0f;
    return true;
}

bool enter_pressed() { return key_pressed(named_key(ImGuiKey_Enter)) || key_pressed(named_key(ImGuiKey_KeyPadEnter)); }

bool take_enter_press() {
    const bool main = take_key_press(named_key(ImGuiKey_Enter));
    const bool keypad = take_key_press(named_key(ImGuiKey_KeyPadEnter));
    return main || keypad;
}

bool command_held() { return ImGui::GetIO().KeyCtrl; }
bool shift_held() { return ImGui::GetIO().KeyShift; }

bool any_widget_has_keyboard_focus() { return ImGui::GetActiveID() != 0; }
bool has_keyboard_focus(ImGuiID id) { return id != 0 && ImGui::GetActiveID() == id; }

}  // namespace qorvel
