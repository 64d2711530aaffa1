// Writing a JSON value as text. `to_text` gives the compact form (no white
// space); `to_pretty_text` the indented one (two spaces per level, "key": value,
// one item or member per line, empty containers as [] and {}), and
// `to_pretty_file_text` that followed by one line feed, as JSON files are
// written. Numbers are written as their kept text, strings with JSON escapes.
#pragma once

#include <string>
#include <string_view>

#include "qo/json/json_value.h"

namespace qo::json {

std::string to_text(const Value& value);
std::string to_pretty_text(const Value& value);
std::string to_pretty_file_text(const Value& value);

// Appends text as a JSON string literal: quotes, backslashes and control
// characters escaped; every other byte (UTF-8 included) as it is.
void append_quoted(std::string& out, std::string_view text);

}  // namespace qo::json
