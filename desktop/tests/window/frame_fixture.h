// A headless ImGui context and an App for the main window's frame: keys are
// mapped to the GLFW codes the real back end uses, and frames run without
// a renderer. Jobs an App started are waited for before the test ends.
#pragma once

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>

#include "app/app.h"
#include "app/app_operations.h"
#include "headless_imgui.h"
#include "job_waiting.h"
#include "orvane/model_id.h"
#include "window/ui_context.h"

namespace qorvel::testing {

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override { start_headless_imgui(); }
    void TearDown() override {
        // Every computation started must have delivered before the App goes.
        const std::size_t started = app.compute_generation - generation_at_start;
        if (started > 0) receive_messages(app.receiver, started);
        ImGui::DestroyContext();
    }

    // Keys held for the next frame (set before NewFrame, as the back end does).
    static void hold(int key, bool down = true) { ImGui::GetIO().KeysDown[key] = down; }
    static void release_all() {
        for (bool& down : ImGui::GetIO().KeysDown) down = false;
        ImGui::GetIO().KeyCtrl = ImGui::GetIO().KeyShift = false;
    }

    // A frame with `body` between NewFrame and Render.
    void frame(const std::function<void()>& body) {
        ImGui::NewFrame();
        body();
        ImGui::Render();
    }

    // Opens a real capability page without computing.
    CapabilityPage& open_page(std::string_view key = "bio_kmer_counts") {
        open_capability(app, context, orvane::kModelId, key, false);
        CapabilityPage* page = capability_page(app.view);
        EXPECT_NE(page, nullptr);
        return *page;
    }

    App app;
    UiContext context;
    std::uint64_t generation_at_start = 0;
};

}  // namespace qorvel::testing
