// Capability search: the best-matching capabilities for a search text, as
// typed so far, as ranked SearchHits. It tolerates a last word still being
// typed, small typing errors, plurals and Greek letters, and rewards a query
// that names a capability's key or part of its name.
//
//   rank_capabilities   query -> the JSON array text of at most `limit` hits
//   search_capabilities the same hits as records
//   similar_words       the index words that one query word matches
//
// Bounds: the query's first 200 characters, 12 words, 40 matches per word,
// edit distances over the first 40 characters of each word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "qo/ask/ask_index.h"
#include "qo/ask/capability_scoring.h"
#include "qo/json/json_value.h"
#include "qo/pack/pack.h"

namespace qo {

inline constexpr std::size_t search_max_query_chars = 200;
inline constexpr std::size_t search_max_query_words = 12;
inline constexpr std::size_t search_max_word_matches = 40;
inline constexpr std::size_t search_max_compared_chars = compared_word_chars;
inline constexpr std::size_t search_snippet_chars = 160;

struct SearchHit {
    std::string key;
    std::string name;
    std::string kind;   // "procedure" or "formula"
    std::string topic;
    float score = 0;
    std::string snippet;  // at most 160 characters, then "…" when cut
};

// `typing`: the word may still be incomplete (prefix matches count more).
std::vector<WordMatch> similar_words(std::span<const std::string> vocabulary, std::string_view word, bool typing);
// The same, with the lookup tables of that vocabulary made beforehand.
std::vector<WordMatch> similar_words(std::span<const std::string> vocabulary, const VocabularyLookup& lookup,
                                     std::string_view word, bool typing);

std::vector<SearchHit> search_capabilities(const AskIndex& index, std::string_view query, std::size_t limit);

// {"key", "name", "kind", "topic", "score", "snippet"} in this order; the
// score rounded to three decimals, halves away from zero, null when not
// finite.
json::Value search_hit_json(const SearchHit& hit);

// The compact JSON array text of the hits; "[]" when there are none.
std::string search_hits_text(const std::vector<SearchHit>& hits);

// The search against the pack's shared index (built on first use).
std::string rank_capabilities(const Pack& pack, std::string_view query, std::size_t limit);
std::string rank_capabilities(const AskIndex& index, std::string_view query, std::size_t limit);

}  // namespace qo
