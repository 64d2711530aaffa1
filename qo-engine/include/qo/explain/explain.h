// Explanations of results: filling a capability's explanation template with
// the request's inputs and the result's outputs, and the words for a value.
//
//   render_explanation  a template and its context -> the filled text, or none
//                       when any placeholder cannot be filled
//   explain_value       one JSON value -> its words ("yes", "0.333333",
//                       "[1, 2]", "1 - 2i"), or none for a value without words
//   read_placeholder    the "{kind:name}" placeholder after a "{", or none
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qo/json/json_value.h"

namespace qo {

enum class PlaceholderKind : uint8_t {
    In,    // {in:NAME}    an input's value and unit
    Out,   // {out:NAME}   an output's value and unit
    Val,   // {val:NAME}   the output's value and unit, else the input's
    Unit,  // {unit:NAME}  the unit alone, output first
};

struct Placeholder {
    PlaceholderKind kind = PlaceholderKind::Out;
    std::string_view name;  // a view into the template
    std::size_t length = 0; // bytes after the "{", the closing "}" included
};

// `rest` is the template text just after a "{". A placeholder is the kind,
// ":", a name of ASCII letters, digits and "_" not starting with a digit, and
// "}", with nothing else in between.
std::optional<Placeholder> read_placeholder(std::string_view rest);

// `context` is an object with "inputs" and "outputs", each mapping a name to
// an entry {"value": any, "unit": text}; a missing or non-object member counts
// as empty. Text that forms no placeholder is copied unchanged, braces
// included.
std::optional<std::string> render_explanation(std::string_view text, const json::Value& context);

std::optional<std::string> explain_value(const json::Value& value);

}  // namespace qo
