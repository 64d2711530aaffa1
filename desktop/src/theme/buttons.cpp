// The program's buttons and captions drawn with ImGui.
#include "theme/buttons.h"

#include <algorithm>
#include <string>

#include "ui/widget_sizes.h"

namespace qorvel {

namespace {

// Lengths are in points and draw_button turns them into pixels. The defaults describe a chip or
// outline button, and text_button_width relies on its text size.
struct Look {
    FontFamily family = FontFamily::proportional;
    float text_size = 13;
    Rgba text, fill, hover_fill, outline;
    float outline_width = 1;
    float radius = 8;
    float min_width = 0, min_height = kInteractiveHeight;
    bool hand = true;
    bool enabled = true;
};

// The font, five colours and two style variables pushed here must be popped in equal numbers, so a
// push added here needs its pop count raised at the end.
ButtonResult draw_button(UiContext& context, std::string_view label, const Look& look) {
    const float ppp = context.pixels_per_point();
    ImGui::PushFont(context.fonts().font(look.family, look.text_size));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(look.text));
    ImGui::PushStyleColor(ImGuiCol_Button, to_imgui_vec(look.fill));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, to_imgui_vec(look.enabled ? look.hover_fill : look.fill));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, to_imgui_vec(look.enabled ? look.hover_fill : look.fill));
    ImGui::PushStyleColor(ImGuiCol_Border, to_imgui_vec(look.outline));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, look.radius * ppp);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, look.outline_width * ppp);
    // A string_view need not end in a zero byte, which the ImGui calls below expect.
    const std::string text(label);
    // Measured with the font pushed above. The last argument leaves out anything from "##" on,
    // which ImGui takes as id and does not draw.
    const ImVec2 text_size = ImGui::CalcTextSize(text.c_str(), nullptr, true);
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    ImVec2 size{text_size.x + padding.x * 2, text_size.y + padding.y * 2};
    // The minimum only widens: at 2 pixels per point a min_width of 100 gives at least 200 pixels,
    // and a longer label keeps its own width.
    if (size.x < look.min_width * ppp) size.x = look.min_width * ppp;
    size.y = interactive_height(std::max(size.y, look.min_height * ppp), ppp);
    if (!look.enabled) ImGui::BeginDisabled();
    ButtonResult result;
    result.clicked = ImGui::Button(text.c_str(), size) && look.enabled;
    if (!look.enabled) ImGui::EndDisabled();
    // ImGui reports a disabled item as not hovered unless this flag is given; callers get the
    // hover either way. This and the rectangle describe the last item, so no other item may come
    // between.
    result.hovered = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled);
    result.min = ImGui::GetItemRectMin();
    result.max = ImGui::GetItemRectMax();
    if (look.hand && look.enabled && result.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor(5);
    ImGui::PopFont();
    return result;
}

}  // namespace

// Repeats draw_button's font, "##" rule and padding, and must change with them. It does not fit
// primary_button, which has a bold, larger font and a minimum width.
float text_button_width(UiContext& context, std::string_view label) {
    ImGui::PushFont(context.fonts().font(FontFamily::proportional, Look{}.text_size));
    const std::string text(label);
    const float width = ImGui::CalcTextSize(text.c_str(), nullptr, true).x + 2 * ImGui::GetStyle().FramePadding.x;
    ImGui::PopFont();
    return width;
}

ButtonResult chip_button(UiContext& context, const Palette& palette, std::string_view label, bool selected) {
    Look look;
    look.text = selected ? palette.accent : palette.text;
    look.fill = selected ? palette.accent_soft : palette.field;
    look.hover_fill = selected ? palette.accent_soft : palette.hover;
    look.outline = selected ? at_percent(palette.accent, 50) : palette.border;
    // Far more than half the button's height; ImGui limits the rounding to what fits, which leaves
    // round ends.
    look.radius = 255;
    return draw_button(context, label, look);
}

ButtonResult outline_button(UiContext& context, Rgba outline, Rgba text, std::string_view label) {
    Look look;
    look.text = text;
    look.fill = {0, 0, 0, 0};
    // No palette is passed in, so the hover colour comes from the context's current theme.
    look.hover_fill = palette_for(context.dark_preference()).hover;
    look.outline = outline;
    look.hand = false;
    return draw_button(context, label, look);
}

ButtonResult primary_button(UiContext& context, const Palette& palette, std::string_view label, float width,
                            float height, bool enabled) {
    Look look;
    look.family = FontFamily::bold;
    look.text_size = 14.5f;
    look.text = enabled ? rgb(0xffffff) : at_percent(palette.accent, 75);
    look.fill = enabled ? rgb(0xe02a6f) : palette.accent_soft;
    // The fill stays the same under the pointer; only the hand cursor marks the hover.
    look.hover_fill = look.fill;
    look.outline = {0, 0, 0, 0};
    look.outline_width = 0;
    look.radius = 10;
    look.min_width = width;
    look.min_height = height;
    look.enabled = enabled;
    return draw_button(context, label, look);
}

void caption_label(UiContext& context, Rgba colour, std::string_view text) {
    ImGui::PushFont(context.fonts().font(FontFamily::bold, 11.5f));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(colour));
    // Passing the end pointer means the view needs no terminating zero, and a "%" in the text is
    // drawn as it stands.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

}  // namespace qorvel
