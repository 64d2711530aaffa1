// The top bar: one row, left to right, each item centred vertically in the
// bar: toggle "☰" -> title "QORVEL" -> model name -> 14-point gap ->
// breadcrumb (a child area) -> the right group, laid out from the right end.
#include "app/panels/top_bar.h"

#include <algorithm>

#include "app/layout/card.h"
#include "app/layout/model_display.h"
#include "app/panel_contents.h"
#include "theme/buttons.h"
#include "theme/hover_box.h"
#include "theme/theme_style.h"
#include "ui/widget_sizes.h"

namespace qorvel {

// Keeps the bar's choices (toggle text, theme label, crumbs) in plain functions apart from the
// drawing, which asks them what to show and what a click means. Drawing runs left to right on
// ImGui's cursor up to the breadcrumb, then places the last two buttons by x from the right end. A
// Bar value carries the row's top and height to the helpers, which centre each item with it and
// record its place. Clicks change nothing here; they are queued as actions.
NavToggle nav_toggle(bool navigation_visible) {
    if (navigation_visible) return {"Hide the navigation", NavChoice::hide};
    return {"Show the navigation", NavChoice::show};
}

std::string_view theme_button_label(bool dark) { return dark ? "\xE2\x98\x80  Light" : "\xE2\x98\xBE  Dark"; }

// Has to agree with theme_button_label: in the dark theme the label says "Light" and the choice is
// light.
ThemeAction::Choice theme_button_choice(bool dark) {
    return dark ? ThemeAction::Choice::light : ThemeAction::Choice::dark;
}

// Holds at most one crumb; an empty result leaves the breadcrumb area blank.
std::vector<std::string> breadcrumb_crumbs(const View& view) {
    if (const CapabilityPage* page = capability_page(view)) return {page->title};
    return {};
}

namespace {

constexpr float kBreadcrumbHeight = 40;      // points
constexpr float kBreadcrumbLeastWidth = 60;
// With 800 points left in the row the breadcrumb gets 800 - 210 = 590; with 240 left it would get
// 30, so the least width of 60 applies.
constexpr float kRightGroupReserve = 210;    // left for the About and theme buttons

// Holds references only, so it must not outlive the draw call that builds it. It describes any row
// to centre items in: the whole bar, or the breadcrumb's child area.
struct Bar {
    App& app;
    UiContext& context;
    const Palette& palette;
    const Rect& screen;
    float ppp;
    float top;     // the row's top, pixels
    float height;  // the row's height, pixels

    // The cursor where an item `item_height` pixels tall sits centred.
    void centre(float item_height) const {
        // Only y changes, so it can follow SameLine without losing the x. In a row 52 pixels high,
        // an item of 28 starts (52 - 28) / 2 = 12 below the top.
        ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, top + (height - item_height) * 0.5f});
    }

    void record(std::string_view name, ImVec2 min, ImVec2 max) const {
        app.frame_bookkeeping.current.record_region(name, to_points(context, min, max), screen);
    }
};

// A frameless button of the bar: its text alone, a soft fill while pointed at.
ButtonResult bar_button(const Bar& bar, std::string_view label, FontFamily family, float size, Rgba colour) {
    ImGui::PushFont(bar.context.fonts().font(family, size));
    // CalcTextSize and Button read up to a terminating null, which a string_view need not have.
    const std::string text(label);
    const ImVec2 padding{6 * bar.ppp, 4 * bar.ppp};
    const ImVec2 text_size = ImGui::CalcTextSize(text.c_str(), nullptr, true);
    // The size is worked out before drawing because `centre` needs the height to place the button.
    // The same size is then handed to Button, so the drawn height matches the one centred.
    const ImVec2 button_size{text_size.x + padding.x * 2, interactive_height(text_size.y + padding.y * 2, bar.ppp)};
    bar.centre(button_size.y);
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(colour));
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, to_imgui_vec(bar.palette.hover));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, to_imgui_vec(bar.palette.hover));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, padding);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 8 * bar.ppp);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
    ButtonResult result;
    result.clicked = ImGui::Button(text.c_str(), button_size);
    result.hovered = ImGui::IsItemHovered();
    result.min = ImGui::GetItemRectMin();
    result.max = ImGui::GetItemRectMax();
    // The counts must match the three style variables and four colours pushed above.
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(4);
    ImGui::PopFont();
    return result;
}

// A label centred in the bar; in the body text style without a size.
void label(const Bar& bar, std::string_view text, Rgba colour, FontFamily family = FontFamily::proportional,
           float size = 0) {
    const TextFont body = text_style_font(TextStyle::body);
    // Without a size the body style supplies the font, and the `family` argument has no effect.
    ImGui::PushFont(size > 0 ? bar.context.fonts().font(family, size) : bar.context.fonts().font(body.family, body.size));
    // Comes after PushFont, because the line height is that of the current font.
    bar.centre(ImGui::GetTextLineHeight());
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(colour));
    // Passing the end pointer avoids the need for a terminating null, and a percent sign in a
    // title is not read as a format.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

