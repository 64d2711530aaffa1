// Keeps short key presses. Dear ImGui 1.86 reads keys as a state array, so a
// key pressed and released between two frames (a fast typist, a synthetic
// key stroke) would never be seen down and the press would be lost. The
// keeper notes every press; when the key is already up again at the next
// frame it shows it down for that one frame and releases it before the
// frame after; a modifier let go after a key pressed under it is kept
// with it, keys pressed after that release wait for the next frame, and
// characters typed behind a kept Ctrl shortcut wait for the next frame.
#pragma once

#include <imgui.h>

#include <vector>

namespace qorvel {

class KeyPressKeeper {
public:
    // From the window system's key callback: GLFW's key code and action.
    void on_key_event(int key, int action);

    // Before ImGui::NewFrame; true while a kept key still has to be
    // released, so the caller draws another frame.
    bool before_frame(ImGuiIO& io);

private:
    std::vector<int> pressed_;    // pressed since the last frame
    std::vector<int> next_frame_;  // pressed after a kept modifier was let go
    bool modifier_let_go_ = false;
    std::vector<int> held_over_;  // shown down for one frame although up
    std::vector<int> physically_down_;
    std::vector<ImWchar> deferred_chars_;  // typed behind a kept Ctrl shortcut
};

}  // namespace qorvel
