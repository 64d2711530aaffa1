// The capability page in the snapshot: capability, reading, answer, inputs,
// figures, explanation and the enlarged figure.
#include "app/snapshot/screen_state.h"

#include "app/actions/action_targets.h"
#include "app/layout/reading_text.h"
#include "app/snapshot/state_values.h"
#include "qo/core/outcome.h"
#include "qo/json/json_writer.h"
#include "qo/text/unicode.h"

namespace qorvel {

namespace {

using qo::json::Value;

// Compared with the layout name recorded in the last frame, so the spelling must match the
// recorded one exactly; otherwise tab_value falls through to null.
constexpr std::string_view kTabsLayout = "wide, figures and explanation as tabs";

// The two tabbed layouts keep separate selections: the narrow one reads page.tab (0 inputs, 1
// figures, anything else explanation), the wide one page.wide_tab (0 figures, anything else
// explanation). Any other layout has no tab to name and gives null.
Value tab_value(const CapabilityPage& page, const std::string& layout) {
    if (layout == "narrow") {
        if (page.tab == 0) return Value::string("inputs");
        return Value::string(page.tab == 1 ? "figures" : "explanation");
    }
    if (layout == kTabsLayout) return Value::string(page.wide_tab == 0 ? "figures" : "explanation");
    return Value::null();
}

// Joins model and key with a slash, the same form that screen_state_json builds for the path's
// last item.
std::string open_text(const CapabilityPage& page) { return std::string(page_model_id(page)) + "/" + page.key; }

// A unit of "1" is no unit.
std::string shown_unit(const std::string& kind_unit, const std::string& unit) {
    // The test looks at the kind's unit, not at the chosen one. With kind unit "m" and unit "km"
    // the result is "km"; with kind unit "1" it is empty whatever `unit` holds.
    if (kind_unit.empty() || kind_unit == "1") return {};
    return unit;
}

Value field_json(const InputField& field) {
    Value choices = Value::array();
    for (const std::string& choice : field.choices) choices.push_back(Value::string(choice));
    Value object = Value::object();
    object.set("symbol", Value::string(field.name));
    object.set("meaning", Value::string(field.label));
    object.set("value", Value::string(field.value));
    object.set("unit", Value::string(shown_unit(field.kind_unit, field.unit)));
    // Passing the kind's unit twice yields that unit itself, or an empty string when it is "1".
    object.set("unit_default", Value::string(shown_unit(field.kind_unit, field.kind_unit)));
    object.set("type", Value::string(field.type));
    object.set("optional", Value::boolean(!field.required));
    object.set("choices", std::move(choices));
    return object;
}

// Flattens the formula's styled parts into one line of plain text. Parts "x" (style 0), "2" (style
// 1), " + y" (style 0) and "i" (style 2) become "x^(2) + y_(i)".
std::string formula_text(const CapData& entry) {
    std::string text;
    for (const EqPart& part : entry.eq) {
        if (part.style == 1) text += "^(" + part.text + ")";
        else if (part.style == 2) text += "_(" + part.text + ")";
        else text += part.text;
    }
    // Only the ends are trimmed; spaces inside and between parts stay. A formula of nothing but
    // white space comes out empty, which explanation_object reports as null.
    return std::string(qo::unicode::trim_white_space(text));
}

}  // namespace

// Mixes two sources: the page as it is now, and the layout name from the last drawn frame. The
// layout is therefore the one last drawn, even if the page has changed since.
Value capability_object(const CapabilityPage& page, const FrameRecord& last) {
    Value object = Value::object();
    object.set("id", Value::string(page.key));
    object.set("name", Value::string(page.title));
    object.set("topic", Value::string(page.topic));
    object.set("open", Value::string(open_text(page)));
    object.set("purpose", Value::string(page.manifest_entry ? page.manifest_entry->purpose : std::string()));
    object.set("worked_example", Value::boolean(!page.edited));
    object.set("layout", Value::string(last.layout_name));
    object.set("tab", tab_value(page, last.layout_name));
    return object;
}

// Describes how the last question was read, in relation to the page that is open. The user may
// have moved from the reading's own capability to another one, and `own` separates the two cases.
// Without a reading the result is null.
Value reading_object(const App& app, const CapabilityPage& page) {
    const ReadingRead* reading = page_reading(app);
    if (!reading) return Value::null();
    const std::string_view model = page_model_id(page);
    // Model and key must both match, because a capability is identified by the pair.
    const bool own = reading->hit.model == model && reading->hit.key == page.key;
    const std::string_view code = reading->outcome ? qo::outcome_code(*reading->outcome) : std::string_view{};
    // Any one of three things makes it "read as": another capability is open, the outcome is a
    // code other than the two undecided ones, or there is an answer. For the reading's own page,
    // "NEEDS_INPUT" without an answer gives "closest match", and so does a missing outcome, whose
    // code is empty.
    const bool read_as =
        !own || (!code.empty() && code != "AMBIGUOUS" && code != "NEEDS_INPUT") || reading->has_answer;
    Value values = Value::array();
    // The values were read for the reading's own capability, so on any other page the list stays
    // empty.
    if (own) {
        for (const ReadInput& input : reading->inputs) {
            Value value = Value::object();
            value.set("symbol", Value::string(input.name));
            value.set("value", Value::string(drop_point_zero(input.value)));
            value.set("unit", Value::string(input.unit));
            values.push_back(std::move(value));
        }
    }
    const auto trimmed = [](std::string_view text) { return qo::unicode::trim_white_space(text); };
    // A refused answer may carry the same message as the reading. The comparison ignores white
    // space at the ends, and a match leaves the message to answer_object so that it is not given
    // twice.
    const bool page_says_it = page.answer && !page.answer->solved && trimmed(page.answer->message) == trimmed(reading->message);
    const bool message = own && !reading->has_answer && !reading->message.empty() && !page_says_it;
    Value others = Value::array();
    // The open page's model and key are passed along, so the list is relative to what is shown
    // now, not to the reading's own hit.
    const std::vector<const CapabilityHit*> other = other_readings_of(*reading, model, page.key);
    for (std::size_t i = 0; i < other.size(); ++i) others.push_back(search_hit_json(*other[i], i));

    Value object = Value::object();
    object.set("question", Value::string(app.last_question));
    object.set("status", Value::string(read_as ? "read as" : "closest match"));
    object.set("capability", Value::string(page.title));
    object.set("your_choice", Value::boolean(!own));
    object.set("values", std::move(values));
    object.set("message", message ? Value::string(reading->message) : Value::null());
    object.set("other_readings", std::move(others));
    return object;
}

// The object has three shapes. Before the first answer it holds only state and title; a refusal
// adds outcome, worked_example and message; a solved answer has values, method and assumptions in
// place of the message.
Value answer_object(const CapabilityPage& page) {
    Value object = Value::object();
    if (!page.answer) {
        object.set("state", Value::string("computing"));
        object.set("title", Value::string("Computing"));
        return object;
    }
    const ComputedAnswer& answer = *page.answer;
    // Computing takes precedence over the stored answer. While an edit is recomputed, the state
    // says "computing" but the title, outcome and values below still come from the previous
    // answer.
    object.set("state", Value::string(page.computing ? "computing" : answer.solved ? "answer" : "refused"));
    object.set("title", Value::string(answer.solved ? "Answer" : std::string(outcome_label(answer.outcome))));
    object.set("outcome", Value::string(std::string(qo::outcome_code(answer.outcome))));
    object.set("worked_example", Value::boolean(!page.edited));
    if (!answer.solved) {
        object.set("message", Value::string(answer.message));
        return object;
    }
    Value values = Value::array();
    for (const ShownValue& shown : answer.values) {
        Value value = Value::object();
        value.set("symbol", Value::string(shown.name));
        value.set("meaning", Value::string(shown.label));
        // "value" is the text as displayed and "digits" the separate exact text, so a reader can
        // compare beyond the displayed form.
        value.set("value", Value::string(shown.text));
        value.set("unit", Value::string(shown.unit));
        value.set("digits", Value::string(shown.exact));
        values.push_back(std::move(value));
    }
    Value assumptions = Value::array();
    for (const std::string& text : answer.assumptions) assumptions.push_back(Value::string(text));
    object.set("values", std::move(values));
    object.set("method", Value::string(answer.heading));
    object.set("assumptions", std::move(assumptions));
    return object;
}

// Splits the form into the quantity to find and the fields to fill in. "find" is null unless the
// form is a formula; a formula with no target gets an empty symbol and meaning.
Value inputs_object(const CapabilityPage& page) {
    const std::optional<std::string>& target = page.form.target;
    Value find = Value::null();
    if (page.form.is_formula) {
        std::string meaning;
        // The target is itself one of the form's inputs, so its label is looked up there. If no
        // name matches, the meaning stays empty.
        for (const InputField& field : page.form.inputs) {
            if (target && field.name == *target) {
                meaning = field.label;
                break;
            }
        }
        find = Value::object({{"symbol", Value::string(target.value_or(""))}, {"meaning", Value::string(meaning)}});
    }
    Value fields = Value::array();
    for (const InputField& field : page.form.inputs) {
        // The target is computed rather than entered, so it is left out of the fields. With inputs
        // a, b and c and target b, the fields are a and c.
        if (target && field.name == *target) continue;
        fields.push_back(field_json(field));
    }
    return Value::object({{"find", std::move(find)}, {"fields", std::move(fields)}});
}

Value figures_object(const CapabilityPage& page, const FrameRecord& last) {
    const std::size_t count = page.figures.size();
    Value items = Value::array();
    for (std::size_t i = 0; i < count; ++i) {
        const ShownFigure& figure = page.figures[i].figure;
        Value item = Value::object();
        // Indexes in the snapshot count from 1, while page.figures counts from 0.
        item.set("index", count_value(i + 1));
        item.set("title", Value::string(figure.title));
        item.set("kind", Value::string(figure.kind));
        item.set("caption", Value::string(figure.caption));
        items.push_back(std::move(item));
    }
    Value object = Value::object();
    object.set("count", count_value(count));
    // No figures gives "none" before the layout is considered. Otherwise the last drawn frame
    // decides: tabs mean one at a time, and then selected_figure 0 is reported below as current 1.
    object.set("shown", Value::string(count == 0 ? "none" : last.figures_as_tabs ? "one at a time" : "all"));
    object.set("current", last.figures_as_tabs ? count_value(page.selected_figure + 1) : Value::null());
    object.set("items", std::move(items));
    return object;
}

Value explanation_object(const CapabilityPage& page) {
    const CapData* entry = page.manifest_entry;
    Value text = Value::null();
    // The explanation is dereferenced only after all three checks pass: an answer exists, it is
    // solved, and it has an explanation. A refusal or a missing answer leaves null.
    if (page.answer && page.answer->solved && page.answer->explanation) text = Value::string(*page.answer->explanation);
    Value formula = Value::null();
    // A page may have no manifest entry. The keys are still written then: formula null, purpose
    // empty and holds_when an empty array.
    if (entry) {
        std::string written = formula_text(*entry);
        if (!written.empty()) formula = Value::string(std::move(written));
    }
    Value holds = Value::array();
    if (entry) {
        for (const qo::json::Value& condition : entry->conditions) {
            // A condition may be any JSON value. A string goes in as it is and anything else as
            // its JSON text, so holds_when contains only strings.
            holds.push_back(Value::string(condition.is_string() ? condition.as_string() : qo::json::to_text(condition)));
        }
    }
    Value object = Value::object();
    object.set("text", std::move(text));
    object.set("formula", std::move(formula));
    object.set("purpose", Value::string(entry ? entry->purpose : std::string()));
    object.set("holds_when", std::move(holds));
    return object;
}

Value enlarged_object(const App& app, const CapabilityPage& page) {
    // app.enlarged is a zero-based index kept in the App, apart from the page's figure list, so it
    // is checked against that list before use. With two figures, index 1 is reported as 2 of 2,
    // and index 2 gives null.
    if (!app.enlarged || *app.enlarged >= page.figures.size()) return Value::null();
    const ShownFigure& figure = page.figures[*app.enlarged].figure;
    Value object = Value::object();
    object.set("index", count_value(*app.enlarged + 1));
    object.set("of", count_value(page.figures.size()));
    object.set("title", Value::string(figure.title));
    object.set("caption", Value::string(figure.caption));
    return object;
}

}  // namespace qorvel
