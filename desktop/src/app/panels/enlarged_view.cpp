// The enlarged figure's card: its header row of buttons and the figure scaled
// to the card.
#include "app/panels/enlarged_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/app_operations.h"
#include "app/layout/card.h"
#include "theme/buttons.h"

namespace qorvel {

// Takes the tighter of two fits: 86% of the screen's width, and 80% of its height less 90 points.
// A 600 by 400 figure on a 1000 by 800 screen gets min(860 / 600, 550 / 400) = 1.375. There is no
// upper limit of 1, so small figures grow. On a very low screen the height fit turns negative and
// the 0.2 floor applies.
float enlarged_scale(float screen_width, float screen_height, float figure_width, float figure_height) {
    const float across = 0.86f * screen_width / figure_width;
    const float down = (0.8f * screen_height - 90) / figure_height;
    float scale = std::min(across, down);
    // With a NaN, std::min's answer depends on the order of its arguments, so the usable side is
    // picked explicitly.
    if (std::isnan(across)) scale = down;
    if (std::isnan(down)) scale = across;
    // NaN both ways falls to the least scale as well.
    return std::isnan(scale) ? 0.2f : std::max(scale, 0.2f);
}

std::uint32_t enlarged_pixel_width(float shown_width_points, float pixels_per_point) {
    const float wanted = std::max(pixels_per_point * shown_width_points, 64.0f);
    // Widths within one step share a result, so a slight resize asks for the same picture: 825
    // pixels give 18 steps, 864. The minimum of 64 rounds up to 96.
    const float steps = std::ceil(wanted / 48.0f);
    // Written as a negation so that NaN and infinity also end here, before the cast to an integer,
    // which is undefined for them. The largest stepped width is 85 * 48 = 4080.
    if (!(steps * 48.0f < 4096.0f)) return 4096;
    return static_cast<std::uint32_t>(steps) * 48;
}

namespace {

// `wrap` is an x position in the window, not a width, so callers pass the left edge plus the width
// they want.
void text_in(UiContext& context, FontFamily family, float size, Rgba colour, std::string_view text, float wrap) {
    ImGui::PushFont(context.fonts().font(family, size));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(colour));
    ImGui::PushTextWrapPos(wrap);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

}  // namespace

void draw_enlarged_contents(App& app, UiContext& context, const Palette& palette, std::size_t index,
                            const Rect& screen, RegionPairs& regions, std::optional<Action>& pending) {
    // The view must hold a capability page and `index` must be below its number of figures.
    CapabilityPage& page = *capability_page(app.view);
    FigureSlot& slot = page.figures[index];
    const float ppp = context.pixels_per_point();
    const float scale = enlarged_scale(screen.width(), screen.height(), slot.size.width, slot.size.height);
    const ImVec2 shown{slot.size.width * scale * ppp, slot.size.height * scale * ppp};
    const float spacing = ImGui::GetStyle().ItemSpacing.x;

    // Header: the title on the left, the buttons from the right edge.
    const bool several = page.figures.size() > 1;
    const std::string position = fmt::format("{} of {}", index + 1, page.figures.size());
    float buttons = text_button_width(context, "Close");
    if (several) {
        ImGui::PushFont(context.fonts().font(FontFamily::proportional, 12.5f));
        // Measured before drawing so the title knows its room. The labels and the counter's font
        // must match those drawn below; the three spacings are the gaps between counter, Previous,
        // Next and Close.
        buttons += text_button_width(context, "Next \u203a") + text_button_width(context, "\u2039 Previous") +
                   ImGui::CalcTextSize(position.c_str()).x + 3 * spacing;
        ImGui::PopFont();
    }
    const float left = ImGui::GetCursorPosX();
    const float title_width = std::max(shown.x - buttons - 12 * ppp, 40 * ppp);
    const float row_top = ImGui::GetCursorPosY();
    text_in(context, FontFamily::bold, 17, palette.text, slot.figure.title, left + title_width);
    const float below_title = ImGui::GetCursorPosY();

    // Right-aligns the buttons to the picture, or to title plus buttons when the picture is
    // narrower. At one pixel per point with 300 of buttons, a picture 825 wide starts them at 525;
    // one 200 wide keeps a 40 title and starts them at 52.
    ImGui::SetCursorPos({left + std::max(shown.x, title_width + 12 * ppp + buttons) - buttons, row_top});
    const auto record = [&](const char* name, const ButtonResult& button) {
        regions.emplace_back(name, to_points(context, button.min, button.max));
    };
    if (several) {
        ImGui::PushFont(context.fonts().font(FontFamily::proportional, 12.5f));
        ImGui::AlignTextToFramePadding();
        ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(palette.faint_text));
        ImGui::TextUnformatted(position.c_str());
        ImGui::PopStyleColor();
        ImGui::PopFont();
        ImGui::SameLine();
        const ButtonResult previous = outline_button(context, palette.border, palette.muted, "\u2039 Previous");
        record("previous_button", previous);
        if (previous.clicked) pending = PreviousFigureAction{};
        ImGui::SameLine();
        const ButtonResult next = outline_button(context, palette.border, palette.muted, "Next \u203a");
        record("next_button", next);
        if (next.clicked) pending = NextFigureAction{};
        ImGui::SameLine();
    }
    const ButtonResult close = outline_button(context, palette.border, palette.muted, "Close");
    record("close_button", close);
    if (close.clicked) pending = CloseAction{};
    // A wrapped title can reach below the buttons, so the picture starts under the lower of the
    // two.
    ImGui::SetCursorPos({left, std::max(below_title, ImGui::GetCursorPosY()) + 6 * ppp - spacing});

    // The picture, sharp at the window's resolution once the job delivers;
    // until then the figures pane's picture stands in, scaled.
    start_figure_picture(slot.enlarged, slot.figure.svg, slot.size.width,
                         enlarged_pixel_width(slot.size.width * scale, ppp), app.dark, app.compute_generation, index,
                         true, app.sender, context);
    const TextureHandle& texture = slot.enlarged.texture ? slot.enlarged.texture : slot.normal.texture;
    if (texture) {
        const ImVec2 min = ImGui::GetCursorScreenPos();
        // Drawing into the draw list moves no cursor, so this item reserves the space; its
        // rectangle is also the one recorded as the region.
        ImGui::Dummy(shown);
        draw_picture(*ImGui::GetWindowDrawList(), *texture, min, {min.x + shown.x, min.y + shown.y});
        regions.emplace_back("enlarged_figure", to_points(context, ImGui::GetItemRectMin(), ImGui::GetItemRectMax()));
    } else {
        // Keeps the card as wide as the figure would have been, however short the message is.
        ImGui::Dummy({shown.x, 0});
        text_in(context, FontFamily::proportional, 14.5f, palette.bad, "This figure could not be drawn.",
                left + shown.x);
    }
    if (!slot.figure.caption.empty()) {
        ImGui::SetCursorPosY(ImGui::GetCursorPosY() - spacing + 4 * ppp);
        text_in(context, FontFamily::proportional, 13, palette.muted, slot.figure.caption, left + shown.x);
    }
}

}  // namespace qorvel
