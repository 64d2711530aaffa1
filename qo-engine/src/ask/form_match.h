// Matching a question against a documented form: the same wording token for
// token, apart from the values at the form's slots, which are read into the
// inputs of a solve request.
//
//   match_form          form + the question's span tokens -> inputs, or none
//   input_to_json       an input value as JSON (requests, checks of forms)
//   is_symbol_like      "pH", "Km", "mRNA": compared with their exact case
//   remove_white_space  a text without its White_Space characters
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qo/ask/documented_form.h"
#include "qo/ask/token.h"
#include "qo/core/input_value.h"
#include "qo/json/json_value.h"

namespace qo {

// One input per slot, in slot order; none when the wording differs or a
// slot's value cannot be read. Looks at neither the outcome nor the key.
std::optional<std::vector<NamedInput>> match_form(const DocumentedForm& form, std::span<const Token> question);

// Text -> string, Int -> number, Float -> its shortest number text (null
// when not finite), JSON copied.
json::Value input_to_json(const InputValue& value);

bool is_symbol_like(const Token& token);

std::string remove_white_space(std::string_view text);

// Levels of a number list counted along first items: [1] is 1, [[1]] is 2,
// [] is 1.
std::size_t list_depth(const json::Value& list);

}  // namespace qo
