// Keeping key presses shorter than a frame so ImGui still sees them.
#include "platform/key_press_keeper.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <iterator>

namespace qorvel {

namespace {

bool contains(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

bool in_range(const ImGuiIO& io, int key) { return key >= 0 && key < static_cast<int>(std::size(io.KeysDown)); }

bool is_modifier(int key) {
    return key == GLFW_KEY_LEFT_CONTROL || key == GLFW_KEY_RIGHT_CONTROL || key == GLFW_KEY_LEFT_SHIFT ||
           key == GLFW_KEY_RIGHT_SHIFT || key == GLFW_KEY_LEFT_ALT || key == GLFW_KEY_RIGHT_ALT ||
           key == GLFW_KEY_LEFT_SUPER || key == GLFW_KEY_RIGHT_SUPER;
}

void update_modifiers(ImGuiIO& io) {
    io.KeyCtrl = io.KeysDown[GLFW_KEY_LEFT_CONTROL] || io.KeysDown[GLFW_KEY_RIGHT_CONTROL];
    io.KeyShift = io.KeysDown[GLFW_KEY_LEFT_SHIFT] || io.KeysDown[GLFW_KEY_RIGHT_SHIFT];
    io.KeyAlt = io.KeysDown[GLFW_KEY_LEFT_ALT] || io.KeysDown[GLFW_KEY_RIGHT_ALT];
    io.KeySuper = io.KeysDown[GLFW_KEY_LEFT_SUPER] || io.KeysDown[GLFW_KEY_RIGHT_SUPER];
}

}  // namespace

void KeyPressKeeper::on_key_event(int key, int action) {
    if (action == GLFW_PRESS) {
        if (!contains(physically_down_, key)) physically_down_.push_back(key);
        // Behind a kept modifier's release the key waits for the next frame,
        // which shows the modifier up ("A" typed with Shift, then Enter: the
        // Enter is no Shift+Enter).
        std::vector<int>& into = modifier_let_go_ && !is_modifier(key) ? next_frame_ : pressed_;
        if (!contains(into, key)) into.push_back(key);
    } else if (action == GLFW_RELEASE) {
        std::erase(physically_down_, key);
        // A modifier let go after a key was pressed under it (Ctrl down in
        // one frame, then A down, A up, Ctrl up) still counts for that key.
        // Decided now, while the order is known: a modifier let go before
        // the next key is pressed must not turn that key into a shortcut.
        if (is_modifier(key) &&
            std::any_of(pressed_.begin(), pressed_.end(), [](int pressed) { return !is_modifier(pressed); })) {
            if (!contains(pressed_, key)) pressed_.push_back(key);
            modifier_let_go_ = true;
        }
    }
}

bool KeyPressKeeper::before_frame(ImGuiIO& io) {
    // Characters held back from the last frame come before the new ones.
    if (!deferred_chars_.empty()) {
        for (int i = 0; i < io.InputQueueCharacters.Size; ++i) deferred_chars_.push_back(io.InputQueueCharacters[i]);
        io.InputQueueCharacters.resize(0);
        for (const ImWchar c : deferred_chars_) io.InputQueueCharacters.push_back(c);
        deferred_chars_.clear();
    }
    for (const int key : held_over_) {
        if (in_range(io, key) && !contains(physically_down_, key)) io.KeysDown[key] = false;
    }
    held_over_.clear();
    for (const int key : pressed_) {
        if (in_range(io, key) && !io.KeysDown[key]) {
            io.KeysDown[key] = true;
            held_over_.push_back(key);
        }
    }
    // Keys pressed behind a kept modifier's release are hidden now and
    // shown the frame after.
    for (const int key : next_frame_)
        if (in_range(io, key)) io.KeysDown[key] = false;
    pressed_ = std::move(next_frame_);
    next_frame_.clear();
    modifier_let_go_ = false;
    update_modifiers(io);
    // Text fields drop characters while Ctrl is down; characters typed right
    // after a kept Ctrl shortcut wait one frame for the Ctrl to go.
    const bool ctrl_kept = std::any_of(held_over_.begin(), held_over_.end(), [](int key) {
        return key == GLFW_KEY_LEFT_CONTROL || key == GLFW_KEY_RIGHT_CONTROL;
    });
    if (ctrl_kept && io.InputQueueCharacters.Size > 0) {
        deferred_chars_.assign(io.InputQueueCharacters.begin(), io.InputQueueCharacters.end());
        io.InputQueueCharacters.resize(0);
    }
    return !held_over_.empty() || !deferred_chars_.empty() || !pressed_.empty();
}

}  // namespace qorvel
