// The maths-text front end: a formula typed the way people write it
// ('2x^2 + 3x', 'sin²(x)', '(x+1)(x-1)', '2π') read into one canonical Expr,
// or a short lower-case message for the user.
//
//   parse_maths_text -> normalise (characters, function powers, words,
//   implicit products) -> tokenize_expression -> parse_expression_tokens
//   -> size limit -> evaluate_parse_node -> undefined-value check
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "qo/sym/expr.h"

namespace qo {

// Inputs above this many characters are refused before any work.
inline constexpr size_t kMaxMathsTextChars = 300;
// Parse trees of this size or more are refused before evaluation.
inline constexpr uint64_t kMaxParseTreeSize = 160;

std::expected<Expr, std::string> parse_maths_text(std::string_view text);

// The text with every match of a constant pattern replaced by a template
// (\1, \2 for groups); the text unchanged if the substitution fails.
std::string regex_replace_fixed(std::string_view pattern, std::string_view templ, std::string_view text);

// The normalised Python-syntax text that is tokenized (steps before parsing).
std::string normalise_maths_text(std::string_view trimmed);

}  // namespace qo
