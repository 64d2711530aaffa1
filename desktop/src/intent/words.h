// The planner's words and the shared word functions every recogniser
// compares through: six-character word keys, plain numbers, phrases,
// content words and the keys of a name.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel::intent {

struct Word {
    std::string lower;  // Unicode lower case: every comparison uses it
    std::string typed;  // as written, for names, values and file names
};

using Words = std::vector<Word>;

Word make_word(std::string typed);
std::string word_key(std::string_view text);
bool is_number_word(std::string_view text);
std::optional<std::size_t> find_phrase(const Words& words, std::string_view phrase);
bool begins_with_phrase(const Words& words, std::string_view phrase);
// Words in the longest of the phrases that begins the clause; 0 for none.
std::size_t leading_phrase_length(const Words& words, std::span<const std::string_view> phrases);
std::string join_typed_words(const Words& words);
std::string clause_text(const Words& words);
std::vector<std::string> lower_texts(const Words& words);
std::vector<std::string> content_words(const std::vector<std::string>& texts);
std::vector<std::string> key_words(std::string_view text);
std::vector<std::string> query_keys(const std::vector<std::string>& texts);
bool has_alphanumeric(std::string_view text);
// The text cut at every character that is no letter or digit, empty pieces dropped.
std::vector<std::string_view> alphanumeric_runs(std::string_view text);
bool has_word(const Words& words, std::string_view lower);
bool any_word_in(const Words& words, const std::vector<std::string_view>& set);

}  // namespace qorvel::intent
