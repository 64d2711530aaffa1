// The input editors' pure rules: widths, columns, which inputs show, the
// drop-downs' texts and entries, hints, and what a field's edits ask for.
#include <gtest/gtest.h>

#include <variant>

#include "app/panes/input_layout.h"

namespace qorvel {
namespace {

// Checks the rules behind the input editors by value, with no window and no drawn frame. The
// helper builds an InputField whose label is "the " plus its name, so an expected text such as
// "the k (optional)" follows from the name alone. The tests pass such fields, or a CapabilityForm
// holding several, to the width, column, text and entry functions and compare what comes back.
// choose_value writes to the field it is given, so the steps of that test depend on their order.
// The field event functions write into a WidgetOutput instead, made anew for each case.
InputField field(std::string name, std::string type, bool required, std::string unit = "") {
    InputField f;
    f.name = std::move(name);
    // Reads f.name, because the parameter was moved from just above.
    f.label = "the " + f.name;
    f.type = std::move(type);
    f.required = required;
    f.kind_unit = std::move(unit);
    return f;
}

TEST(PanesInputLayout, WidthsOfAnEditorRow) {
    // Label column: 42 % of the row, kept between 96 and 250.
    EXPECT_FLOAT_EQ(editor_widths(100, false).label, 96);
    // 42 % of 400 is 168, inside the bounds. Rows of 100 and 1000 would give 42 and 420, so they
    // show the lower and the upper bound.
    EXPECT_FLOAT_EQ(editor_widths(400, false).label, 168);
    EXPECT_FLOAT_EQ(editor_widths(1000, false).label, 250);
    // A unit field takes 74 and a 6 gap: without it the value is 80 wider.
    const EditorWidths with = editor_widths(500, true);
    const EditorWidths without = editor_widths(500, false);
    // 210 is 42 % of 500, which leaves 188 for the value. Without the unit field its 74 and one
    // gap of 6 come back, making 268.
    EXPECT_FLOAT_EQ(with.value, 500 - 210 - 6 - 74 - 6 - 16);
    EXPECT_FLOAT_EQ(without.value - with.value, 80);
    EXPECT_FLOAT_EQ(with.unit, 74);
    EXPECT_FLOAT_EQ(without.unit + without.gap, 0);
    // A narrow row keeps a 50-point value field.
    EXPECT_FLOAT_EQ(editor_widths(120, true).value, 50);
    // The label is held at 96 on a row of 120, so the sum would leave 2 for the value here, and
    // -78 with a unit field. Both are raised to 50.
    EXPECT_FLOAT_EQ(editor_widths(120, false).value, 50);

    EXPECT_TRUE(has_unit_field(field("m", "number", true, "kg")));
    // Having a unit set is not enough: this field carries "1" and still gets no unit field.
    EXPECT_FALSE(has_unit_field(field("n", "integer", true, "1")));
    EXPECT_FALSE(has_unit_field(field("s", "text", true, "")));
}

TEST(PanesInputLayout, ColumnsAndVisibleInputs) {
    // The limit itself belongs to the wide layout: 820 gives two columns, anything just below
    // gives one.
    EXPECT_EQ(input_columns(820.0f), 2u);
    EXPECT_EQ(input_columns(819.9f), 1u);

    CapabilityForm form;
    form.inputs = {field("a", "number", true), field("b", "number", true), field("c", "number", true)};
    EXPECT_EQ(visible_inputs(form), (std::vector<std::size_t>{0, 1, 2}));
    form.target = "b";
    // The results are positions in form.inputs, not a new numbering: with "b" hidden, "c" is still
    // 2.
    EXPECT_EQ(visible_inputs(form), (std::vector<std::size_t>{0, 2}));
    // A target that names none of the inputs hides nothing.
    form.target = "nothing";
    EXPECT_EQ(visible_inputs(form), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(PanesInputLayout, LabelsAndHints) {
    EXPECT_EQ(input_label_text(field("k", "number", true)), "the k");
    EXPECT_EQ(input_label_text(field("k", "number", false)), "the k (optional)");
    EXPECT_EQ(input_hover_text(field("k", "number", false)), "k: the k (optional)");

    const struct {
        const char* type;
        bool required;
        std::optional<std::string_view> hint;
    } cases[] = {
        {"vector", true, "e.g. 1, 2, 3"},     {"vector", false, "e.g. 1, 2, 3"},
        {"matrix", true, "e.g. [[1, 2], [3, 4]]"}, {"number", false, "default"},
        {"text", false, "default"},           {"number", true, std::nullopt},
    };
    // A vector shows its format example even when optional, so the example wins over "default". A
    // required number has no hint at all, hence nullopt.
    for (const auto& c : cases) EXPECT_EQ(value_hint(field("x", c.type, c.required)), c.hint) << c.type;
}

TEST(PanesInputLayout, OptionalDropDownOffersDefault) {
    InputField mode = field("mode", "choice", false);
    mode.choices = {"fast", "exact"};
    EXPECT_TRUE(is_drop_down(mode));
    EXPECT_EQ(choice_closed_text(mode), "default");
    const auto entries = choice_entries(mode);
    // The "default" entry comes before the two choices, so each choice sits one place later than
    // in mode.choices: "exact" is choice 1 but entry 2.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "default");
    EXPECT_EQ(entries[0].value, "");
    EXPECT_TRUE(entries[0].selected);
    EXPECT_FALSE(entries[1].selected);
    // Choosing "default" again changes nothing; a value changes once.
    EXPECT_FALSE(choose_value(mode, ""));
    EXPECT_TRUE(choose_value(mode, "exact"));
    EXPECT_FALSE(choose_value(mode, "exact"));
    EXPECT_EQ(choice_closed_text(mode), "exact");
    EXPECT_TRUE(choice_entries(mode)[2].selected);
    // This same call returned false at the start; now the field holds "exact", so going back is a
    // change.
    EXPECT_TRUE(choose_value(mode, ""));
    EXPECT_EQ(mode.value, "");
}

TEST(PanesInputLayout, RequiredDropDownAsksToChoose) {
    InputField flag = field("flag", "boolean", true);
    EXPECT_EQ(choice_closed_text(flag), "choose");
    const auto entries = choice_entries(flag);
    // The test sets no choices: "true" and "false" come from the boolean type. Being required, the
    // field has no "default" entry in front.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "true");
    EXPECT_EQ(entries[1].text, "false");
    EXPECT_FALSE(is_drop_down(field("n", "integer", true)));
}

TEST(PanesInputLayout, FindRowTexts) {
    CapabilityForm form;
    form.inputs = {field("v", "number", true), field("t", "number", true)};
    EXPECT_EQ(find_closed_text(form), "");
    form.target = "t";
    // The closed text is the name, three spaces, then the label.
    EXPECT_EQ(find_closed_text(form), "t   the t");
    form.target = "speed";
    // A target without a matching input has no label to add, so its bare name is shown.
    EXPECT_EQ(find_closed_text(form), "speed");
}

TEST(PanesInputLayout, FieldEditsRaiseChangeAndEnterComputes) {
    const struct {
        // The flags stand for, in order: text edited, field left, Enter pressed.
        FieldEvents events;
        bool value_field;
        bool changed;
        // Needs both leaving the field and Enter, and only in the value field; either one alone
        // queues nothing.
        bool computes;
    } cases[] = {
        {{true, false, false}, true, true, false},
        {{false, true, true}, true, false, true},   // Enter left the value field
        {{true, true, true}, true, true, true},
        {{false, false, true}, true, false, false},  // Enter while the field keeps focus
        {{false, true, false}, true, false, false},  // left by a click
        {{true, true, true}, false, true, false},    // Enter in the unit field
    };
    for (const auto& c : cases) {
        WidgetOutput output;
        if (c.value_field) apply_value_field_events(c.events, output);
        else apply_unit_field_events(c.events, output);
        EXPECT_EQ(output.input_changed, c.changed);
        // Stops the test on a wrong count, because actions[0] is read next.
        ASSERT_EQ(output.actions.size(), c.computes ? 1u : 0u);
        if (c.computes) {
            EXPECT_TRUE(std::holds_alternative<ComputeAction>(output.actions[0]));
        }
    }
}

}  // namespace
}  // namespace qorvel
