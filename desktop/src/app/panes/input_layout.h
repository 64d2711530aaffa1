// The input editors' rules that need no drawing: which inputs get an
// editor, in how many columns, the widths of an editor row's parts, the
// texts of drop-downs and hints, and what a field's edits in one frame ask
// for (a recompute later, or a compute now).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/widget_output.h"
#include "model/capability_form.h"

namespace qorvel {

// Widths of one editor row's parts (points).
struct EditorWidths {
    float label = 0;  // the name and label column
    float unit = 0;   // U: 0 without a unit field (the field itself is U - 16)
    float gap = 0;    // G: before the unit field
    float value = 0;  // W: the text field; a drop-down is W + 16
};

inline constexpr float kEditorSpacing = 6;       // between the items of a row
inline constexpr float kEditorRowHeight = 32;    // the label column's height
inline constexpr float kTwoColumnWidth = 820;    // least body width for two columns

EditorWidths editor_widths(float row_width, bool unit_field);

// A unit field shows when the declared unit is neither empty nor "1".
bool has_unit_field(const InputField& field);

std::size_t input_columns(float body_width);

// Positions of the inputs that get an editor: all but the target's.
std::vector<std::size_t> visible_inputs(const CapabilityForm& form);

// The label text ("... (optional)") and the column's hover text.
std::string input_label_text(const InputField& field);
std::string input_hover_text(const InputField& field);

// The hint of a text field, none for a required plain input.
std::optional<std::string_view> value_hint(const InputField& field);

// A drop-down's entries: "default" first for an optional input, then the
// allowed values ("true", "false" for a boolean).
struct ChoiceEntry {
    std::string text;
    std::string value;  // what choosing it writes ("" for "default")
    bool selected = false;
};
bool is_drop_down(const InputField& field);
std::vector<ChoiceEntry> choice_entries(const InputField& field);
std::string choice_closed_text(const InputField& field);

// Writes the chosen value; true when the value text changed.
bool choose_value(InputField& field, const std::string& value);

// The Find row: "name   label" for an input; the drop-down's closed text.
std::string find_entry_text(const InputField& field);
std::string find_closed_text(const CapabilityForm& form);

// What happened to a text field in one frame.
struct FieldEvents {
    bool text_changed = false;
    bool lost_focus = false;
    bool enter_pressed = false;  // an Enter key press among the frame's input
};

// A value field: any change raises the changed flag; leaving the field with
// Enter computes at once.
void apply_value_field_events(const FieldEvents& events, WidgetOutput& output);
// A unit field only raises the changed flag.
void apply_unit_field_events(const FieldEvents& events, WidgetOutput& output);

}  // namespace qorvel
