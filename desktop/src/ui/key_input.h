// Keys the program handles before its widgets, over ImGui 1.86's key
// arrays: a key is an index into io.KeysDown (the platform's key code; the
// GLFW back end codes letters as their ASCII capitals).
//
//   key_pressed / take_key_press  a press in this frame; taking removes it
//                                 so that no widget drawn later sees it
//   command_held, ...             modifiers (Command is Ctrl here)
//   has_keyboard_focus            which widget edits (ImGui's active id)
#pragma once

#include <imgui.h>

namespace qorvel {

// The index ImGui maps one of its named keys to (-1 when unmapped).
int named_key(ImGuiKey key);
constexpr int letter_key(char capital) { return capital; }

bool key_pressed(int index);
// True when the key was pressed in this frame; the press is then removed:
// IsKeyPressed and IsKeyDown are false for it until it is pressed again.
bool take_key_press(int index);

// Enter or the keypad's Enter.
bool enter_pressed();
bool take_enter_press();

bool command_held();
bool shift_held();

// Some widget holds the keyboard (a text field being edited, a slider
// being dragged); decided from the last frame's state at the top of a frame.
bool any_widget_has_keyboard_focus();
bool has_keyboard_focus(ImGuiID id);

}  // namespace qorvel
