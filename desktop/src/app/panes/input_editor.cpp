// Input editors: one row per input (name and label, the value field or
// drop-down, the unit field), the header row and the Find row.
//
// inputs_body -> input_editor per visible input -> value_widget, unit_field
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "app/layout/card.h"
#include "app/panes/input_layout.h"
#include "app/panes/input_parts.h"
#include "app/panes/pane_frame.h"
#include "app/panes/text_runs.h"
#include "theme/buttons.h"
#include "theme/hover_box.h"
#include "ui/key_input.h"
#include "ui/pop_up_list.h"
#include "ui/widget_sizes.h"

namespace qorvel {

namespace {

// A single-line field editing `text`; true when the text changed.
bool text_field(const char* id, std::optional<std::string_view> hint, std::string& text) {
    // The copy gives ImGui a null-terminated string, which a string_view does not promise; it has
    // to live until the call returns.
    const std::string hint_text(hint.value_or(""));
    return ImGui::InputTextWithHint(id, hint_text.c_str(), &text);
}

// IsItemDeactivated asks about the item submitted last, so this call belongs after its text field,
// before another item takes that place.
FieldEvents field_events(bool changed) {
    return {changed, ImGui::IsItemDeactivated(), enter_pressed()};
}

// The closed text, the entries and their values come from the drawing-free rules in input_layout;
// this only draws them and writes the choice back.
void choice_drop_down(InputField& field, float width, float ppp, WidgetOutput& output) {
    ImGui::SetNextItemWidth(width);
    // ImGui does not show what follows "##", but still uses it to tell one drop-down from another.
    const std::string id = "##" + field.name;
    const std::string closed = choice_closed_text(field);
    const std::vector<ChoiceEntry> choices = choice_entries(field);
    // Built in the order of `choices`, so the position that drop_down returns also finds the value
    // to write.
    std::vector<DropDownEntry> entries;
    entries.reserve(choices.size());
    for (const ChoiceEntry& choice : choices) entries.push_back({choice.text, choice.selected});
    const std::optional<std::size_t> chosen = drop_down(id.c_str(), closed.c_str(), entries, ppp);
    // Picking the entry that is already set makes choose_value return false, so it asks for no
    // recompute.
    if (chosen && choose_value(field, choices[*chosen].value)) output.input_changed = true;
}

// One editor row of `width` pixels at the cursor; returns its rectangle.
ImRect input_editor(UiContext& context, const Palette& palette, InputField& field, std::size_t index, float width,
                    bool focus, WidgetOutput& output) {
    const float ppp = context.pixels_per_point();
    const float spacing = kEditorSpacing * ppp;
    // `width` is in pixels while editor_widths works in points, hence the division here and the
    // factor ppp on each part below.
    const EditorWidths widths = editor_widths(width / ppp, has_unit_field(field));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float height = kEditorRowHeight * ppp;
    const float middle = at.y + height * 0.5f;
    // Each row uses the same "##value" and "##unit" ids, so the position and the name on the id
    // stack keep the rows' edit states apart. Both are popped at the end of the row.
    ImGui::PushID(static_cast<int>(index));
    ImGui::PushID(field.name.c_str());

    // Name and label.
    const float label_right = at.x + widths.label * ppp;
    // The vertical offset is half the text size (6.75 of 13.5), which centres the line on the
    // row's middle. The returned width is what was really painted, so the label starts right after
    // the name.
    const float name = paint_label(context, {at.x, middle - 6.75f * ppp}, FontFamily::monospace, 13.5f,
                                   palette.accent, field.name, widths.label * ppp);
    const float label_left = at.x + name + spacing;
    // A name that fills the column leaves a width of zero or less here, and paint_label then
    // paints nothing.
    paint_label(context, {label_left, middle - 6.25f * ppp}, FontFamily::proportional, 12.5f, palette.muted,
                input_label_text(field), label_right - label_left);
    hover_rect_text(context, at, {label_right, at.y + height}, input_hover_text(field));

    // The value and the unit, in the body text.
    ImGui::PushFont(font_of(context, FontFamily::proportional, 14.5f));
    // GetFrameHeight depends on both the font and the frame padding, so both are pushed before the
    // field's top is worked out.
    push_interactive_padding(ppp);
    float x = label_right + spacing;
    const float field_top = middle - ImGui::GetFrameHeight() * 0.5f;
    ImGui::SetCursorScreenPos({x, field_top});
    if (is_drop_down(field)) {
        // Without a unit field the 16 points more bring the drop-down to the row's right edge: a
        // row of 400 points gives 168 label + 6 spacing + 210 value + 16 = 400.
        choice_drop_down(field, (widths.value + 16) * ppp, ppp, output);
    } else {
        ImGui::SetNextItemWidth(widths.value * ppp);
        // The focus request applies to the next item submitted, so it has to come before the text
        // field. A drop-down row makes no such request.
        if (focus) ImGui::SetKeyboardFocusHere();
        const bool changed = text_field("##value", value_hint(field), field.value);
        apply_value_field_events(field_events(changed), output);
    }
    x += widths.value * ppp;

    // The unit.
    if (widths.unit > 0) {
        x += widths.gap * ppp;
        ImGui::SetCursorScreenPos({x, field_top});
        ImGui::SetNextItemWidth((widths.unit - 16) * ppp);
        // Mutes the text of the unit field alone; the pop comes straight after the field, so the
        // hover text is not drawn under it.
        ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(palette.muted));
        const bool changed = text_field("##unit", field.kind_unit, field.unit);
        ImGui::PopStyleColor();
        item_hover_text(context, "Unit (any unit of the same kind, e.g. " + field.kind_unit + ")");
        apply_unit_field_events(field_events(changed), output);
    }
    ImGui::PopStyleVar();
    ImGui::PopFont();

