/*
 * Fills the viewport below the top bar with one fixed window and writes into it the row that
 * model_row() returns, or a bare title when that is null. draw_central_content sets the window's
 * place and style, then passes each line to styled_text, which sets font and colour for that line
 * alone. Both pop whatever they push, so no style leaks into later drawing.
 */
#include "app/central_content.h"

#include "app/model_display.h"
#include "app/top_bar.h"
#include "theme/theme_style.h"

namespace qorvel {

namespace {

void styled_text(UiContext& context, TextStyle style, Rgba colour, std::string_view text, bool wrap) {
    const TextFont font = text_style_font(style);
    ImGui::PushFont(context.fonts().font(font.family, font.size));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(colour));
    if (wrap) {
        ImGui::PushTextWrapPos(0);
        // A string_view need not end in a null, so its length goes in as the precision; a percent
        // sign in the text stays literal.
        ImGui::TextWrapped("%.*s", static_cast<int>(text.size()), text.data());
        ImGui::PopTextWrapPos();
    } else {
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
    }
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

}  // namespace

void draw_central_content(App& /*app*/, UiContext& context, const Palette& palette) {
    const float ppp = context.pixels_per_point();
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const float top = kTopBarHeight * ppp;
    ImGui::SetNextWindowPos({viewport->Pos.x, viewport->Pos.y + top});
    ImGui::SetNextWindowSize({viewport->Size.x, viewport->Size.y - top});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imgui_vec(palette.panel));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    // Points become pixels here: at 2 pixels per point the padding is 36 by 32. Begin reads it, so
    // the push comes first.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {18 * ppp, 16 * ppp});
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
        ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (ImGui::Begin("content", nullptr, flags)) {
        if (const IndexModel* row = model_row()) {
            styled_text(context, TextStyle::heading, palette.text, row->display, false);
            styled_text(context, TextStyle::small, palette.faint_text, row->field, false);
            ImGui::Dummy({0, 4 * ppp});
            styled_text(context, TextStyle::body, palette.muted, row->summary, true);
        } else {
            styled_text(context, TextStyle::heading, palette.text, "QORVEL", false);
        }
    }
    // ImGui needs End even when Begin returned false, hence its place outside the if. The pop
    // count below must match the three style variables pushed.
    ImGui::End();
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor();
}

}  // namespace qorvel
