// Input coercion: one input value read by its declared type into the form a
// native procedure receives, or refused with a message that starts with the
// input's name and ": " and has no full stop (the solve entry adds it).
//
//   coerce_input               by the declared type: "text", "edges", "vector",
//                              "matrix", "choice", "integer", "boolean"
//   input_value_repr           the text messages show for a given value
//   read_plain_number          a "number" input without a unit kind
//   unreadable_quantity_result the refusal of a number whose unit cannot be read
//
// Readings are linear in the size of the value, and list readings are capped
// (coerce_limits) so that no value can make one exhaust memory.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "qo/core/coerced_input.h"
#include "qo/core/input_value.h"
#include "qo/core/solve_result.h"

namespace qo {

struct InputSpec;

// A refusal. No message means the value's form does not fit the type at all
// (a vector given as one number); the caller words that refusal itself.
struct CoerceFailure {
    std::optional<std::string> message;
    friend bool operator==(const CoerceFailure&, const CoerceFailure&) = default;
};

using CoerceResult = std::expected<CoercedInput, CoerceFailure>;

// Never changes its arguments. A "number" type is not read here: it fails
// with "{symbol}: unknown input type 'number'".
CoerceResult coerce_input(const InputSpec& spec, const InputValue& value);

// 'text', 3, 2.5, None, True, [1, 'a'].
std::string input_value_repr(const InputValue& value);

// The number of a "number" input whose kind has no unit: an integer or a
// float as it is, JSON true/false as 1/0, a text with all white space
// removed and read as a plain decimal or as a quotient "a/b". Anything that
// does not read, a zero divisor, and any value that is not finite (inf, nan,
// "inf/1", "1e999", "1e308/1e-308") fails with "{name}={repr} is not a
// number", to which the solve entry adds the full stop.
std::expected<double, std::string> read_plain_number(const InputValue& value, std::string_view name);

// INVALID_INPUT "cannot read {name}={repr}: give a number and a unit of
// {kind name, "_" as " "} (e.g. '3 {kind unit}')."
SolveResult unreadable_quantity_result(const InputValue& value, std::string_view kind_name,
                                       std::string_view kind_unit, std::string_view input_name);

namespace coerce_limits {
// The most numbers or edges one reading makes: vector items, matrix cells,
// edges. A value beyond it is refused with the "allows at most" message.
inline constexpr size_t max_entries = 1'000'000;
// The longest text, in characters, that a vector, matrix or edges reading
// splits; a longer one is refused with "{symbol}: the text is too long (at
// most {} characters, got {})".
inline constexpr size_t max_list_text_chars = 1'000'000;
}  // namespace coerce_limits

}  // namespace qo
