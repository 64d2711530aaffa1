// coerce_input's dispatch by declared type, the checks every list reading
// shares, and the value texts of the solve entry's messages.
#include "qo/core/coerce.h"

#include <fmt/format.h>

#include "core/coerce_readers.h"
#include "core/input_texts.h"
#include "qo/pack/pack.h"
#include "qo/py/repr.h"
#include "qo/text/utf8.h"

namespace qo {

// Types are matched by exact, case-sensitive text, and each reader does its own checks on the
// value. A type not listed here, "number" and the empty text included, ends in the refusal at the
// bottom.
CoerceResult coerce_input(const InputSpec& spec, const InputValue& value) {
    using namespace coerce_detail;
    const std::string_view type = spec.type;
    if (type == "text") return coerce_text(spec, value);
    if (type == "edges") return coerce_edges(spec, value);
    if (type == "vector") return coerce_vector(spec, value);
    if (type == "matrix") return coerce_matrix(spec, value);
    if (type == "choice") return coerce_choice(spec, value);
    if (type == "integer") return coerce_integer(spec, value);
    if (type == "boolean") return coerce_boolean(spec, value);
    return refuse(fmt::format("{}: unknown input type {}", spec.symbol, str_repr(type)));
}

std::string input_value_repr(const InputValue& value) { return input_repr(value); }

// Builds an InvalidInput result and reads nothing itself. For the kind molar_mass with the unit
// g/mol, the advice becomes "give a number and a unit of molar mass (e.g. '3 g/mol')".
SolveResult unreadable_quantity_result(const InputValue& value, std::string_view kind_name,
                                       std::string_view kind_unit, std::string_view input_name) {
    std::string kind_words(kind_name);
    for (char& c : kind_words)
        if (c == '_') c = ' ';
    return result_with_outcome(Outcome::InvalidInput,
                               fmt::format("cannot read {}={}: give a number and a unit of {} (e.g. '3 {}').",
                                           input_name, input_value_repr(value), kind_words, kind_unit));
}

namespace coerce_detail {

// Both limits are optional and inclusive: with a minimum of 2 and a maximum of 5, counts 2 and 5
// pass, while 1 and 6 each give a message. None means the count is accepted.
std::optional<std::string> count_message(const InputSpec& spec, size_t count) {
    if (spec.min_length && count < *spec.min_length)
        return fmt::format("{}: needs at least {} entries, got {}", spec.symbol, *spec.min_length, count);
    if (spec.max_length && count > *spec.max_length)
        return fmt::format("{}: allows at most {} entries, got {}", spec.symbol, *spec.max_length, count);
    return std::nullopt;
}

// This cap holds for every input, even when the spec sets no max_length; a count equal to
// max_entries still passes.
std::optional<std::string> entries_cap_message(const InputSpec& spec, size_t count) {
    if (count <= coerce_limits::max_entries) return std::nullopt;
    return fmt::format("{}: allows at most {} entries, got {}", spec.symbol, coerce_limits::max_entries, count);
}

std::optional<std::string> list_text_cap_message(const InputSpec& spec, std::string_view text) {
    // A text of no more bytes than the cap has no more characters either.
    if (text.size() <= coerce_limits::max_list_text_chars) return std::nullopt;
    // The cap is in characters, so a text over it in bytes may still pass: two-byte letters fill
    // twice as many bytes as they count. Only texts past the byte test pay for this count.
    const size_t chars = utf8::length(text);
    if (chars <= coerce_limits::max_list_text_chars) return std::nullopt;
    return fmt::format("{}: the text is too long (at most {} characters, got {})", spec.symbol,
                       coerce_limits::max_list_text_chars, chars);
}

// A value not held as JSON counts as 0, so a list still in text form has no length here.
size_t list_length(const InputValue& value) {
    const auto* json = value.get_if<InputValue::Json>();
    if (!json) return 0;
    return json->value.size();
}

}  // namespace coerce_detail
}  // namespace qo
