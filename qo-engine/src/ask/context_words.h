// Placing the numbers of a question on inputs or symbols by the words around
// them.
//
//   words_of_text   a pack text's words as question words are compared
//   normalized_words_of_text  the same words, each normalised
//   context_words   the weighted words before (6) and after (3) a number
//   context_score   the weighted overlap of those words with a word set
//   assign_greedy   one-to-one pairs of rows and columns, each taken only
//                   when it beats every rival in its row and column by `ratio`
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"

namespace qo {

// The weight of the first word after a number, often its noun ("30 individuals").
constexpr float noun_weight = 1.5f;

struct ContextWord {
    std::string word;  // normalised, never a stop word
    float weight = 0;
};

struct Assignment {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;  // (row, column), in the order taken
    std::vector<std::size_t> free_rows;
    std::vector<std::size_t> free_columns;
};

using ScoreMatrix = std::vector<std::vector<float>>;

std::vector<std::string> words_of_text(std::string_view text);
std::vector<std::string> normalized_words_of_text(std::string_view text);

// `skip`: the tokens after the number that belong to its unit.
std::vector<ContextWord> context_words(std::span<const Token> tokens, std::size_t index, std::size_t skip);

float context_score(std::span<const ContextWord> context, const TextSet& vocabulary, const TextMap<float>& weights);

Assignment assign_greedy(const ScoreMatrix& scores, float ratio);

}  // namespace qo
