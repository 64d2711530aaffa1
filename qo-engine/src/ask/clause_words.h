// The asking clause of a question and the words that name what it asks for.
//
//   question_clause   [start, end) of the last clause opened by a question verb
//   head_words        the noun phrase opening a span, and the phrase after a
//                     following "of", "in", "for", "about" or "around"
//   asked_phrase      the phrase naming the asked result
//   target_words      its head
//
// The word lists are fixed and compared byte for byte with lower-case words
// (apostrophes removed); nothing here normalises a word.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/ask/token.h"

namespace qo {

inline constexpr std::array<std::string_view, 15> QUESTION_VERBS = {
    "how", "what", "find", "give", "which", "state", "obtain", "compute", "express", "predict",
    "estimate", "evaluate", "calculate", "determine", "write"};

// Generic nouns that never name a result on their own.
inline constexpr std::array<std::string_view, 26> LIST_NOUNS = {
    "set", "data", "list", "item", "value", "given", "score", "point", "these", "those", "above", "below",
    "entry", "group", "sample", "number", "series", "result", "figure", "record", "dataset", "reading",
    "following", "collection", "observation", "measurement"};

struct HeadWords {
    std::vector<std::string> head;        // at most 8
    std::vector<std::string> qualifiers;  // at most 6
    // The qualifiers run into a value ("of seqs = ...", "for haplotype
    // counts AB 40"): they name what is given, not what is asked.
    bool label_a_value = false;
};

bool is_question_verb(std::string_view word);
bool is_list_noun(std::string_view word);

std::pair<std::size_t, std::size_t> question_clause(std::span<const Token> tokens);

// `end` beyond the tokens is cut to their count.
HeadWords head_words(std::span<const Token> tokens, std::size_t start, std::size_t end);

// The phrase naming the asked result: after the question verb, after the
// "to" of an opening "convert", or opening the question; empty when the
// question opens without naming one ("Check that ...").
HeadWords asked_phrase(std::span<const Token> tokens);
std::vector<std::string> target_words(std::span<const Token> tokens);

// The alternatives a question turns down, "rather than X" or "instead of X":
// [start, end) of each X, up to the next punctuation mark or spaced dash.
std::vector<std::pair<std::size_t, std::size_t>> declined_words(std::span<const Token> tokens);
bool inside_declined(std::span<const std::pair<std::size_t, std::size_t>> spans, std::size_t token);

// An alternative set against the request by "not" or "no" opening an
// aside, "(not X", "(..., not X" or, outside brackets, ", not X": the
// negation's token and [start, end) of X, its articles passed over, up to
// the next punctuation mark or clause word.
struct ContrastSpan {
    std::size_t negation = 0;
    std::size_t start = 0;
    std::size_t end = 0;
    bool bracketed = true;  // false for ", not X" outside brackets
};
std::vector<ContrastSpan> contrast_spans(std::span<const Token> tokens);
bool inside_any(std::span<const ContrastSpan> spans, std::size_t token);

// ".", "?", "!" or ";": the end of a sentence.
// Whether token i opens the question, a sentence or a clause after "," or ":".
bool opens_clause(std::span<const Token> tokens, std::size_t i);
bool is_terminator(const Token& t);
// A dash written with a space on each side ("assay 7 — Eadie-Hofstee plot").
bool spaced_dash(std::span<const Token> tokens, std::size_t i);

// The words of a request that name nothing ("run ... please"), the manner
// words among them.
bool is_request_word(std::string_view word);
// How or where a thing is asked, not what: "make the test", "the top
// score", "how far apart", "how low will it be", "at the end".
bool is_manner_word(std::string_view word);

// A token's lower-case text without its apostrophes.
std::string lower_without_apostrophes(const Token& token);

}  // namespace qo
