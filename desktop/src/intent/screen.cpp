// Reading the screen-state snapshot into the planner's picture of the
// window. Reading never fails: a missing key or another type reads empty.
#include "intent/screen.h"

#include <charconv>

#include "qo/json/json_writer.h"

namespace qorvel::intent {
namespace {

using qo::json::Value;

// Turns the JSON snapshot into a Screen by looking up each part under one or two keys. Small
// readers convert what they find to text, counts or lists and give an empty result for what is
// absent. The flags for changed inputs and stale rectangles keep their false defaults, so the
// titles read here stand until a planned action changes the inputs.
const Value* at(const Value& state, std::string_view a, std::string_view b = {}) {
    const Value* v = state.find(a);
    // Without a second key, the value under the first key is the result.
    if (!v || b.empty()) return v;
    return v->find(b);
}

std::string text_at(const Value& state, std::string_view a, std::string_view b = {}) {
    return json_text(at(state, a, b));
}

std::optional<std::string> optional_text(const Value* v) {
    // Unlike json_text, this keeps an absent value apart from an empty string and does not turn
    // numbers into text.
    if (v && v->is_string()) return v->as_string();
    return std::nullopt;
}

std::optional<std::uint64_t> count_at(const Value* v) {
    if (!v || !v->is_number()) return std::nullopt;
    const std::string& text = v->number_text();
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole number text must be consumed: "2" gives 2, while "2.5" and "1e3" stop early and
    // give nothing. A minus sign or a value too large for 64 bits is an error and also gives
    // nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// The pointer refers into the snapshot and is valid only as long as that value.
const qo::json::Array* list_at(const Value* v) { return v && v->is_array() ? &v->as_array() : nullptr; }

std::vector<std::string> names_of(const Value* list, std::string_view key) {
    std::vector<std::string> out;
    if (const auto* items = list_at(list)) {
        // An item without the key still adds an empty name, so positions in the result match those
        // in the list.
        for (const Value& item : *items) out.push_back(json_text(item.find(key)));
    }
    return out;
}

bool is_object(const Value* v) { return v && v->is_object(); }

InputField read_field(const Value& item) {
    InputField field;
    field.symbol = json_text(item.find("symbol"));
    field.meaning = json_text(item.find("meaning"));
    field.value = json_text(item.find("value"));
    field.unit = json_text(item.find("unit"));
    const std::string unit_default = json_text(item.find("unit_default"));
    // An empty unit falls back to the default: unit "" with default "mM" gives "mM". If both are
    // empty the field takes no unit.
    if (field.unit.empty()) field.unit = unit_default;
    field.type = json_text(item.find("type"));
    if (const auto* choices = list_at(item.find("choices"))) {
        for (const Value& choice : *choices) field.choices.push_back(json_text(&choice));
    }
    field.takes_unit = !unit_default.empty() || !field.unit.empty();
    return field;
}

}  // namespace

// Strings come back without quotes and other values as their JSON text, so the number 5 reads as
// "5". Missing and null both read as empty.
std::string json_text(const Value* value) {
    if (!value || value->is_null()) return {};
    if (value->is_string()) return value->as_string();
    return qo::json::to_text(*value);
}

Screen read_screen(const Value& state) {
    Screen s;
    s.current_figure = count_at(at(state, "figures", "current"));
    s.enlarged = count_at(at(state, "enlarged", "index"));
    s.view = text_at(state, "view");
    s.capability_name = text_at(state, "capability", "name");
    if (const auto* fields = list_at(at(state, "inputs", "fields"))) {
        for (const Value& item : *fields) s.fields.push_back(read_field(item));
    }
    s.answer_state = text_at(state, "answer", "state");
    if (const auto* values = list_at(at(state, "answer", "values"))) {
        for (const Value& v : *values) {
            // The order must follow the members of AnswerValue: symbol, meaning, value, unit.
            s.answer_values.push_back({json_text(v.find("symbol")), json_text(v.find("meaning")),
                                       json_text(v.find("value")), json_text(v.find("unit"))});
        }
    }
    s.answer_message = text_at(state, "answer", "message");
    s.figure_list = names_of(at(state, "figures", "items"), "title");
    s.search_text = text_at(state, "search", "text");
    if (const auto* results = list_at(at(state, "search", "results"))) {
        // The second text is the path that is opened when this result is chosen.
        for (const Value& r : *results) s.search_results.push_back({json_text(r.find("name")), json_text(r.find("open"))});
    }
    s.other_readings = names_of(at(state, "reading", "other_readings"), "name");
    s.closest = names_of(at(state, "not_read", "closest"), "name");
    if (const Value* rects = at(state, "rects"); is_object(rects)) {
        // Only the names of the rectangles are kept, not their positions.
        for (const auto& member : rects->as_object()) s.rect_names.push_back(member.key);
    }
    s.app_version = text_at(state, "app", "version");
    s.path_names = names_of(at(state, "path"), "name");
    s.model_id = optional_text(at(state, "model", "id"));
    s.capability_path = optional_text(at(state, "capability", "open"));
    s.explanation = optional_text(at(state, "explanation", "text"));
    s.find_open = is_object(at(state, "inputs", "find"));
    const Value* shown = at(state, "figures", "shown");
    s.one_at_a_time = shown && shown->is_string() && shown->as_string() == "one at a time";
    const Value* theme = at(state, "window", "theme");
    // Dark unless the theme is exactly "light", so a missing theme reads as dark.
    s.dark = !(theme && theme->is_string() && theme->as_string() == "light");
    s.about_open = is_object(at(state, "about"));
    // Either a reading or a failed reading counts as a banner.
    s.banner = is_object(at(state, "reading")) || is_object(at(state, "not_read"));
    s.tabs = [&] { const Value* tab = at(state, "capability", "tab"); return tab && tab->is_string(); }();
    return s;
}

}  // namespace qorvel::intent
