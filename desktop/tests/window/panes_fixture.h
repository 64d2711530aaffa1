// A headless ImGui context for drawing the capability page's panes: frames
// run without a renderer, the mouse and keys are fed through ImGuiIO, and
// each frame draws inside one full-screen host window.
#pragma once

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>

#include "app/frame_records.h"
#include "app/view.h"
#include "theme/palette.h"
#include "headless_imgui.h"
#include "window/ui_context.h"

namespace qorvel::testing {

inline constexpr int kEnterKey = kKeyEnter;

class PanesFixture : public ::testing::Test {
protected:
    void SetUp() override { start_headless_imgui(); }
    void TearDown() override { ImGui::DestroyContext(); }

    // One frame: the records roll over, then `draw` runs in the host window.
    void frame(const std::function<void()>& draw) {
        bookkeeping.roll_over();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("host", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        draw();
        ImGui::End();
        ImGui::Render();
    }

    void mouse_at(ImVec2 at) { ImGui::GetIO().MousePos = at; }
    void mouse_down(bool down) { ImGui::GetIO().MouseDown[0] = down; }
    void key_enter(bool down) { ImGui::GetIO().KeysDown[kEnterKey] = down; }

    static ImVec2 centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    bool has_region(std::string_view name) const { return bookkeeping.current.regions.contains(name); }
    Rect region(std::string_view name) const { return bookkeeping.current.regions.find(name)->second; }

    UiContext context;
    Palette palette = palette_for(false);
    FrameBookkeeping bookkeeping;
};

}  // namespace qorvel::testing
