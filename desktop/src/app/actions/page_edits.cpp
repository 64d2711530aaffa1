// Editing a capability page's inputs for actions: setting a value, choosing
// the quantity to find, resetting to the example.
#include "app/actions/page_edits.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <vector>

#include "qo/json/json_value.h"
#include "search/reading.h"

namespace qorvel {

namespace {

// The range from tab to carriage return covers codes 9 to 13, so line feed, vertical tab and form
// feed count as blanks too. Blanks outside ASCII do not.
bool is_ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string trimmed(std::string_view text) {
    while (!text.empty() && is_ascii_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_ascii_space(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// ASCII letters without case, all other bytes exactly, equal lengths.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are shifted, so "M" equals "m" while an accented capital and its small
        // letter stay different.
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

bool unitless(const InputField& field) { return field.kind_unit.empty() || field.kind_unit == "1"; }

// Takes the field's own name, so revealed_input carries the page's spelling and not the one the
// action typed.
void mark_edited(CapabilityPage& page, const std::string& name) {
    page.revealed_input = name;
    page.edited = true;
}

}  // namespace

std::expected<void, std::string> set_page_input(CapabilityPage& page, std::string_view input,
                                                std::string_view value, const std::optional<std::string>& unit) {
    const std::optional<std::string>& target = page.form.target;
    InputField* field = nullptr;
    for (InputField& candidate : page.form.inputs) {
        // The quantity being solved for cannot be set. Naming it gives the same error as an
        // unknown name.
        if (target && candidate.name == *target) continue;
        if (candidate.name == input || equal_ignoring_case(candidate.name, input)) {
            field = &candidate;
            break;
        }
    }
    if (!field) return std::unexpected(fmt::format("the open capability has no input \"{}\"", input));

    std::string number;
    std::string unit_text;
    // A separate unit means the value is taken whole. Without one, a field that has a unit lets
    // value_field_text divide the text into number and unit, and a unitless field keeps the whole
    // text as its number.
    if (unit) {
        number = trimmed(value);
        unit_text = trimmed(*unit);
    } else if (unitless(*field)) {
        number = trimmed(value);
    } else {
        std::tie(number, unit_text) = value_field_text(qo::json::Value::string(std::string(value)));
    }

    if (field->type == "choice" || field->type == "boolean") {
        // chosen points into this local list, so the text is copied into the field before the
        // block ends.
        const std::vector<std::string> allowed =
            field->type == "boolean" ? std::vector<std::string>{"true", "false"} : field->choices;
        const std::string* chosen = nullptr;
        for (const std::string& text : allowed) {
            if (equal_ignoring_case(text, number)) {
                chosen = &text;
                break;
            }
        }
        if (chosen) {
            // The list's spelling is stored, not the typed one: "TRUE" becomes "true".
            field->value = *chosen;
        } else if (equal_ignoring_case(number, "default") && !field->required) {
            // For an optional choice the word "default" empties the field. A listed choice spelled
            // "default" is matched first and is stored as a value.
            field->value.clear();
        } else {
            return std::unexpected(fmt::format("{} is one of: {}", input, fmt::join(allowed, ", ")));
        }
    } else {
        // The unit is checked first: a failure leaves the editor as it was,
        // so the page never shows a value its answer was not computed from.
        if (unitless(*field) && !unit_text.empty()) return std::unexpected(fmt::format("{} has no unit", input));
        field->value = number;
        // With no unit in the text the field keeps the unit it already shows, so only the number
        // changes.
        if (!unit_text.empty()) field->unit = unit_text;
    }
    // Reached only on success, so a refused value neither reveals the input nor marks the page as
    // edited.
    mark_edited(page, field->name);
    return {};
}

// Unlike set_page_input this also matches the current target, so asking for it again succeeds and
// still marks the page edited. The target is stored in the field's spelling, which later exact
// comparisons with field names depend on.
std::expected<void, std::string> find_page_symbol(CapabilityPage& page, std::string_view symbol) {
    if (!page.form.is_formula) {
        return std::unexpected(
            std::string("this capability is a procedure: its outputs are fixed (find is for a formula)"));
    }
    for (const InputField& field : page.form.inputs) {
        if (field.name == symbol || equal_ignoring_case(field.name, symbol)) {
            page.form.target = field.name;
            page.edited = true;
            return {};
        }
    }
    return std::unexpected(fmt::format("the formula has no symbol \"{}\"", symbol));
}

// Leaves page.edited alone. The reset action clears that flag itself and then starts the
// computation.
void reset_inputs_to_example(CapabilityPage& page) {
    for (InputField& field : page.form.inputs) {
        field.value = field.example_value;
        field.unit = field.example_unit;
    }
    page.form.target = page.form.default_target;
}

}  // namespace qorvel
