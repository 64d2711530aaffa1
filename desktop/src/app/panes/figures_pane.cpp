// The figures pane: its card, the "Figures" heading with the count, the
// figures as a grid of cells or as tabs with one figure shown, and the line
// that says why there is no figure yet.
#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "app/app_operations.h"
#include "app/layout/card.h"
#include "app/panels/enlarged_view.h"
#include "app/panes/figure_grid.h"
#include "app/panes/panes.h"
#include "app/layout/row_layout.h"
#include "theme/busy_spinner.h"
#include "theme/buttons.h"
#include "theme/text_line.h"

namespace qorvel {

namespace {

void figures_heading(UiContext& context, Rgba text, Rgba faint, std::size_t count) {
    ImGui::AlignTextToFramePadding();
    label(context, FontFamily::bold, 15, text, "Figures");
    // With no figures there is nothing to count or click, so the heading stands alone.
    if (count == 0) return;
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    label(context, FontFamily::proportional, 12.5f, faint, std::to_string(count));
    constexpr std::string_view kHint = "click a figure to enlarge";
    const float width = label_width(context, FontFamily::proportional, 12, kHint);
    // The start is the region's right edge less the hint's width, so the hint ends flush right: an
    // edge at 400 and a width of 140 give 260.
    ImGui::SameLine(std::max(ImGui::GetContentRegionMax().x - width, ImGui::GetCursorPosX()));
    ImGui::AlignTextToFramePadding();
    label(context, FontFamily::proportional, 12, faint, kHint);
}

void empty_figures_line(UiContext& context, bool busy, std::string_view message, Rgba faint) {
    if (busy) {
        busy_spinner(context, faint);
        ImGui::SameLine();
    }
    label(context, FontFamily::proportional, 14.5f, faint, message);
}

// The order of the tests matters. A running computation wins whether or not the page holds an
// answer, and the answer is read only after the test that it exists.
std::string_view empty_figures_message(const CapabilityPage& page) {
    if (page.computing) return "Drawing the figures";
    if (!page.answer) return "The figures appear with the answer.";
    if (page.answer->solved) return "No figure is drawn for these inputs.";
    return "No figure: these inputs were not computed.";
}

// Bundles what the cell and tab drawers need for one frame. It holds references, so it must stay
// within the figures_pane call that builds it; inside bounds the clickable areas and the recorded
// regions.
struct PaneFrame {
    App& app;
    UiContext& context;
    const Palette& palette;
    Rect inside;  // the pane shrunk by 1, points
    WidgetOutput& output;
};

// Layout here is reckoned in points and ImGui draws in pixels, so positions pass through this on
// the way out: x = 10 at 1.5 pixels per point becomes 15.
ImVec2 pixels(const UiContext& context, float x, float y) {
    const float ppp = context.pixels_per_point();
    return {x * ppp, y * ppp};
}

// One cell: title (grid only), backdrop, picture or its failure text,
// hover, click and the picture's region. Coordinates in points.
void figure_cell(PaneFrame& pane, std::size_t i, float left, float top, float width, float bottom, bool titled) {
    // The page is dereferenced untested because figures_pane has already returned when there is
    // none.
    CapabilityPage& page = *capability_page(pane.app.view);
    FigureSlot& slot = page.figures[i];
    UiContext& context = pane.context;
    const float ppp = context.pixels_per_point();
    float area_top = top;
    // Only grid cells give up the title band; in tab mode the chip carries the title and the
    // picture gets that height.
    if (titled) {
        paint_line(context, pixels(context, left + 2, top + 2), slot.figure.title, 13.5f, pane.palette.muted,
                   width - 4, false);
        area_top = top + kFigureTitleBand;
    }
    const PictureRect picture = fit_picture(left, width, area_top, bottom, slot.size.width, slot.size.height);
    const ImVec2 min = pixels(context, picture.left, picture.top);
    const ImVec2 max = pixels(context, picture.left + picture.width, picture.top + picture.height);

    // The clickable area, limited to the pane and keyed by the computation.
    const Rect rect{picture.left, picture.top, picture.left + picture.width, picture.top + picture.height};
    bool hovered = false, clicked = false;
    // fit_picture allows at least 40 points of height, so in a short pane a picture can reach past
    // the edge. Only the visible part takes clicks, and with none visible there is no button or
    // region and both flags stay false.
    if (const auto visible = clipped(rect, pane.inside)) {
        ImGui::SetCursorScreenPos(pixels(context, visible->left, visible->top));
        // The generation is part of the ID, so a new computation's figure does not inherit the
        // press or hover state of the old figure at the same index.
        ImGui::PushID(static_cast<int>(pane.app.compute_generation));
        ImGui::PushID(static_cast<int>(i));
        clicked = ImGui::InvisibleButton("picture", {visible->width() * ppp, visible->height() * ppp});
        hovered = ImGui::IsItemHovered();
        ImGui::PopID();
        ImGui::PopID();
        pane.app.frame_bookkeeping.current.record_region(fmt::format("figure:{}", i + 1), rect, pane.inside);
    }

    ImDrawList& list = *ImGui::GetWindowDrawList();
    // The backdrop spans the whole cell width but only the picture's height, so a narrow picture
    // sits centred on it.
    const ImVec2 back_min = pixels(context, left, picture.top);
    const ImVec2 back_max = pixels(context, left + width, picture.top + picture.height);
    list.AddRectFilled(back_min, back_max, to_imgui(pane.palette.field), 10 * ppp);
    const Rgba stroke = hovered ? at_percent(pane.palette.accent, 60) : pane.palette.border;
    // The stroke is one point wide and centred on its path, so moving the path in by half a point
    // keeps the border within the fill.
    list.AddRect({back_min.x + 0.5f * ppp, back_min.y + 0.5f * ppp}, {back_max.x - 0.5f * ppp, back_max.y - 0.5f * ppp},
                 to_imgui(stroke), 10 * ppp, 0, ppp);

    // The request goes out on every frame the cell is drawn, before the texture is tested, with
    // the width in pixels derived from the picture's present size.
    start_figure_picture(slot.normal, slot.figure.svg, slot.size.width,
                         enlarged_pixel_width(picture.width, ppp), pane.app.dark, pane.app.compute_generation, i,
                         false, pane.app.sender, context);
    if (slot.normal.texture) {
        draw_picture(list, *slot.normal.texture, min, max);
    } else {
        constexpr std::string_view kFailed = "This figure could not be drawn.";
        // Without a texture, the message is measured first and then centred in the picture's
        // rectangle.
        ImFont* font = context.fonts().font(FontFamily::proportional, 13);
        const ImVec2 size = font->CalcTextSizeA(13 * ppp, FLT_MAX, 0, kFailed.data(), kFailed.data() + kFailed.size());
        list.AddText(font, 13 * ppp, {(min.x + max.x - size.x) / 2, (min.y + max.y - size.y) / 2},
                     to_imgui(pane.palette.bad), kFailed.data(), kFailed.data() + kFailed.size());
    }
    if (hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        // The caption goes through "%s" so that a percent sign in it is not read as a format.
        if (!slot.figure.caption.empty()) ImGui::SetTooltip("%s", slot.figure.caption.c_str());
    }
    // Clicks are not applied here but queued as actions, and these count figures from 1, so index
    // 0 is sent as 1.
    if (clicked) pane.output.actions.emplace_back(EnlargeAction{std::uint64_t{i + 1}});
}

// The tab chips, wrapping onto new rows; returns the bottom of the last row
// (points).
float figure_tabs(PaneFrame& pane, const Rect& room) {
    CapabilityPage& page = *capability_page(pane.app.view);
    UiContext& context = pane.context;
    const float ppp = context.pixels_per_point();
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float x = room.left * ppp, y = room.top * ppp, row_bottom = y;
    for (std::size_t i = 0; i < page.figures.size(); ++i) {
        const std::string label = figure_tab_label(page.figures[i].figure.title);
        const float width = text_button_width(context, label);
        // A chip wraps when it would pass the right edge: in a room 300 pixels wide, one of width
        // 80 at 250 would end at 330. The first test keeps a chip wider than the room on the row
        // it starts, instead of leaving an empty row above it.
        if (x > room.left * ppp && x + width > room.right * ppp) {
            x = room.left * ppp;
            y = row_bottom + ImGui::GetStyle().ItemSpacing.y;
        }
        ImGui::SetCursorScreenPos({x, y});
        // Long titles can be cut to the same label, so the index keeps the chips' IDs apart.
        ImGui::PushID(static_cast<int>(i));
        const ButtonResult chip = chip_button(context, pane.palette, label, i == page.selected_figure);
        ImGui::PopID();
        pane.app.frame_bookkeeping.current.record_region(fmt::format("figure_tab:{}", i + 1),
                                                         to_points(context, chip.min, chip.max), pane.inside);
        if (chip.clicked) pane.output.actions.emplace_back(FigureAction{std::uint64_t{i + 1}});
        // The next position follows the chip's drawn edges, and the lowest edge so far decides
        // where a new row begins.
        x = chip.max.x + spacing;
        row_bottom = std::max(row_bottom, chip.max.y);
    }
    return row_bottom / ppp;
}

void figure_views(PaneFrame& pane) {
    CapabilityPage& page = *capability_page(pane.app.view);
    UiContext& context = pane.context;
    const float ppp = context.pixels_per_point();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const Rect room{at.x / ppp, at.y / ppp, (at.x + avail.x) / ppp, (at.y + avail.y) / ppp};
    const std::size_t n = page.figures.size();
    // front() needs at least one figure, which figures_pane ensures. The first figure's
    // proportions set the grid for all; fit_picture then scales each one by its own size.
    const FigureSize first = page.figures.front().size;
    const FigureGrid grid = choose_figure_grid(n, first.height / first.width, room.width(), room.height());
    pane.app.frame_bookkeeping.current.figures_as_tabs = grid.tabs;
    if (grid.tabs) {
        const float tabs_bottom = figure_tabs(pane, room);
        // Clamps a selection beyond the last figure, such as index 5 with 3 figures, which shows
        // index 2.
        const std::size_t shown = std::min(n - 1, page.selected_figure);
        figure_cell(pane, shown, room.left, tabs_bottom + 10, room.width(), room.bottom, false);
    } else {
        // The gaps are taken off before dividing: 800 points in 3 columns give (800 - 24) / 3,
        // about 258.7 each.
        const float cell_width = (room.width() - kFigureGap * static_cast<float>(grid.columns - 1)) /
                                 static_cast<float>(grid.columns);
        const float cell_height =
            (room.height() - kFigureGap * static_cast<float>(grid.rows - 1)) / static_cast<float>(grid.rows);
        for (std::size_t i = 0; i < n; ++i) {
            // Cells fill row by row: with 3 columns, index 4 lands in column 1 of row 1, both
            // counted from 0.
            const float left = room.left + static_cast<float>(i % grid.columns) * (cell_width + kFigureGap);
            const float top = room.top + static_cast<float>(i / grid.columns) * (cell_height + kFigureGap);
            figure_cell(pane, i, left, top, cell_width, top + cell_height, true);
        }
    }
    // Cells and chips set the cursor freely, so it returns to the start and a single item claims
    // the whole room. The floor of 1 keeps that item's size positive.
    ImGui::SetCursorScreenPos(at);
    ImGui::Dummy({std::max(avail.x, 1.0f), std::max(avail.y, 1.0f)});
}

}  // namespace

void figures_pane(App& app, UiContext& context, const Palette& palette, const Rect& rect, WidgetOutput& output) {
    const CapabilityPage* page = capability_page(app.view);
    // With no capability page open, nothing is drawn or recorded.
    if (page == nullptr) return;
    app.frame_bookkeeping.current.record_region("figures", rect, clip_rect_points(context));
    if (begin_card(context, palette, "figures", rect)) {
        figures_heading(context, palette.text, palette.faint_text, page->figures.size());
        // Takes back the item spacing ImGui added after the heading and puts 4 points in its
        // place, so the gap does not depend on the style.
        ImGui::SetCursorPosY(ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y +
                             4 * context.pixels_per_point());
        if (page->figures.empty()) {
            empty_figures_line(context, page->computing, empty_figures_message(*page), palette.faint_text);
        } else {
            PaneFrame pane{app, context, palette, {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1},
                           output};
            figure_views(pane);
        }
    }
    // Runs whether or not begin_card returned true, so it must stay outside the if.
    end_card();
}

}  // namespace qorvel
