// A headless ImGui context with the window's real fonts for drawing the top
// bar and the navigation panel: frames run without a renderer, the mouse and
// keys are fed through ImGuiIO, and each frame draws inside one host window
// the size of the panel under test.
#pragma once

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>

#include "app/app.h"
#include "theme/palette.h"
#include "theme/theme_style.h"
#include "headless_imgui.h"
#include "window/ui_context.h"

namespace qorvel::testing {

class NavFixture : public ::testing::Test {
protected:
    static constexpr int kEnter = kKeyEnter, kEscape = kKeyEscape, kDown = kKeyDown, kUp = kKeyUp;

    void SetUp() override {
        start_headless_imgui();
        ImGuiIO& io = ImGui::GetIO();
        install_fonts(context);
        context.fonts().rebuild(*io.Fonts, 1.0f);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    // One frame: the records roll over, then `draw` runs in the host window
    // (left, top, width, height in pixels = points).
    void frame(const std::function<void()>& draw, ImVec4 host = {0, 0, 280, 700}) {
        app.frame_bookkeeping.roll_over();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos({host.x, host.y});
        ImGui::SetNextWindowSize({host.z, host.w});
        ImGui::Begin("host", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        draw();
        ImGui::End();
        ImGui::Render();
    }

    // A primary click at `at`, over three frames (move, press, release).
    void click(ImVec2 at, const std::function<void()>& draw, ImVec4 host = {0, 0, 280, 700}) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = at;
        frame(draw, host);
        io.MouseDown[0] = true;
        frame(draw, host);
        io.MouseDown[0] = false;
        frame(draw, host);
    }

    // A key press in one frame, released in the next.
    void press(int key, const std::function<void()>& draw, ImVec4 host = {0, 0, 280, 700}) {
        ImGui::GetIO().KeysDown[key] = true;
        frame(draw, host);
        ImGui::GetIO().KeysDown[key] = false;
        frame(draw, host);
    }

    static ImVec2 centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    bool has_region(std::string_view name) const { return app.frame_bookkeeping.current.regions.contains(name); }
    Rect region(std::string_view name) const { return app.frame_bookkeeping.current.regions.find(name)->second; }

    UiContext context;
    Palette palette = palette_for(false);
    App app;
};

}  // namespace qorvel::testing
