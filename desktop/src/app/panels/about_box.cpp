// The About box's contents, top to bottom in a column 460 points wide: the
// title and version, what the program carries, the keyboard shortcuts, the
// renderer and the folder of crash reports, the maker and the notices, and
// the Close button at the right.
#include <string>

#include "app/panels/about_text.h"
#include "app/panel_contents.h"
#include "identity/program_identity.h"
#include "platform/app_data_dir.h"
#include "renderer/current_renderer.h"
#include "theme/buttons.h"
#include "theme/theme_style.h"

namespace qorvel {

namespace {

constexpr float kAboutWidth = 460;  // points

// A wrapped text; in the body text style without a size.
void paragraph(UiContext& context, std::string_view text, Rgba colour, FontFamily family = FontFamily::proportional,
               float size = 0) {
    const TextFont body = text_style_font(TextStyle::body);
    ImGui::PushFont(size > 0 ? context.fonts().font(family, size) : context.fonts().font(body.family, body.size));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(colour));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

// Space on top of the spacing that follows every item.
void gap(UiContext& context, float points) {
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + points * context.pixels_per_point());
}

bool about_close_button(UiContext& context, const Palette& palette, float right) {
    const float width = text_button_width(context, "Close");
    ImGui::SetCursorScreenPos({right - width, ImGui::GetCursorScreenPos().y});
    return outline_button(context, palette.border, palette.muted, "Close").clicked;
}

}  // namespace

bool draw_about_contents(App& app, UiContext& context, const Palette& palette) {
    const float ppp = context.pixels_per_point();
    const float left = ImGui::GetCursorScreenPos().x;
    const float right = left + kAboutWidth * ppp;
    ImGui::Dummy({kAboutWidth * ppp, 0});  // the column's width, whatever its lines
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + kAboutWidth * ppp);

    paragraph(context, app_title(), palette.accent, FontFamily::bold, 24);
    paragraph(context, "Version " + std::string(kProgramVersion), palette.muted);
    gap(context, 8);
    paragraph(context, model_count_text(catalogue_rows()), palette.text);
    paragraph(context, "Everything is computed on this computer. The app makes no network connection.", palette.text);
    gap(context, 8);
    caption_label(context, palette.faint_text, "Keyboard");
    paragraph(context,
              "Enter ask \xC2\xB7 Shift+Enter new line \xC2\xB7 \xE2\x86\x91 \xE2\x86\x93 earlier questions \xC2\xB7 "
              "Ctrl+K search \xC2\xB7 Ctrl+L ask box \xC2\xB7 Ctrl+Enter compute \xC2\xB7 Esc close",
              palette.muted, FontFamily::proportional, 12.5f);
    gap(context, 8);
    caption_label(context, palette.faint_text, "This computer");
    paragraph(context, drawn_with_text(current_renderer(), app.renderer), palette.muted, FontFamily::proportional,
              12.5f);
    paragraph(context, "Crash reports and the log: " + app_data_dir().string(), palette.muted,
              FontFamily::proportional, 12.5f);
    gap(context, 8);
    paragraph(context, std::string(kMakerWebAddress) + " \xC2\xB7 " + std::string(kMakerContact), palette.text,
              FontFamily::proportional, 12.5f);
    paragraph(context,
              "\xC2\xA9 The QORVEL authors. All rights reserved. QORVEL is licensed to you under its end-user "
              "licence. Fonts: Liberation Sans and Noto Sans Mono (SIL Open Font License 1.1), DejaVu (Bitstream "
              "Vera licence).",
              palette.faint_text, FontFamily::proportional, 11.5f);
    gap(context, 8);
    ImGui::PopTextWrapPos();
    return about_close_button(context, palette, right);
}

}  // namespace qorvel
