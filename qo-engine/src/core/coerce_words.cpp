// The readings of "text", "choice" and "boolean" inputs.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/coerce_readers.h"
#include "core/input_texts.h"
#include "qo/pack/pack.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo::coerce_detail {

namespace {

// The value's words as choices and booleans compare them.
std::string folded_text(const InputValue& value) {
    return unicode::to_lower(unicode::trim_white_space(input_text(value)));
}

}  // namespace

CoerceResult coerce_text(const InputSpec& spec, const InputValue& value) {
    const std::string* text = nullptr;
    if (const auto* t = value.get_if<InputValue::Text>()) text = &t->value;
    else if (const auto* json = value.get_if<InputValue::Json>(); json && json->value.is_string())
        text = &json->value.as_string();
    if (!text) return refuse(fmt::format("{}: expected text, got {}", spec.symbol, input_repr(value)));
    // A JSON string is held to the same counts as a typed text: the declared
    // length is what a procedure relies on, whatever form the text came in.
    if (auto message = count_message(spec, utf8::length(*text))) return refuse(std::move(*message));
    return CoercedInput::Text{*text};
}

CoerceResult coerce_choice(const InputSpec& spec, const InputValue& value) {
    const std::string given = folded_text(value);
    for (const std::string& choice : spec.choices)
        if (unicode::to_lower(choice) == given) return CoercedInput::Text{choice};
    return refuse(fmt::format("{}: one of {}; got {}", spec.symbol, fmt::join(spec.choices, ", "), input_repr(value)));
}

CoerceResult coerce_boolean(const InputSpec& spec, const InputValue& value) {
    if (const auto* json = value.get_if<InputValue::Json>(); json && json->value.is_bool())
        return CoercedInput::Boolean{json->value.as_bool()};
    const std::string word = folded_text(value);
    if (word == "1" || word == "yes" || word == "true") return CoercedInput::Boolean{true};
    if (word == "0" || word == "no" || word == "false") return CoercedInput::Boolean{false};
    return refuse(fmt::format("{}: expected true or false, got {}", spec.symbol, input_repr(value)));
}

}  // namespace qo::coerce_detail
