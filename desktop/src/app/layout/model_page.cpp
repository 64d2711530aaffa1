// Drawing a model's page: the header card and the cards of its topics.
#include "app/layout/model_page.h"

#include <algorithm>
#include <cmath>

#include <imgui_internal.h>

#include "app/layout/card.h"
#include "app/layout/content_frame.h"
#include "app/layout/row_layout.h"
#include "ui/floating_scroll_bar.h"
#include "theme/buttons.h"
#include "theme/list_row.h"

namespace qorvel {

namespace {

constexpr float kHeaderHeight = 122;
constexpr float kCardGap = 14;
constexpr float kColumnWidth = 340;  // the least width a column of topic cards gets

// The full summary is offered as hover text only when cut_label returns true for the width at
// hand.
void header_contents(UiContext& context, const Palette& palette, const IndexModel& row) {
    caption_label(context, palette.faint_text, row.field);
    label(context, FontFamily::bold, 26, palette.text, row.display);
    if (cut_label(context, FontFamily::proportional, 14.5f, palette.muted, row.summary,
                  ImGui::GetContentRegionAvail().x)) {
        hover_text(context, row.summary);
    }
    label(context, FontFamily::proportional, 12.5f, palette.accent, model_info_line(row));
}

// Writes to chosen only on a click, so a click taken from an earlier card survives the drawing of
// the later ones.
void topic_card(UiContext& context, const IndexTopic& topic, const Palette& palette, FrameRecord& record,
                std::optional<std::string>& chosen) {
    const float ppp = context.pixels_per_point();
    const Rect clip = clip_rect_points(context);
    label(context, FontFamily::bold, 14.5f, palette.text, topic.name);
    // The first row starts 2 points under the topic name, in place of the usual item spacing.
    ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, ImGui::GetItemRectMax().y + 2 * ppp});
    for (const CapabilityTriple& cap : topic.caps) {
        // The key, not the shown name, identifies a row, so two capabilities with the same name
        // stay separate.
        ImGui::PushID(cap.key.c_str());
        const ButtonResult row = list_row(context, palette, cap.name, false, false);
        ImGui::PopID();
        record.record_region("capability:" + cap.key, to_points(context, row.min, row.max), clip);
        if (row.clicked) chosen = cap.key;
    }
}

}  // namespace

// Six points are held back before dividing: 685 points give one column, 686 give two and 1026 give
// three. Negative widths fall back to one column.
std::size_t topic_column_count(float available_width) {
    const float w = available_width - 6;
    const float n = std::floor(w / kColumnWidth);
    if (!(n >= 1)) return 1;  // also NaN
    return n >= 3 ? 3 : static_cast<std::size_t>(n);
}

// Counts entries, so a capability listed under two topics counts twice.
std::string model_info_line(const IndexModel& model) {
    std::size_t total = 0;
    for (const IndexTopic& topic : model.topics) total += topic.caps.size();
    return std::to_string(total) + " capabilities in " + std::to_string(model.topics.size()) +
           " topics \xC2\xB7 version " + model.version;
}

// Topic i goes to column i % columns: with three columns the first holds topics 0, 3 and 6. Each
// column keeps its own y, so cards of unequal height stack without leaving gaps across the row.
void topic_grid(UiContext& context, const IndexModel& model, const Palette& palette, FrameRecord& record,
                std::optional<std::string>& chosen) {
    const float ppp = context.pixels_per_point();
    const float width = std::max(ImGui::GetContentRegionAvail().x / ppp - 6, 1.0f);
    // The 6 points are added back because topic_column_count takes them off itself.
    const std::size_t columns = topic_column_count(width + 6);
    const float spacing = ImGui::GetStyle().ItemSpacing.x / ppp;
    // The gaps between columns are shared out evenly: 700 points, two columns and a spacing of 10
    // give 345 each.
    const float column_width =
        std::max((width - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns), 1.0f);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    float bottom = origin.y;

    FrameLook look;
    look.left = 14;
    look.right = 14;
    look.top = 10;
    look.bottom = 10;
    look.radius = 10;
    look.fill = palette.field;
    for (std::size_t column = 0; column < columns; ++column) {
        const float x = origin.x + static_cast<float>(column) * (column_width + spacing) * ppp;
        float y = origin.y;
        ImGui::PushID(static_cast<int>(column));
        for (std::size_t i = column; i < model.topics.size(); i += columns) {
            ImGui::SetCursorScreenPos({x, y});
            // With the topic index on the ID stack, the same capability key in two topics still
            // makes two distinct rows.
            ImGui::PushID(static_cast<int>(i));
            // The frame takes its origin from the cursor, so the cursor has to be set before it is
            // constructed.
            ContentFrame card(context, look, column_width);
            topic_card(context, model.topics[i], palette, record, chosen);
            const Rect outer = card.close();
            ImGui::PopID();
            // close() returns points while y is in pixels; 6 points separate the cards of a
            // column.
            y = outer.bottom * ppp + 6 * ppp;
        }
        ImGui::PopID();
        bottom = std::max(bottom, y);
    }
    // Moves to the end of the longest column and places an empty item there, so the scroll area's
    // height covers all columns.
    ImGui::SetCursorScreenPos({origin.x, bottom});
    ImGui::Dummy({0, 0});
}

void show_model_page(App& app, UiContext& context, const Palette& palette, std::string_view model,
                     const Rect& rect) {
    const IndexModel* row = find_catalogue_row(catalogue_rows(), model);
    // Leaves before any region is recorded or any card is begun.
    if (row == nullptr) return;
    FrameRecord& record = app.frame_bookkeeping.current;
    const Rect clip = clip_rect_points(context);

    const Rect header{rect.left, rect.top, rect.right, rect.top + kHeaderHeight};
    if (begin_card(context, palette, "model_header", header)) header_contents(context, palette, *row);
    // end_card runs whatever begin_card returned; only the contents depend on the result.
    end_card();
    record.record_region("model_header", header, clip);

    // In a rectangle shorter than the header and the gap, the list gets zero height instead of a
    // negative one.
    const Rect list{rect.left, header.bottom + kCardGap, rect.right, std::max(rect.bottom, header.bottom + kCardGap)};
    record.record_region("model", list, clip);
    std::optional<std::string> chosen;
    if (begin_card(context, palette, "model_list", list)) {
        const float ppp = context.pixels_per_point();
        if (const std::optional<float> offset = apply_pending_scroll(app.frame_bookkeeping, "model")) {
            // Has to come before BeginChild, which consumes it. The -1 leaves the horizontal
            // scroll as it is, and the offset is turned from points into pixels.
            ImGui::SetNextWindowScroll({-1.0f, *offset * ppp});
        }
        if (ImGui::BeginChild("model", {0, 0}, false, ImGuiWindowFlags_NoSavedSettings | kFloatingScrollFlags)) {
            begin_floating_scroll_bar(ppp);
            topic_grid(context, *row, palette, record, chosen);
            // Stored in points, the unit the pending scroll is read in.
            record_scroll_offset(record, "model", ImGui::GetScrollY() / ppp);
            end_floating_scroll_bar(ppp);
        }
        ImGui::EndChild();
    }
    end_card();
    // Queued after both cards are closed, so a click changes nothing while the page is being
    // drawn, and one frame queues at most one open action.
    if (chosen) app.queued_actions.emplace_back(std::in_place_type<OpenAction>, std::string(model), *chosen);
}

}  // namespace qorvel
