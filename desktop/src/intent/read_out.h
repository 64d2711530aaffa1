// Questions about what the window shows: where the user is, the theme, the
// answer and the value of a named output or input.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "intent/screen.h"
#include "intent/words.h"
#include "model/manifest.h"

namespace qorvel::intent {

Recognition plan_read_out(const Words& words, const Screen& screen);

std::string describe_value(const AnswerValue& value);
// The answer value whose symbol a word is as typed, else every value whose
// symbol a word is in another case.
std::vector<const AnswerValue*> values_by_symbol(const std::vector<AnswerValue>& values, const Words& words);
// The one value that values_by_symbol finds, or none.
const AnswerValue* find_by_symbol(const std::vector<AnswerValue>& values, const Words& words);
std::vector<const AnswerValue*> name_matches(const std::vector<AnswerValue>& values, const std::vector<std::string>& keys);
std::vector<const AnswerValue*> exact_name_matches(const std::vector<const AnswerValue*>& values,
                                                   const std::vector<std::string>& keys);
const Output* find_output(const std::vector<Output>& outputs, const std::vector<std::string>& keys, const Words& words);
std::optional<std::pair<std::string, std::string>> split_model_path(std::string_view text);
const CapData* capability_data(std::string_view model, std::string_view capability);
Words drop_filler_words(const Words& words);

}  // namespace qorvel::intent