    ImGui::PopID();
    ImGui::PopID();
    // The parts above were placed at absolute positions. Going back to the corner and adding one
    // Dummy makes the whole row a single item for ImGui's layout, whatever the parts did to the
    // cursor.
    ImGui::SetCursorScreenPos(at);
    ImGui::Dummy({width, height});
    return {at, {at.x + width, at.y + height}};
}

// Works out a button's size in pixels before it is drawn, so the header row can place its buttons
// from the right edge. `least` is in points; a zero in it sets no minimum for that side.
ImVec2 button_size(UiContext& context, FontFamily family, float size_points, std::string_view label,
                   ImVec2 least) {
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const float ppp = context.pixels_per_point();
    return {std::max(label_width(context, family, size_points, label) + 2 * padding.x, least.x * ppp),
            std::max(size_points * ppp + 2 * padding.y, least.y * ppp)};
}

// Buttons report pixel rectangles, while the frame record takes points, so the rectangle is
// converted on the way.
void record_button(UiContext& context, FrameBookkeeping& bookkeeping, std::string_view name,
                   const ButtonResult& button) {
    bookkeeping.current.record_region(name, to_points(context, button.min, button.max), clip_rect_points(context));
}

}  // namespace

void inputs_header_row(UiContext& context, const Palette& palette, FrameBookkeeping& bookkeeping,
                       WidgetOutput& output) {
    const float ppp = context.pixels_per_point();
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    // Both sizes are needed before anything is painted: they decide the row's height and how much
    // room the text on the left has.
    const ImVec2 compute = button_size(context, FontFamily::bold, 14.5f, "Compute", {96, 32});
    const ImVec2 reset = button_size(context, FontFamily::proportional, 13, "Reset", {0, kInteractiveHeight});
    const float height = std::max(compute.y, ImGui::GetFrameHeight());
    const float middle = at.y + height * 0.5f;

    float x = at.x;
    x += paint_label(context, {x, middle - 7.5f * ppp}, FontFamily::bold, 15, palette.text, "Inputs", width) +
         spacing;
    // `x` already stands past the title, so this tests the room right of it. The note shows only
    // when more than 420 points are left.
    if (at.x + width - x > 420 * ppp) {
        // Two spacings come off: one between the buttons and one between the note and Reset.
        const float right = at.x + width - compute.x - reset.x - 2 * spacing;
        paint_label(context, {x, middle - 6 * ppp}, FontFamily::proportional, 12, palette.faint_text,
                    "the answer follows every change", right - x);
    }

    ImGui::SetCursorScreenPos({at.x + width - compute.x, middle - compute.y * 0.5f});
    const ButtonResult compute_button = primary_button(context, palette, "Compute", 96, 32, true);
    if (compute_button.hovered) show_hover_box(context, "Ctrl+Enter", compute_button.min, compute_button.max);
    record_button(context, bookkeeping, "compute_button", compute_button);
    // A click only queues an action. Nothing is computed or reset while the panes are still being
    // drawn; take_page_output later moves the actions to the app's queue.
    if (compute_button.clicked) output.actions.emplace_back(ComputeAction{});

    // Counts back from the right edge past Compute and one spacing, so Reset ends just left of
    // Compute.
    ImGui::SetCursorScreenPos({at.x + width - compute.x - spacing - reset.x, middle - reset.y * 0.5f});
    const ButtonResult reset_button = outline_button(context, palette.border, palette.muted, "Reset");
    if (reset_button.hovered) show_hover_box(context, "Back to the worked example", reset_button.min, reset_button.max);
    record_button(context, bookkeeping, "reset_button", reset_button);
    if (reset_button.clicked) output.actions.emplace_back(ResetAction{});

    ImGui::SetCursorScreenPos(at);
    ImGui::Dummy({width, height});
}

