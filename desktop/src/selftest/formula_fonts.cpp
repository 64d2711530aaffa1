// A headless toolkit context with the window's fonts, for measuring formulas.
#include "selftest/formula_fonts.h"

#include <imgui.h>

#include "theme/theme_style.h"
#include "window/ui_context.h"

namespace qorvel {

namespace {

// The toolkit context, made current for its lifetime.
class OwnToolkitContext {
public:
    explicit OwnToolkitContext(ImFontAtlas& atlas)
        : previous_(ImGui::GetCurrentContext()), context_(ImGui::CreateContext(&atlas)) {
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.DisplaySize = {1280, 800};
        io.DeltaTime = 1.0f / 60;
    }
    ~OwnToolkitContext() {
        if (frame_open_) ImGui::EndFrame();
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous_);
    }
    OwnToolkitContext(const OwnToolkitContext&) = delete;
    OwnToolkitContext& operator=(const OwnToolkitContext&) = delete;

    // A frame with no input, so the fonts are set up as in a window's frame.
    void open_frame() {
        ImGui::NewFrame();
        frame_open_ = true;
    }

private:
    ImGuiContext* previous_;
    ImGuiContext* context_;
    bool frame_open_ = false;
};

}  // namespace

void measure_with_program_fonts(const std::function<void(const FormulaMeasure&)>& measuring) {
    UiContext ui;
    install_fonts(ui);
    FontBook& fonts = ui.fonts();
    OwnToolkitContext toolkit(fonts.own_atlas());
    fonts.rebuild(fonts.own_atlas(), 1.0f);
    toolkit.open_frame();
    measuring([&fonts](const qo::json::Value& tree, float size) { return measure_formula(fonts, tree, size); });
}

}  // namespace qorvel
