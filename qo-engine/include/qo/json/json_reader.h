// Reading JSON text into a `json::Value`. The whole text must be one value,
// with white space around it allowed. Numbers keep their text exactly as
// written ("-0", "2.0", "1e400", 30-digit integers), objects keep their key
// order, strings must be valid UTF-8, and nesting deeper than
// `max_json_depth` arrays and objects is refused. A failure describes itself
// in lower-case words ("expected value", "trailing characters") with the
// 1-based line and column where reading stopped.
#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "qo/json/json_value.h"

namespace qo::json {

// Arrays and objects may nest this deep; one level more fails with
// "recursion limit exceeded".
inline constexpr std::size_t max_json_depth = 128;

// What a key repeated within one object does.
enum class DuplicateKeys {
    Replace,  // the later value replaces the earlier one in its place
    Reject,   // the reading fails with "duplicate key `<key>`"
    Keep,     // every member is kept in order (`find` gives the first), for a
              // reader that applies its own rule per key
};

struct ParseOptions {
    DuplicateKeys duplicate_keys = DuplicateKeys::Replace;
};

struct JsonError {
    std::string message;
    std::size_t line = 0;    // 1-based; 0 when the error has no position
    std::size_t column = 0;  // 1-based, counted in characters

    // "<message> at line L column C", or the message alone without a position.
    std::string text() const;
};

using JsonResult = std::expected<Value, JsonError>;

JsonResult parse_json(std::string_view text, const ParseOptions& options = {});

// A key repeated within one object fails the reading.
JsonResult parse_json_strict(std::string_view text);

}  // namespace qo::json