// Puts a slash before every crumb, the first included, so a single crumb "Beam" reads "/ Beam".
void draw_breadcrumb(const Bar& bar, const std::vector<std::string>& crumbs) {
    bool first = true;
    for (const std::string& crumb : crumbs) {
        if (!first) ImGui::SameLine();
        first = false;
        label(bar, "/", bar.palette.faint_text);
        ImGui::SameLine();
        label(bar, crumb, bar.palette.text, FontFamily::proportional, 14);
    }
}

// Right to left: "About" at the right end, the theme button left of it.
void draw_top_bar_buttons(const Bar& bar, float right) {
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    const float button_height = kInteractiveHeight * bar.ppp;
    // The widths are measured first, since each button is placed by its left edge. With the right
    // end at 1000, "About" 60 wide, a gap of 8 and a theme button 80 wide, the left edges are 940
    // and 940 - 88 = 852.
    float x = right - text_button_width(bar.context, "About");
    ImGui::SetCursorScreenPos({x, bar.top + (bar.height - button_height) * 0.5f});
    const ButtonResult about = outline_button(bar.context, bar.palette.border, bar.palette.muted, "About");
    bar.record("about_button", about.min, about.max);
    if (about.clicked) bar.app.queued_actions.emplace_back(AboutAction{});

    // Label and choice both come from `dark`, which stays unchanged while drawing, so a click asks
    // for the theme the label names.
    const std::string_view theme_label = theme_button_label(bar.app.dark);
    x -= gap + text_button_width(bar.context, theme_label);
    ImGui::SetCursorScreenPos({x, bar.top + (bar.height - button_height) * 0.5f});
    const ButtonResult theme = outline_button(bar.context, bar.palette.border, bar.palette.muted, theme_label);
    if (theme.hovered) show_hover_box(bar.context, "Switch the theme", theme.min, theme.max);
    bar.record("theme_button", theme.min, theme.max);
    if (theme.clicked) bar.app.queued_actions.emplace_back(ThemeAction{theme_button_choice(bar.app.dark)});
}

}  // namespace

void draw_top_bar_contents(App& app, UiContext& context, const Palette& palette, bool wide, const Rect& screen) {
    const float ppp = context.pixels_per_point();
    // Read before the first item moves the cursor; its y is the top that every item of the bar is
    // centred from.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float height = std::max(ImGui::GetContentRegionAvail().y, 1.0f);
    const Bar bar{app, context, palette, screen, ppp, origin.y, height};

    // Navigation toggle.
    const NavToggle toggle = nav_toggle(wide);
    const ButtonResult nav = bar_button(bar, "\xE2\x98\xB0", FontFamily::proportional, 16, palette.muted);
    if (nav.hovered) show_hover_box(context, toggle.hover_text, nav.min, nav.max);
    bar.record("nav_button", nav.min, nav.max);
    if (nav.clicked) app.queued_actions.emplace_back(NavAction{toggle.choice});

    // Title: goes home.
    ImGui::SameLine();
    const ButtonResult home = bar_button(bar, "QORVEL", FontFamily::bold, 18, palette.accent);
    if (home.hovered) {
        show_hover_box(context, "Home", home.min, home.max);
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    bar.record("home_button", home.min, home.max);
    if (home.clicked) app.queued_actions.emplace_back(HomeAction{});

    // The model's display name, when the catalogue has its row.
    if (const std::string* name = model_display_name()) {
        // SameLine sits inside the branch, so a missing name leaves no extra gap before the
        // breadcrumb.
        ImGui::SameLine();
        label(bar, *name, palette.text, FontFamily::proportional, 15);
    }

    // Breadcrumb, after a 14-point gap.
    ImGui::SameLine(0, 14 * ppp);
    const float breadcrumb_width =
        std::max(kBreadcrumbLeastWidth, ImGui::GetContentRegionAvail().x / ppp - kRightGroupReserve) * ppp;
    const float breadcrumb_height = kBreadcrumbHeight * ppp;
    bar.centre(breadcrumb_height);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    constexpr ImGuiWindowFlags child_flags = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                                             ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::BeginChild("breadcrumb", {breadcrumb_width, breadcrumb_height}, false, child_flags)) {
        // The child has its own top and height, so its labels need their own Bar. The centre line
        // is the same: in a 52-point bar the child starts at 6 and a 20-point label 10 below that,
        // which is 16, just as (52 - 20) / 2.
        const Bar inner{app, context, palette, screen, ppp, ImGui::GetCursorScreenPos().y, breadcrumb_height};
        draw_breadcrumb(inner, breadcrumb_crumbs(app.view));
    }
    // Stands outside the branch because ImGui wants EndChild after every BeginChild, whatever it
    // returned.
    ImGui::EndChild();
    ImGui::PopStyleVar();

    // The right group fills the rest of the row from its right end.
    ImGui::SameLine();
    // Cursor plus remaining width is the row's right edge in screen pixels, the coordinates the
    // buttons are placed in.
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    draw_top_bar_buttons(bar, right);
}

}  // namespace qorvel
