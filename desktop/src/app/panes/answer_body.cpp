// The answer body: nothing yet, the engine's message in a red box, or the
// outputs of a solved answer (the first one large, with the Copy button),
// the method and the assumptions.
#include "app/panes/answer_parts.h"

#include <algorithm>

#include "app/panes/answer_format.h"
#include "app/panes/pane_frame.h"
#include "app/panes/text_runs.h"
#include "theme/buttons.h"
#include "theme/hover_box.h"
#include "theme/text_line.h"
#include "ui/widget_sizes.h"

namespace qorvel {

namespace {

// Picks one of three bodies from the page's answer: a placeholder, a message box, or the solved
// outputs followed by heading and assumptions. The helpers share this context, whose width is
// measured once at the start so that all rows line up. Most rows are measured, painted at computed
// positions and then closed with finish_row, since painting alone does not move ImGui's cursor.
// Only the first output has a Copy button, and drawing it fills the caller's copy slot.
struct BodyContext {
    UiContext& context;
    const Palette& palette;
    float ppp;
    float width;    // available width at the start of the body, pixels
    float spacing;  // between items of a row, pixels
};

// Lets the rows place the button before it is drawn. It must stay in step with the text, font size
// and padding of the button itself, or the button would miss the right edge.
ImVec2 copy_button_size(const BodyContext& body) {
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const float text = label_width(body.context, FontFamily::proportional, 13, "Copy");
    return {text + 2 * padding.x, interactive_height(13 * body.ppp + 2 * padding.y, body.ppp)};
}

// The Copy button with its top-left corner at `at`; fills the copy slot.
void copy_button(const BodyContext& body, ImVec2 at, CopySlot& copy, WidgetOutput& output) {
    ImGui::SetCursorScreenPos(at);
    const ButtonResult button = outline_button(body.context, body.palette.border, body.palette.muted, "Copy");
    if (button.hovered) show_hover_box(body.context, "Copy every digit", button.min, button.max);
    // Set even when the button is scrolled out of view; the clipped rectangle below then tells how
    // much of it can be seen.
    copy.drawn = true;
    copy.rect = clipped(to_points(body.context, button.min, button.max), clip_rect_points(body.context));
    if (button.clicked) output.actions.emplace_back(CopyAnswerAction{});
}

// The value and its unit as two runs; `unit_gap` goes between them.
std::vector<TextRun> value_runs(const BodyContext& body, const std::string& value_text, float value_size,
                                const ShownValue& value, float unit_size, std::string_view unit_gap) {
    std::vector<TextRun> runs{make_run(body.context, FontFamily::bold, value_size, body.palette.text, value_text)};
    if (!value.unit.empty()) {
        // The gap is part of the unit's run, so its width follows the unit's font size. A value
        // without a unit yields a single run and no trailing gap.
        runs.push_back(make_run(body.context, FontFamily::proportional, unit_size, body.palette.muted,
                                std::string(unit_gap) + value.unit));
    }
    return runs;
}

// Ends a row drawn by hand: the cursor goes below it.
void finish_row(ImVec2 at, float width, float height) {
    // Goes back to the row's start first, because drawing the Copy button has moved the cursor.
    // The width is kept at 1 pixel or more.
    ImGui::SetCursorScreenPos(at);
    ImGui::Dummy({std::max(width, 1.0f), height});
}

void no_answer(const BodyContext& body) {
    wrapped_text(body.context, FontFamily::proportional, 14.5f, body.palette.faint_text, "The answer appears here.");
}

void message_box(const BodyContext& body, const std::string& message) {
    const float ppp = body.ppp;
    const std::vector<TextRun> runs{
        make_run(body.context, FontFamily::proportional, 15, body.palette.text, message)};
    // The text is laid out first because the box's height depends on how it wraps. The 28 is 14
    // points of margin on each side: a body 400 wide wraps at 372, and text 40 high gives a box of
    // 60.
    const RunsLayout layout = layout_runs(runs, body.width - 28 * ppp);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float height = layout.size.y + 20 * ppp;
    // Filled before the text is painted, otherwise it would cover the message.
    ImGui::GetWindowDrawList()->AddRectFilled(at, {at.x + body.width, at.y + height},
                                              to_imgui(body.palette.bad_soft), 10 * ppp);
    paint_layout(layout, runs, {at.x + 14 * ppp, at.y + 10 * ppp});
    finish_row(at, body.width, height);
}

void first_output_full(const BodyContext& body, const ShownValue& value, const std::string& text, CopySlot& copy,
                       WidgetOutput& output) {
    const float ppp = body.ppp;
    // The symbol and what it means.
    ImVec2 at = ImGui::GetCursorScreenPos();
    const float symbol = paint_label(body.context, at, FontFamily::monospace, 14, body.palette.accent, value.name,
                                     body.width);
    if (!value.label.empty()) {
        // `symbol` is the width the symbol took, so the label starts one item spacing after it and
        // gets what is left of the row.
        const float x = at.x + symbol + body.spacing;
        paint_label(body.context, {x, at.y + 0.5f * ppp}, FontFamily::proportional, 13, body.palette.muted,
                    value.label, at.x + body.width - x);
    }
    finish_row(at, body.width, 14 * ppp);

    // The large value, then the Copy button at the row's right end.
    const float size = first_value_size(text, false);
    // The unit scales with the value: at a value size of 40 it is drawn at 24.8.
    const std::vector<TextRun> runs = value_runs(body, text, size, value, 0.62f * size, "  ");
    // Keeps 70 points free on the right for the Copy button, so a long value wraps before reaching
    // it.
    const RunsLayout layout = layout_runs(runs, body.width - 70 * ppp);
    const ImVec2 button = copy_button_size(body);
    at = ImGui::GetCursorScreenPos();
    // The row is as high as the taller of value and button, and each is centred in it.
    const float height = std::max(layout.size.y, button.y);
    const ImVec2 label_at{at.x, at.y + (height - layout.size.y) * 0.5f};
    paint_layout(layout, runs, label_at);
    // The shown text may be shortened, so pointing at the value offers `exact`.
    hover_rect_text(body.context, label_at, {label_at.x + layout.size.x, label_at.y + layout.size.y}, value.exact);
    copy_button(body, {at.x + body.width - button.x, at.y + (height - button.y) * 0.5f}, copy, output);
    finish_row(at, body.width, height);
}

void first_output_compact(const BodyContext& body, const ShownValue& value, const std::string& text, CopySlot& copy,
                          WidgetOutput& output) {
    const float ppp = body.ppp;
    const std::vector<TextRun> runs = value_runs(body, text, first_value_size(text, true), value, 15, "  ");
    // Symbol, value, label and button share one row here, so 150 points are held back from the
    // value instead of 70.
    const RunsLayout layout = layout_runs(runs, body.width - 150 * ppp);
    const ImVec2 button = copy_button_size(body);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float height = std::max({layout.size.y, button.y, 15 * ppp});
    // Everything in the row hangs on this centre line: each item starts half its own height above
    // it, such as 7.5 points for the 15-point symbol.
    const float middle = at.y + height * 0.5f;

    float x = at.x;
    x += paint_label(body.context, {x, middle - 7.5f * ppp}, FontFamily::monospace, 15, body.palette.accent,
                     value.name, body.width) +
         body.spacing;
    const ImVec2 label_at{x, middle - layout.size.y * 0.5f};
    paint_layout(layout, runs, label_at);
    hover_rect_text(body.context, label_at, {label_at.x + layout.size.x, label_at.y + layout.size.y}, value.exact);
    x += layout.size.x + body.spacing;

    const float button_left = at.x + body.width - button.x;
    copy_button(body, {button_left, middle - button.y * 0.5f}, copy, output);
    if (!value.label.empty()) {
        // Right-aligned against the button, cut where it would reach the value.
        const float room = std::max(button_left - body.spacing - x, 0.0f);
        const float w = std::min(label_width(body.context, FontFamily::proportional, 12.5f, value.label), room);
        // The extra half pixel keeps a label that fits exactly from being cut.
        paint_label(body.context, {button_left - body.spacing - w, middle - 6.25f * ppp}, FontFamily::proportional,
                    12.5f, body.palette.muted, value.label, w + 0.5f);
    }
    finish_row(at, body.width, height);
}

void later_output(const BodyContext& body, const ShownValue& value, const std::string& text) {
    const float ppp = body.ppp;
    const std::vector<TextRun> runs = value_runs(body, text, 15.5f, value, 13.5f, " ");
    // The value may take half the row, but at least 120 points: a row 400 wide gives 200, one 200
    // wide gives 120.
    const RunsLayout layout = layout_runs(runs, std::max(body.width / 2, 120 * ppp));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float height = std::max(layout.size.y, 20 * ppp);
    const float middle = at.y + height * 0.5f;

    // The symbol has a fixed column of 70 points, so the values of successive outputs start at the
    // same x. This limit is in points, whereas the paint_label limits here are in pixels.
    paint_line(body.context, {at.x, middle - 10 * ppp}, value.name, 13.5f, body.palette.accent, 70, false);
    float x = at.x + 70 * ppp + body.spacing;
    const ImVec2 label_at{x, middle - layout.size.y * 0.5f};
    paint_layout(layout, runs, label_at);
    hover_rect_text(body.context, label_at, {label_at.x + layout.size.x, label_at.y + layout.size.y}, value.exact);
    x += layout.size.x + body.spacing;
    if (!value.label.empty()) {
        paint_label(body.context, {x, middle - 6.25f * ppp}, FontFamily::proportional, 12.5f,
                    body.palette.faint_text, value.label, at.x + body.width - x);
    }
    finish_row(at, body.width, height);
}

void solved_answer(const BodyContext& body, const ComputedAnswer& answer, bool full, CopySlot& copy,
                   WidgetOutput& output) {
    // The first value gets the large layout and the Copy button; the rest are plain rows. With no
    // values the loop draws nothing and the copy slot stays as the caller left it.
    for (std::size_t i = 0; i < answer.values.size(); ++i) {
        const ShownValue& value = answer.values[i];
        const std::string text = shown_value_text(value.text);
        if (i > 0) {
            later_output(body, value, text);
        } else if (full) {
            first_output_full(body, value, text, copy, output);
            // The line parts the large value from the outputs below it, so a single output has
            // none.
            if (answer.values.size() > 1) {
                gap_after_item(body.context, 6);
                ImGui::Separator();
            }
        } else {
            first_output_compact(body, value, text, copy, output);
        }
    }
    if (!answer.heading.empty()) {
        gap_after_item(body.context, 4);
        wrapped_text(body.context, FontFamily::proportional, 12.5f, body.palette.faint_text, answer.heading);
    }
    if (!answer.assumptions.empty()) {
        wrapped_text(body.context, FontFamily::proportional, 12.5f, body.palette.faint_text,
                     assumptions_line(answer.assumptions));
    }
}

}  // namespace

void answer_body(UiContext& context, const CapabilityPage& page, const Palette& palette, const Rect& pane,
                 CopySlot& copy, WidgetOutput& output) {
    // Width and spacing are read before anything is drawn, while the cursor is still at the body's
    // left edge.
    const BodyContext body{context, palette, context.pixels_per_point(), ImGui::GetContentRegionAvail().x,
                           ImGui::GetStyle().ItemSpacing.x};
    // Has to be the first test, because the lines after it dereference the answer. This case and
    // the message box leave the copy slot untouched.
    if (!page.answer) return no_answer(body);
    if (!page.answer->solved) return message_box(body, page.answer->message);
    // The pane's height decides between the two layouts of the first output.
    solved_answer(body, *page.answer, full_answer_layout(pane.height()), copy, output);
}

}  // namespace qorvel
