// The per-type readers behind coerce_input, and the checks they share. Not
// part of the module's surface: include core/coerce.h instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "qo/core/coerce.h"
#include "qo/core/input_value.h"

namespace qo {

struct InputSpec;

namespace coerce_detail {

CoerceResult coerce_text(const InputSpec& spec, const InputValue& value);
CoerceResult coerce_choice(const InputSpec& spec, const InputValue& value);
CoerceResult coerce_boolean(const InputSpec& spec, const InputValue& value);
CoerceResult coerce_integer(const InputSpec& spec, const InputValue& value);
CoerceResult coerce_vector(const InputSpec& spec, const InputValue& value);
CoerceResult coerce_matrix(const InputSpec& spec, const InputValue& value);
CoerceResult coerce_edges(const InputSpec& spec, const InputValue& value);

inline std::unexpected<CoerceFailure> refuse(std::string message) {
    return std::unexpected(CoerceFailure{std::move(message)});
}
// The value's form does not fit the type at all.
inline std::unexpected<CoerceFailure> refuse_form() { return std::unexpected(CoerceFailure{}); }

// The declared min_length / max_length against a count of characters or
// entries: "{} needs at least {} entries, got {}", "... allows at most ...".
std::optional<std::string> count_message(const InputSpec& spec, size_t count);

// The engine's own caps (coerce_limits) on what one reading may make.
std::optional<std::string> entries_cap_message(const InputSpec& spec, size_t count);
std::optional<std::string> list_text_cap_message(const InputSpec& spec, std::string_view text);

// The items a value would give as a list (JSON array or object), 0 else;
// read before the list is made so that the cap is checked first.
size_t list_length(const InputValue& value);

}  // namespace coerce_detail
}  // namespace qo
