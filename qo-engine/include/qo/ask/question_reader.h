// ask: one typed question -> one AskResult (ask_result.h). Never fails.
//
//   ask -> limits (2000 characters, fewer than 400 tokens, not empty)
//       -> question_span -> match_form over the documented forms (at most 17)
//       -> a documented-form choice, or read_capabilities (reading_choice.h)
//
//   signature_keys   the procedures that take the same inputs
//   same_inputs      two input lists equal as JSON, position by position
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qo/ask/ask_index.h"
#include "qo/core/input_value.h"
#include "qo/json/json_value.h"
#include "qo/pack/pack.h"

namespace qo {

inline constexpr std::size_t ask_max_chars = 2000;
inline constexpr std::size_t ask_max_form_matches = 17;

json::Value ask(const Pack& pack, std::string_view question);

// The same with an index already at hand (it must be the pack's).
json::Value ask(const Pack& pack, const AskIndex& index, std::string_view question);

std::vector<std::string> signature_keys(const AskIndex& index, std::span<const InputSpec> inputs);

bool same_inputs(std::span<const NamedInput> a, std::span<const NamedInput> b);

}  // namespace qo
