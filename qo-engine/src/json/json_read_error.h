// Describing where and why a JSON reading stopped. The parser only says that
// the text is malformed at some byte; these helpers look at the text around
// that byte and at what the reader had open, and give the failure in words
// ("expected `,` or `]`", "EOF while parsing a string") with its 1-based line
// and column. Internal to the JSON reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qo/json/json_reader.h"

namespace qo::json::detail {

// Why the parser stopped, as far as its own error code tells.
enum class StopReason : uint8_t {
    Malformed,       // a byte that does not fit here, or the text ended early
    TooDeep,         // nesting beyond max_json_depth
    NumberTooLarge,  // an exponent beyond what the parser can hold
    BadHexEscape,    // \u not followed by four hex digits
    BadSurrogate,    // a UTF-16 surrogate escape without its partner
};

enum class OpenContainer : uint8_t { None, Array, Object };

// The reader's state where the parser stopped: the innermost open container
// and whether a key was just read (so a ':' is due).
struct ReadContext {
    OpenContainer open = OpenContainer::None;
    bool after_key = false;
};

// The failure for a parse stopped at byte `offset` of `text`.
JsonError stop_failure(std::string_view text, std::size_t offset, StopReason reason, ReadContext context);

// The failure for a complete value followed by more than white space at
// byte `offset`.
JsonError trailing_failure(std::string_view text, std::size_t offset);

// A failure with `message` at byte `offset` of `text`.
JsonError failure_at(std::string_view text, std::size_t offset, std::string message);

}  // namespace qo::json::detail
