// The methods of Str values: receiver.name(arguments) for a Str receiver.
//
// str_call_method answers every method name but translate, which is
// str_translate's. Positions, indices, widths and lengths count characters,
// never bytes; every text result is a new Str. Unknown names fail with
// Unsupported "str.{name}".
//
// The shared pieces are public too: str_method_arg reads a text argument,
// str_search_range the optional start and end of find, count and the like,
// str_text_or_empty gives the text of a value for slicing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qo/py/methods.h"
#include "qo/py/value.h"

namespace qo {

// A Str receiver's bytes, and whether they are all ASCII (then every
// character is one byte and character indices are byte offsets).
struct StrText {
    std::string_view bytes;
    bool ascii = false;
};

StrText str_text(std::string_view text);  // scans the text for ASCII
StrText str_text(const PyValue& str);     // a Str value: uses its cached flag

Result<PyValue> str_call_method(const StrText& text, std::string_view name, Args args);
inline Result<PyValue> str_call_method(std::string_view text, std::string_view name, Args args) {
    return str_call_method(str_text(text), name, args);
}

// The table is the method's first argument (the caller reads it with
// method_arg). An empty text gives "" whatever the table.
Result<PyValue> str_translate(std::string_view text, const PyValue& table);

// Argument i when it is a Str: a view of its text, valid while args live.
// "missing argument" when absent, "a str is required" for any other kind.
Result<std::string_view> str_method_arg(Args args, size_t i);

// The part of a text between the optional start (args[1]) and end (args[2])
// character indices; negative ones count from the end, and both are clamped
// to the text, except that start may lie one past its end. nullopt when end
// falls before start. `start` is kept to turn positions back into indices of the
// whole text.
struct StrRange {
    int64_t start = 0;
    StrText text;
};
Result<std::optional<StrRange>> str_search_range(const StrText& text, Args args);

// The text of a Str, "" for any other kind.
std::string str_text_or_empty(const PyValue& v);

size_t str_char_count(std::string_view text);

}  // namespace qo
