// The light and dark ImGui styles, the text styles and their fonts.
#include "theme/theme_style.h"

#include "theme/palette.h"
#include "math/math_fonts.h"
#include "ui/floating_scroll_bar.h"

namespace qorvel {

TextFont text_style_font(TextStyle style) {
    switch (style) {
        case TextStyle::heading: return {FontFamily::bold, 22.0f};
        case TextStyle::body: return {FontFamily::proportional, 14.5f};
        case TextStyle::button: return {FontFamily::proportional, 14.0f};
        case TextStyle::small: return {FontFamily::proportional, 12.5f};
        case TextStyle::monospace: return {FontFamily::monospace, 14.0f};
    }
    return {FontFamily::proportional, 14.5f};
}

void set_text_styles(ImGuiStyle& style) {
    style.ItemSpacing = {8, 8};
    style.ItemInnerSpacing = {8, 8};
    style.FramePadding = {12, 6};
    // The toolkit's own bar (left only in the ask box, whose text field owns
    // its scroll area) as wide as the floating ones; least widget and list
    // heights are in ui/widget_sizes.h, the floating bars in
    // ui/floating_scroll_bar.h, the pop-up lists in ui/pop_up_list.h.
    style.ScrollbarSize = kScrollBarWidth;
    style.ScrollbarRounding = kScrollBarWidth * 0.5f;
    style.GrabMinSize = kScrollBarMinHandle;
    style.WindowPadding = {0, 0};
}

namespace {

void write_look(ImGuiStyle& style, const Palette& p) {
    style = ImGuiStyle();
    ImVec4* c = style.Colors;
    const auto set = [&](ImGuiCol index, Rgba colour) { c[index] = to_imgui_vec(colour); };
    set(ImGuiCol_Text, p.text);
    set(ImGuiCol_TextDisabled, p.faint_text);
    set(ImGuiCol_WindowBg, p.surface);
    set(ImGuiCol_ChildBg, {0, 0, 0, 0});
    set(ImGuiCol_PopupBg, p.surface);
    set(ImGuiCol_Border, p.border);
    set(ImGuiCol_BorderShadow, {0, 0, 0, 0});
    set(ImGuiCol_FrameBg, p.field);
    set(ImGuiCol_FrameBgHovered, p.hover);
    set(ImGuiCol_FrameBgActive, p.hover);
    set(ImGuiCol_TitleBg, p.faint);
    set(ImGuiCol_TitleBgActive, p.faint);
    set(ImGuiCol_TitleBgCollapsed, p.faint);
    set(ImGuiCol_MenuBarBg, p.panel);
    // Scroll bars in the background widget colours: the fields' fill under
    // a handle in the outline colour.
    set(ImGuiCol_ScrollbarBg, p.field);
    set(ImGuiCol_ScrollbarGrab, p.border);
    set(ImGuiCol_ScrollbarGrabHovered, p.border);
    set(ImGuiCol_ScrollbarGrabActive, p.border);
    set(ImGuiCol_CheckMark, p.accent);
    set(ImGuiCol_SliderGrab, p.accent);
    set(ImGuiCol_SliderGrabActive, p.accent);
    set(ImGuiCol_Button, p.field);
    set(ImGuiCol_ButtonHovered, p.hover);
    set(ImGuiCol_ButtonActive, p.hover);
    set(ImGuiCol_Header, p.hover);
    set(ImGuiCol_HeaderHovered, p.hover);
    set(ImGuiCol_HeaderActive, p.hover);
    set(ImGuiCol_Separator, p.border);
    set(ImGuiCol_SeparatorHovered, at_percent(p.accent, 60));
    set(ImGuiCol_SeparatorActive, p.accent);
    set(ImGuiCol_ResizeGrip, p.border);
    set(ImGuiCol_ResizeGripHovered, at_percent(p.accent, 60));
    set(ImGuiCol_ResizeGripActive, p.accent);
    set(ImGuiCol_Tab, p.field);
    set(ImGuiCol_TabHovered, p.hover);
    set(ImGuiCol_TabActive, p.accent_soft);
    set(ImGuiCol_TextSelectedBg, at_percent(p.accent, p.dark ? 40 : 22));
    set(ImGuiCol_NavHighlight, p.accent);
    set(ImGuiCol_ModalWindowDimBg, {0, 0, 0, static_cast<std::uint8_t>(p.dark ? 140 : 40)});
    // Widgets: corner radius 8, a 1-point outline; windows 14, menus 10.
    style.FrameRounding = 8;
    style.FrameBorderSize = 1;
    style.WindowRounding = 14;
    style.WindowBorderSize = 1;
    style.ChildRounding = 14;
    style.PopupRounding = 10;
    style.PopupBorderSize = 1;
    style.GrabRounding = 8;
    style.TabRounding = 8;
    style.AntiAliasedLines = true;
    style.AntiAliasedFill = true;
}

}  // namespace

void apply_theme(UiContext& context, bool dark) {
    context.set_dark_preference(dark);
    write_look(context.style(dark), palette_for(dark));
    set_text_styles(context.style(false));
    set_text_styles(context.style(true));
    if (ImGui::GetCurrentContext()) ImGui::GetIO().ConfigInputTextCursorBlink = !context.animations_off();
}

void disable_animations(UiContext& context) {
    context.set_animations_off(true);
    if (ImGui::GetCurrentContext()) ImGui::GetIO().ConfigInputTextCursorBlink = false;
}

ImGuiStyle scaled_style(const UiContext& context) {
    ImGuiStyle style = context.active_style();
    style.ScaleAllSizes(context.pixels_per_point());
    return style;
}

void install_fonts(UiContext& context) {
    FontBook& fonts = context.fonts();
    for (TextStyle style : {TextStyle::heading, TextStyle::body, TextStyle::button, TextStyle::small,
                            TextStyle::monospace}) {
        const TextFont font = text_style_font(style);
        fonts.want(font.family, font.size);
    }
    // The start page's first frame draws with these alone (and the first
    // font, the toolkit's default): they bake into the small first atlas.
    fonts.want_first(FontFamily::proportional, 14.5f);  // body text and the ask box
    fonts.want_first(FontFamily::proportional, 12.5f);  // small text
    fonts.want_first(FontFamily::proportional, 13.0f);  // buttons of the program's own
    fonts.want_first(FontFamily::proportional, 15.0f);  // the model's name in the top bar
    fonts.want_first(FontFamily::proportional, 16.0f);  // the navigation toggle
    fonts.want_first(FontFamily::bold, 18.0f);          // the title in the top bar
    fonts.want_first(FontFamily::bold, 14.5f);          // primary buttons
    fonts.want_first(FontFamily::bold, 11.5f);          // captions
    fonts.want_first(FontFamily::proportional, 13.5f);  // list rows and topic headers
    fonts.want_first(FontFamily::proportional, 12.0f);  // second lines of search hits
    fonts.want_first(FontFamily::proportional, 15.5f);
    fonts.want_first(FontFamily::bold, 26.0f);
    fonts.want(FontFamily::proportional, 11.5f);  // the About box's notices
    fonts.want(FontFamily::bold, 24.0f);          // the About box's title
    // A capability page's first frame, so that the full atlas needs no
    // second bake there.
    fonts.want(FontFamily::proportional, 13.2f);
    fonts.want(FontFamily::proportional, 20.0f);
    want_math_fonts(fonts);
    fonts.want(FontFamily::bold, 15.0f);
    fonts.want(FontFamily::bold, 15.5f);
    fonts.want(FontFamily::bold, 17.0f);
    fonts.want(FontFamily::bold, 22.0f);
    fonts.want(FontFamily::bold, 23.0f);
    fonts.want(FontFamily::bold, 30.0f);
    fonts.want(FontFamily::monospace, 13.5f);
    fonts.want(FontFamily::monospace, 15.0f);
}

}  // namespace qorvel
