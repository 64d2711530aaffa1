// The input editors' drawing-free rules: which inputs get an editor, columns,
// row widths, labels, hints and choices.
#include "app/panes/input_layout.h"

#include <algorithm>

namespace qorvel {

EditorWidths editor_widths(float row_width, bool unit_field) {
    EditorWidths widths;
    // 42% of the row, held between 96 and 250 points: a row of 400 gives 168, one of 200 gives 96
    // rather than 84, and one of 700 gives 250 rather than 294.
    widths.label = std::clamp(row_width * 0.42f, 96.0f, 250.0f);
    if (unit_field) {
        widths.unit = 74;
        widths.gap = 6;
    }
    const float left = row_width - widths.label - kEditorSpacing;
    // A row of 400 points with a unit field leaves 400 - 168 - 6 = 226, and 226 - 74 - 6 - 16 =
    // 130 for the value. On narrow rows the floor of 50 wins over the row's width.
    widths.value = std::max(left - widths.unit - widths.gap - 16, 50.0f);
    return widths;
}

bool has_unit_field(const InputField& field) { return !field.kind_unit.empty() && field.kind_unit != "1"; }

// A body of exactly 820 points already gets two columns.
std::size_t input_columns(float body_width) { return body_width >= kTwoColumnWidth ? 2 : 1; }

std::vector<std::size_t> visible_inputs(const CapabilityForm& form) {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < form.inputs.size(); ++i) {
        // Without a target nothing is skipped, and the result holds every position.
        if (form.target && form.inputs[i].name == *form.target) continue;
        shown.push_back(i);
    }
    return shown;
}

std::string input_label_text(const InputField& field) {
    return field.required ? field.label : field.label + " (optional)";
}

std::string input_hover_text(const InputField& field) { return field.name + ": " + input_label_text(field); }

std::optional<std::string_view> value_hint(const InputField& field) {
    // The types come before the optional test, so an optional vector shows the example and not
    // "default". The views point to literals and stay valid after the return.
    if (field.type == "vector") return "e.g. 1, 2, 3";
    if (field.type == "matrix") return "e.g. [[1, 2], [3, 4]]";
    if (!field.required) return "default";
    return std::nullopt;
}

bool is_drop_down(const InputField& field) { return field.type == "boolean" || field.type == "choice"; }

std::vector<ChoiceEntry> choice_entries(const InputField& field) {
    std::vector<ChoiceEntry> entries;
    // Marked as selected while the value is empty, the same state that choosing it writes.
    if (!field.required) entries.push_back({"default", "", field.value.empty()});
    const std::vector<std::string> booleans{"true", "false"};
    // A boolean ignores field.choices. A value that matches no entry leaves all of them
    // unselected.
    for (const std::string& choice : field.type == "boolean" ? booleans : field.choices) {
        entries.push_back({choice, choice, field.value == choice});
    }
    return entries;
}

std::string choice_closed_text(const InputField& field) {
    // Shows the value as it stands, even when it is not among the choices.
    if (!field.value.empty()) return field.value;
    return field.required ? "choose" : "default";
}

bool choose_value(InputField& field, const std::string& value) {
    if (field.value == value) return false;
    field.value = value;
    return true;
}

std::string find_entry_text(const InputField& field) { return field.name + "   " + field.label; }

std::string find_closed_text(const CapabilityForm& form) {
    if (!form.target) return {};
    for (const InputField& field : form.inputs) {
        if (field.name == *form.target) return find_entry_text(field);
    }
    // A target that names no input of the form is shown by its bare name.
    return *form.target;
}

void apply_value_field_events(const FieldEvents& events, WidgetOutput& output) {
    if (events.text_changed) output.input_changed = true;
    // Both must happen in the same frame: leaving with Tab, or by a click elsewhere, computes
    // nothing at once. An edit in that frame still raises the flag as well.
    if (events.lost_focus && events.enter_pressed) output.actions.emplace_back(ComputeAction{});
}

void apply_unit_field_events(const FieldEvents& events, WidgetOutput& output) {
    if (events.text_changed) output.input_changed = true;
}

}  // namespace qorvel
