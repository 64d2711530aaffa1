// Small layout pieces of the central content: wrapping rows, labels in a font,
// one-line labels cut to a width.
#include "app/layout/row_layout.h"

#include <algorithm>
#include <cfloat>

#include <imgui_internal.h>

#include "theme/text_line.h"
#include "theme/hover_box.h"
#include "ui/widget_sizes.h"

namespace qorvel {

// The right edge is read once, in absolute pixels, so a row must be created inside the window or
// column it lays out, and anew each frame to follow a resize.
WrapRow::WrapRow() : right_(ImGui::GetContentRegionMaxAbs().x) {}

void WrapRow::next(float width) {
    if (!first_) {
        // The last submitted item must be this row's previous one, so draw nothing else in
        // between. With that item ending at 300, spacing 8 and the edge at 400, a width of 92
        // stays on the line and 93 wraps. Wrapping needs no call, since ImGui has already moved
        // the cursor to a new line.
        const float x = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x;
        if (x + width <= right_) ImGui::SameLine();
    }
    first_ = false;
}

void label(UiContext& context, FontFamily family, float size, Rgba colour, std::string_view text) {
    ImGui::PushFont(context.fonts().font(family, size));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(colour));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

ImFont* font_of(UiContext& context, FontFamily family, float size) {
    ImFont* font = context.fonts().font(family, size);
    return font != nullptr ? font : ImGui::GetFont();
}

float label_width(UiContext& context, FontFamily family, float size, std::string_view text) {
    const ImFont* font = font_of(context, family, size);
    const float pixels = size * context.pixels_per_point();
    return font->CalcTextSizeA(pixels, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

std::string one_line(UiContext& context, FontFamily family, float size, std::string_view text, float width) {
    const ImFont* font = font_of(context, family, size);
    const float pixels = size * context.pixels_per_point();
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return fit_text_line(*font, pixels, text, width);
    std::string first(text.substr(0, end));
    if (!first.empty() && first.back() == '\r') first.pop_back();
    // Added before fitting so that its width counts too: "a\r\nb" becomes "a…", and a text that
    // starts with a line break becomes just "…".
    first += "\xE2\x80\xA6";
    return fit_text_line(*font, pixels, first, width);
}

bool cut_label(UiContext& context, FontFamily family, float size, Rgba colour, std::string_view text, float width) {
    const std::string line = one_line(context, family, size, text, std::max(width, 1.0f));
    label(context, family, size, colour, line);
    // Compared with the whole text, so a text of several lines counts as cut even when its first
    // line fits.
    return line != text;
}

void hover_text(UiContext& context, std::string_view text) { item_hover_text(context, text); }

bool close_cross(UiContext& context, Rgba colour) {
    constexpr std::string_view kCross = "\xE2\x9C\x95";
    const float ppp = context.pixels_per_point();
    ImGui::PushFont(context.fonts().font(FontFamily::proportional, 14.5f));
    // The 8 points are the left and right frame padding of 4 pushed below; the two must change
    // together or the cross leaves the right edge.
    const float width = ImGui::CalcTextSize(kCross.data(), kCross.data() + kCross.size()).x + 8 * ppp;
    const float right = ImGui::GetContentRegionMaxAbs().x;
    ImGui::SameLine();
    // Never left of the cursor, so in a tight row the cross follows the previous item instead of
    // covering it.
    ImGui::SetCursorScreenPos({std::max(right - width, ImGui::GetCursorScreenPos().x), ImGui::GetCursorScreenPos().y});
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(colour));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {4 * ppp, ImGui::GetStyle().FramePadding.y});
    const bool clicked = ImGui::Button("\xE2\x9C\x95##close", {0, kInteractiveHeight * ppp});
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor(4);
    ImGui::PopFont();
    item_hover_text(context, "Close");
    return clicked;
}

}  // namespace qorvel
