// A JSON value written in Python literal notation, for messages that show a
// value as it was given: None, True, False, 3, 2.5, 'a', [1, 2], {'k': -3}.
#pragma once

#include <string>

#include "qo/json/json_value.h"

namespace qo {

// A number text that reads as a 64-bit integer is shown as that integer;
// any other number as the float_repr of its double ("1e3" -> 1000.0, 2^64 ->
// 1.8446744073709552e+19), and "nan" when it is no double or overflows.
std::string json_value_text(const json::Value& value);

// One object member: the quoted key, ": ", the value's text.
std::string json_entry_text(const json::Member& entry);

}  // namespace qo
