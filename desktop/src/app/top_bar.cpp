/*
 * Draws the strip across the top of the main viewport as a fixed Dear ImGui window, laid out by
 * hand from left to right. Lengths in points are multiplied by the pixels per point before they
 * reach ImGui, while font sizes go to the font lookup unscaled. A click changes no theme here: it
 * only adds a ThemeAction to the app's queue.
 */
#include "app/top_bar.h"

#include "app/model_display.h"
#include "theme/buttons.h"

namespace qorvel {

namespace {

void text_at_size(UiContext& context, FontFamily family, float size, Rgba colour, std::string_view text) {
    ImGui::PushFont(context.fonts().font(family, size));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(colour));
    // Passing the end pointer means the view needs no terminating zero, and a "%" in a name is not
    // read as a format.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

// Puts the cursor where an item of `height` pixels sits centred in the bar.
void centre_vertically(float bar_height, float item_height) {
    // Window-relative: a 28-pixel item in a 52-pixel bar starts at 12.
    ImGui::SetCursorPosY((bar_height - item_height) * 0.5f);
}

}  // namespace

void draw_top_bar(App& app, UiContext& context, const Palette& palette) {
    const float ppp = context.pixels_per_point();
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const float height = kTopBarHeight * ppp;
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize({viewport->Size.x, height});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imgui_vec(palette.faint));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {14 * ppp, 0});
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (ImGui::Begin("top", nullptr, flags)) {
        // Left: the title and the model's name.
        ImGui::SetCursorPosX(14 * ppp);
        centre_vertically(height, 18 * ppp);
        text_at_size(context, FontFamily::bold, 18, palette.accent, "QORVEL");
        if (const std::string* name = model_display_name()) {
            ImGui::SameLine(0, 10 * ppp);
            // SameLine puts y back to the previous line's, so centring has to follow it.
            centre_vertically(height, 15 * ppp);
            text_at_size(context, FontFamily::proportional, 15, palette.text, *name);
        }
        // Right: the theme button names the theme that is not showing.
        const char* label = app.dark ? "\xE2\x98\x80  Light" : "\xE2\x98\xBE  Dark";
        // CalcTextSize measures in the current font, so the font is pushed just for the
        // measurement.
        ImGui::PushFont(context.fonts().font(FontFamily::proportional, 13));
        const float width = ImGui::CalcTextSize(label).x + ImGui::GetStyle().FramePadding.x * 2;
        ImGui::PopFont();
        // The offset counts from the window's left edge: at one pixel per point, an 80-pixel
        // button in a 1320-pixel window starts at 1226.
        ImGui::SameLine(viewport->Size.x - 14 * ppp - width);
        centre_vertically(height, 28 * ppp);
        const ButtonResult theme = outline_button(context, palette.border, palette.muted, label);
        if (theme.hovered) ImGui::SetTooltip("Switch the theme");
        if (theme.clicked) {
            app.queued_actions.emplace_back(std::in_place_type<ThemeAction>,
                                            app.dark ? ThemeAction::Choice::light : ThemeAction::Choice::dark);
        }
        // The bar's 1-point line along its lower edge.
        ImDrawList* draw = ImGui::GetWindowDrawList();
        // Draw lists use screen coordinates and centre the stroke, so half a thickness up keeps
        // the whole line inside the bar.
        draw->AddLine({viewport->Pos.x, viewport->Pos.y + height - ppp * 0.5f},
                      {viewport->Pos.x + viewport->Size.x, viewport->Pos.y + height - ppp * 0.5f},
                      to_imgui(palette.border), ppp);
    }
    // ImGui requires End even when Begin returned false.
    ImGui::End();
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor();
}

}  // namespace qorvel
