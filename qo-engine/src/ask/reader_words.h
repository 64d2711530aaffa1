// Word tools shared by the question readers: the plain word list of a
// question, and the word tests the input value reader's phases share.
//
//   question_words     lower-case Word tokens split at "-", apostrophes removed
//   is_content_word    3+ characters, neither a stop word nor a list noun
//   is_number_word     "one" to "twelve": a count, never a subject
//   number_word_value  its value (1 to 12)
//   bracketed_name     "[S]", "[ATP]", "[Na+]": a concentration's name, no list
//   names_no_value     a number that is a formula's term or a name's part
//   meaning_words      content words of a meaning plus the symbol's "_" pieces
//   name_word_pairs    content words of a name, with the hyphenated word each came from
//   word_run           the question's words normalised, each with its token
//   passed_over_tokens values and turned-down words, which asked words are not
//   capability_has_word, first_new_word, split_normalized, phrase_in
//   is_word            a Word token of that lower-case text
//   is_part_pronoun    "them", "those", "these", "which": "15 of them"
//   genes_in_pairs     "NN", "Aa", "AaBb": each gene's letter written twice
//   written_text       tokens from..to (both included) as written
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"

namespace qo {

std::vector<std::string> question_words(std::span<const Token> tokens);

bool is_content_word(std::string_view word);
bool is_word(const Token& t, std::string_view lower);
bool is_part_pronoun(const Token& t);
bool genes_in_pairs(std::string_view word);
std::string written_text(std::span<const Token> t, std::size_t from, std::size_t to);
bool is_number_word(std::string_view word);
std::optional<int> number_word_value(std::string_view word);

// "[S]", "[ATP]": a concentration written the chemists' way, a bracketed
// name and no list; the name as a Word token, or none.
std::optional<Token> bracketed_name(const Token& group);

// Whether the number at i states no value: a term of a written formula
// ("log(Y/(1-Y))", "2+4 rule"), a strand's end ("5' to 3'") or an rRNA's
// name ("16S").
bool names_no_value(std::span<const Token> t, std::size_t i);

TextSet meaning_words(std::string_view symbol, std::string_view meaning);

struct NameWordPair {
    std::string word;
    std::optional<std::string> hyphenated;
};
std::vector<NameWordPair> name_word_pairs(std::string_view text);

// The question's words split at "-", apostrophes removed, normalised, with
// the token each comes from.
struct WordRun {
    std::vector<std::string> words;
    std::vector<std::size_t> token;

    // Where the phrase is first written as a run of words whose first token
    // `skip` does not pass over, or none; an empty phrase never is.
    std::optional<std::size_t> find(std::span<const std::string> phrase, const std::vector<bool>& skip) const;
};
WordRun word_run(std::span<const Token> tokens);

// The tokens a check of asked words passes over: those taken as values
// (`used`) and those inside what the question turns down ("rather than X",
// "(not X)").
std::vector<bool> passed_over_tokens(std::span<const Token> tokens, const std::vector<bool>& used);

bool capability_has_word(const AskIndex& index, std::size_t position, std::string_view word);

std::optional<std::string> first_new_word(std::span<const std::string> words, const TextSet& known);

std::vector<std::string> split_normalized(std::string_view text, char separator);

// The phrase as a run of consecutive equal words; an empty phrase never occurs.
bool phrase_in(std::span<const std::string> phrase, std::span<const std::string> words);

// The position of `key` among the index's capabilities, or none.
std::optional<std::size_t> capability_position(const AskIndex& index, std::string_view key);

// Pieces of a text split at a separator, empty pieces kept.
std::vector<std::string_view> split_at(std::string_view text, char separator);

// Whether the text is one word of the letters a to z only, or such words
// joined by single hyphens ("end-to-end"), which the tokenizer gives back
// whole: keywords are mostly such words.
bool is_plain_lower_word(std::string_view text);
bool is_plain_hyphenated_word(std::string_view text);

}  // namespace qo
