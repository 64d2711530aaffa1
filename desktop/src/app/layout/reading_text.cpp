// What the reading banner says and offers, worked out without drawing.
#include "app/layout/reading_text.h"

#include "app/panes/text_count.h"

namespace qorvel {

namespace {

bool same_capability(const CapabilityHit& hit, std::string_view model, std::string_view key) {
    return hit.model == model && hit.key == key;
}

// Returns a view into the caller's text, so it lives no longer than that text. Text made up of
// spaces alone gives an empty view; inner spaces stay.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

// Falls back to the form's model id when the page has no model row. The view borrows from the row
// or the page.
std::string_view page_model_id(const CapabilityPage& page) {
    return page.model != nullptr ? page.model->id : std::string_view(page.form.model);
}

std::optional<bool> banner_match(const std::optional<PageRef>& switched_to,
                                 const std::optional<ReadingRead>& reading, std::string_view model,
                                 std::string_view key) {
    if (!switched_to || !reading) return std::nullopt;
    // Once the user moves to a page other than the one the reading switched to, no banner shows,
    // even if that page is among the alternatives.
    if (switched_to->model != model || switched_to->capability != key) return std::nullopt;
    // Tested before the alternatives, so a capability listed in both places counts as the
    // reading's own.
    if (same_capability(reading->hit, model, key)) return true;
    for (const CapabilityHit& alternative : reading->alternatives) {
        if (same_capability(alternative, model, key)) return false;
    }
    return std::nullopt;
}

// "Closest match" needs all three: the own capability, no answer, and an outcome that is absent,
// NeedsInput or Ambiguous. Any other outcome reads "Read as".
std::string_view status_lead(bool own_match, const ReadingRead& reading) {
    // The engine could not answer the question as asked: the capability is
    // only the closest one to it.
    const bool unsure =
        !reading.outcome || reading.outcome == qo::Outcome::NeedsInput || reading.outcome == qo::Outcome::Ambiguous;
    return own_match && !reading.has_answer && unsure ? "Closest match" : "Read as";
}

std::string read_inputs_text(const std::vector<ReadInput>& inputs) {
    if (inputs.empty()) return {};
    std::string text = "with ";
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (i > 0) text += ", ";
        text += inputs[i].name;
        text += " = ";
        text += drop_point_zero(inputs[i].value);
        // An input without a unit gets no trailing space.
        if (!inputs[i].unit.empty()) {
            text += ' ';
            text += inputs[i].unit;
        }
    }
    return text;
}

// With no answer on the page, or a solved one, the message is shown. It is held back only when an
// unsolved answer carries the same text, spaces around that answer's text aside.
bool show_reading_message(bool own_match, const ReadingRead& reading, const std::optional<ComputedAnswer>& answer) {
    if (!own_match || reading.has_answer || reading.message.empty()) return false;
    // The unsolved answer below already says it.
    return !(answer && !answer->solved && trimmed(answer->message) == reading.message);
}

// The reading's own capability comes first, then the alternatives in their order. With own A and
// alternatives B and C, a page showing B gets A and C, so position 1 means A and position 2 means
// C.
std::vector<const CapabilityHit*> other_readings_of(const ReadingRead& reading, std::string_view model,
                                                    std::string_view key) {
    std::vector<const CapabilityHit*> others;
    if (!same_capability(reading.hit, model, key)) others.push_back(&reading.hit);
    for (const CapabilityHit& alternative : reading.alternatives) {
        if (!same_capability(alternative, model, key)) others.push_back(&alternative);
    }
    return others;
}

// The model's name is added only for a capability of another model than the page's.
std::string reading_label(const CapabilityHit& hit, std::string_view page_model) {
    if (hit.model == page_model) return hit.name;
    return hit.name + " \xC2\xB7 " + hit.model_name;
}

// Labels of 10 and 20 characters give 104 and 174, 278 points together; no labels give 0.
float readings_width(const std::vector<std::string>& labels) {
    // About 7 points a character at 13 points, and 34 of padding and spacing.
    float width = 0;
    for (const std::string& label : labels) width += 7.0f * static_cast<float>(char_count(label)) + 34;
    return width;
}

std::string readings_menu_text(std::size_t count) { return std::to_string(count) + " more \xE2\x96\xBE"; }

Action reading_action(std::size_t position) {
    ReadingAction action;
    // The type is named so that the position is stored as the number alternative, whatever else
    // the field can hold.
    action.which.emplace<std::uint64_t>(position);
    return action;
}

}  // namespace qorvel
