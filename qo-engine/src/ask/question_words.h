// The one normalised word form that every question reader compares:
//
//   STOP_WORDS, is_stop_word   the fixed list of words that carry no content
//   normalize_word             a lone Greek letter named ("σ" -> "sigma"),
//                              then a light plural stemmer ("cells" -> "cell")
//   content_words              any text -> its normalised content words
//
// Callers pass lower-case words (a token's `lower`); nothing here folds case.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

inline constexpr std::array<std::string_view, 110> STOP_WORDS = {
    "a", "an", "the", "of", "in", "on", "at", "to", "for", "and", "or", "is", "are", "was", "were",
    "be", "been", "by", "with", "from", "as", "that", "this", "these", "those", "it", "its",
    "what", "which", "who", "whom", "find", "compute", "calculate", "determine", "given", "give",
    "using", "use", "how", "does", "do", "if", "when", "where", "there", "then", "than", "into",
    "per", "has", "have", "had", "will", "would", "can", "could", "should", "must", "we", "you",
    "your", "our", "i", "me", "my", "they", "their", "he", "she", "his", "her", "them", "so",
    "such", "each", "any", "all", "some", "about", "after", "before", "over", "under", "between",
    "through", "during", "out", "up", "down", "off", "not", "no", "only", "also", "very", "just",
    "please", "evaluate", "obtain", "get", "whats", "what's", "let", "suppose", "assume",
    "consider", "value", "result", "answer"};

// Byte-for-byte membership of STOP_WORDS.
// The text with its apostrophes removed ("don't" -> "dont").
std::string without_apostrophes(std::string_view text);

bool is_stop_word(std::string_view word);

std::string normalize_word(std::string_view word);

// The normalised content words of a text in text order, duplicates kept; a
// hyphenated word gives itself and then its pieces ("cell-free", "cell",
// "free").
std::vector<std::string> content_words(std::string_view text);

}  // namespace qo