void find_row(UiContext& context, const Palette& palette, CapabilityForm& form, FrameBookkeeping& bookkeeping,
              WidgetOutput& output) {
    const float ppp = context.pixels_per_point();
    // Kept to compare at the end: choosing the input that is already the target changes nothing
    // and so raises no flag.
    const std::optional<std::string> before = form.target;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::PushFont(font_of(context, FontFamily::proportional, 14.5f));
    push_interactive_padding(ppp);
    const float height = ImGui::GetFrameHeight();
    const float middle = at.y + height * 0.5f;
    const float x = at.x + paint_label(context, {at.x, middle - 7.25f * ppp}, FontFamily::proportional, 14.5f,
                                       palette.muted, "Find", width) +
                    ImGui::GetStyle().ItemSpacing.x;

    ImGui::SetCursorScreenPos({x, at.y});
    // Takes the rest of the row less 4 points, at most 420 points and at least 1 pixel, as ImGui
    // gives zero and negative widths a special meaning. At one pixel per point, 560 pixels left
    // give 420, and 260 left give 256.
    ImGui::SetNextItemWidth(std::max(std::min(at.x + width - x - 4 * ppp, 420 * ppp), 1.0f));
    const std::string closed = find_closed_text(form);
    std::vector<DropDownEntry> entries;
    entries.reserve(form.inputs.size());
    // Lists every input, the current target included, in form order, so the chosen position
    // indexes form.inputs directly.
    for (const InputField& field : form.inputs) {
        entries.push_back({find_entry_text(field), form.target && *form.target == field.name});
    }
    if (const std::optional<std::size_t> chosen = drop_down("##find", closed.c_str(), entries, ppp)) {
        // inputs_pane draws this row before the editors, so the new target's editor is already
        // gone in this frame and the old target's is back.
        form.target = form.inputs[*chosen].name;
    }
    ImGui::PopStyleVar();
    ImGui::PopFont();
    // The item rectangle is that of the item submitted last, the drop-down, so it is read before
    // the Dummy below replaces it.
    bookkeeping.current.record_region("find", to_points(context, ImGui::GetItemRectMin(), ImGui::GetItemRectMax()),
                                      clip_rect_points(context));
    if (form.target != before) output.input_changed = true;
    ImGui::SetCursorScreenPos(at);
    ImGui::Dummy({width, height});
}

void inputs_body(UiContext& context, const Palette& palette, CapabilityForm& form, const InputReveal& reveal,
                 WidgetOutput& output, std::vector<std::pair<std::string, Rect>>& regions) {
    const float ppp = context.pixels_per_point();
    // Kept at 1 pixel or more so that the column width below starts from a positive number in a
    // very narrow pane.
    const float body = std::max(ImGui::GetContentRegionAvail().x - 6 * ppp, 1.0f);
    const std::vector<std::size_t> shown = visible_inputs(form);
    // Also reached when the form's only input is the target of the Find row.
    if (shown.empty()) {
        wrapped_text(context, FontFamily::proportional, 14.5f, palette.faint_text, "This capability needs no inputs.");
        return;
    }
    const std::size_t columns = input_columns(body / ppp);
    const float gutter = ImGui::GetStyle().ItemSpacing.x;
    // One gutter fewer than columns: a body of 900 pixels with a gutter of 8 gives two columns of
    // (900 - 8) / 2 = 446.
    const float column = (body - gutter * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const Rect clip = clip_rect_points(context);

    // Steps by whole rows. Five inputs in two columns start rows at 0, 2 and 4, and the inner
    // bound leaves the last row with one editor.
    for (std::size_t first = 0; first < shown.size(); first += columns) {
        const ImVec2 row = ImGui::GetCursorScreenPos();
        for (std::size_t c = 0; c < columns && first + c < shown.size(); ++c) {
            // `shown` holds positions in form.inputs; the reference lets the editor write into the
            // form itself.
            InputField& field = form.inputs[shown[first + c]];
            // An unset optional equals no name, so without a request no row is focused or scrolled
            // to.
            const bool focus = reveal.focus == field.name;
            const bool scroll = focus || reveal.scroll_to == field.name;
            ImGui::SetCursorScreenPos({row.x + static_cast<float>(c) * (column + gutter), row.y});
            // Passes the position in the form, not the place on screen, so a row keeps its ImGui
            // ids when another input is hidden or the column count changes.
            const ImRect rect = input_editor(context, palette, field, shown[first + c], column, focus, output);
            // A row that is already wholly in view stays where it is.
            if (scroll && !window->ClipRect.Contains(rect)) ImGui::ScrollToBringRectIntoView(window, rect);
            if (const std::optional<Rect> visible = clipped(to_points(context, rect.Min, rect.Max), clip)) {
                regions.emplace_back("input:" + field.name, *visible);
            }
        }
        // The editors of a row left the cursor below the last column; one Dummy across the body
        // closes the row for all columns, and the gap counts from it.
        ImGui::SetCursorScreenPos(row);
        ImGui::Dummy({body, kEditorRowHeight * ppp});
        gap_after_item(context, 2);
    }
}

}  // namespace qorvel
