// Drawing the open capability page: caption, title, purpose, reading banner,
// then the answer, inputs and figures panes.
#include "app/layout/capability_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "app/layout/card.h"
#include "app/layout/central_layout.h"
#include "app/layout/content_frame.h"
#include "app/panes/page_output.h"
#include "app/panes/panes.h"
#include "app/layout/reading_banners.h"
#include "app/layout/reading_text.h"
#include "app/layout/row_layout.h"
#include "model/catalogue.h"
#include "theme/buttons.h"
#include "ui/widget_sizes.h"

namespace qorvel {

namespace {

// Draws the page from top to bottom: the header comes first, and where it leaves the cursor
// decides how much height capability_layout can share among the panes. The layout kind then
// selects which panes are drawn together and which sit behind tabs. Tab clicks and pane results
// gather in one WidgetOutput, which take_page_output receives after all drawing is done. Layout
// works in points while ImGui's cursor is in pixels, so positions are multiplied or divided by
// pixels per point at each crossing.
constexpr float kTallPage = 760;  // below it a page with a banner drops its purpose line

// A model without a catalogue row is captioned with its id. The two escaped bytes are a middle dot
// in UTF-8, so a display name "Ab" with topic "cd" gives "AB · CD".
std::string page_caption(const CapabilityPage& page) {
    const std::string_view model = page_model_id(page);
    const IndexModel* row = find_catalogue_row(catalogue_rows(), model);
    std::string caption = row != nullptr ? row->display : std::string(model);
    caption += " \xC2\xB7 " + page.topic;
    // A section caption: ASCII letters in capitals, other text as it is.
    for (char& c : caption) {
        // Bytes of multi-byte UTF-8 characters are all outside a to z, so changing single bytes
        // cannot break such a character.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return caption;
}

// Reads the item ImGui submitted last, so it must be called straight after the widget it measures,
// before anything else is drawn.
Rect item_rect(const UiContext& context) {
    return to_points(context, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

// Takes points but shifts a pixel cursor: 6 points at 2 pixels per point move it 12 pixels.
void move_down(float points, float ppp) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos({at.x, at.y + points * ppp});
}

// Caption, title, purpose and, when the page shows a reading, its banner.
void page_header(App& app, UiContext& context, const Palette& palette, const CapabilityPage& page, float page_height,
                 std::vector<Action>& actions) {
    const float ppp = context.pixels_per_point();
    FrameRecord& record = app.frame_bookkeeping.current;
    // Taken before the banner's frame opens, so the title and the banner are both cut to the clip
    // of the window that holds the page.
    const Rect clip = clip_rect_points(context);
    caption_label(context, palette.faint_text, page_caption(page));
    cut_label(context, FontFamily::bold, 23, palette.text, page.title, ImGui::GetContentRegionAvail().x);
    record.record_region("capability_name", item_rect(context), clip);

    // A value here means the banner is drawn. The code below then dereferences current_reading
    // without its own test, so banner_match must give a value only when there is a reading.
    const std::optional<bool> own_match =
        banner_match(app.switched_to, app.current_reading, page_model_id(page), page.key);
    // With a banner, a page 760 points high loses its purpose line and one 761 high keeps it.
    // Without a banner the height does not matter.
    const bool with_purpose = page.manifest_entry != nullptr && !page.manifest_entry->purpose.empty() &&
                              !(own_match && page_height <= kTallPage);
    if (with_purpose) {
        const std::string& purpose = page.manifest_entry->purpose;
        if (cut_label(context, FontFamily::proportional, 14.5f, palette.muted, purpose,
                      ImGui::GetContentRegionAvail().x)) {
            hover_text(context, purpose);
        }
    }
    // This gap comes before the early return, so it separates the header from what follows with or
    // without a banner.
    move_down(6, ppp);
    if (!own_match) return;

    FrameLook look;
    look.left = 16;
    look.right = 16;
    look.top = 8;
    look.bottom = 8;
    look.radius = 12;
    look.fill = palette.surface;
    look.stroke = palette.border;
    look.stroke_width = 1;
    ContentFrame frame(context, look, ImGui::GetContentRegionAvail().x / ppp);
    reading_banner_body(context, palette, app.last_question, *app.current_reading, *own_match, page, record, actions);
    // The banner's rectangle is taken from close, after the body is drawn, because its height
    // depends on the contents.
    record.record_region("reading", frame.close(), clip);
    move_down(10, ppp);
}

// Pill buttons for the tabs in a strip, centred vertically; a click queues
// the "tab" action.
// Tab i is shown selected when `selected` equals values[i].
void tab_strip(UiContext& context, const Palette& palette, const Rect& strip, std::span<const TabKind> tabs,
               std::span<const std::string> labels, std::span<const std::uint8_t> values, std::uint8_t selected,
               FrameRecord& record, std::vector<Action>& actions) {
    const float ppp = context.pixels_per_point();
    const Rect clip = clip_rect_points(context);
    // Half of the height left over goes above the buttons: in a 34-point strip, buttons 24 points
    // high would start 5 points down.
    ImGui::SetCursorScreenPos({strip.left * ppp, (strip.top + (strip.height() - kInteractiveHeight) / 2) * ppp});
    // The three spans are read by the same index, so labels and values must each have at least as
    // many entries as tabs.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        const ButtonResult button = chip_button(context, palette, labels[i], values[i] == selected);
        record.record_region("tab:" + std::string(tab_name(tabs[i])), to_points(context, button.min, button.max),
                             clip);
        // The click only adds an action. The selection was passed by value, so the pane below the
        // strip is still the old tab's in this frame.
        if (button.clicked) actions.emplace_back(std::in_place_type<TabAction>, tabs[i]);
    }
}

std::string figures_tab_label(const CapabilityPage& page) {
    return "Figures (" + std::to_string(page.figures.size()) + ")";
}

}  // namespace

// The header is drawn at ImGui's current cursor, which the caller must have left at the page's
// top. The top of `area` counts only towards the height that decides on the purpose line.
void draw_capability_page(App& app, UiContext& context, const Palette& palette, CapabilityPage& page,
                          const Rect& area) {
    const float ppp = context.pixels_per_point();
    FrameRecord& record = app.frame_bookkeeping.current;
    WidgetOutput output;
    page_header(app, context, palette, page, area.height(), output.actions);

    const float top = ImGui::GetCursorScreenPos().y / ppp;
    // A header that reaches past the bottom of `area` gives panes of zero height here instead of a
    // negative one.
    const Rect panes{area.left, top, area.right, std::max(area.bottom, top)};
    // The default size is harmless without figures: capability_layout returns before it divides by
    // the first figure's width when the count is 0.
    const FigureSize first = page.figures.empty() ? FigureSize{} : page.figures.front().size;
    const CapabilityLayout layout =
        capability_layout(panes, answer_height_estimate(page.answer), page.figures.size(), first);
    record.layout_name = std::string(layout_name(layout.kind));
    std::optional<std::string> reveal = std::move(app.first_empty_input);
    // Moving from an optional leaves it holding a moved-from value, so without the reset later
    // frames would take it for another input to reveal.
    app.first_empty_input.reset();

    answer_pane(context, palette, layout.answer, page, app.frame_bookkeeping, output);
    switch (layout.kind) {
        case PageLayout::narrow: {
            constexpr std::array kTabs{TabKind::inputs, TabKind::figures, TabKind::explanation};
            const std::array<std::string, 3> labels{"Inputs", figures_tab_label(page), "What this means"};
            // These numbers are the values of page.tab. Any value other than 1 or 2 draws the
            // inputs.
            constexpr std::array<std::uint8_t, 3> kValues{0, 1, 2};
            tab_strip(context, palette, layout.tab_strip, kTabs, labels, kValues, page.tab, record, output.actions);
            if (page.tab == 1) {
                figures_pane(app, context, palette, layout.shared, output);
            } else if (page.tab == 2) {
                explanation_pane(context, palette, layout.shared, page, app.frame_bookkeeping);
            } else {
                inputs_pane(context, palette, layout.shared, page, app.frame_bookkeeping, reveal, output);
            }
            break;
        }
        case PageLayout::wide:
            inputs_pane(context, palette, layout.inputs, page, app.frame_bookkeeping, reveal, output);
            figures_pane(app, context, palette, layout.figures, output);
            explanation_pane(context, palette, layout.explanation, page, app.frame_bookkeeping);
            break;
        case PageLayout::wide_tabs: {
            inputs_pane(context, palette, layout.inputs, page, app.frame_bookkeeping, reveal, output);
            constexpr std::array kTabs{TabKind::figures, TabKind::explanation};
            const std::array<std::string, 2> labels{figures_tab_label(page), "What this means"};
            // wide_tab is kept apart from page.tab and numbered differently: 1 is the explanation
            // here but the figures in the narrow layout, so the two must not be exchanged.
            constexpr std::array<std::uint8_t, 2> kValues{0, 1};
            tab_strip(context, palette, layout.tab_strip, kTabs, labels, kValues, page.wide_tab, record,
                      output.actions);
            if (page.wide_tab != 0) {
                explanation_pane(context, palette, layout.shared, page, app.frame_bookkeeping);
            } else {
                figures_pane(app, context, palette, layout.shared, output);
            }
            break;
        }
    }
    // The repaint makes sure a frame comes once the recompute delay has passed, even if the user
    // does nothing more; apply_recompute_delay needs a frame to notice that the time is up.
    if (take_page_output(app, page, output, App::Clock::now())) context.request_repaint_after(kRecomputeDelay);
}

}  // namespace qorvel
