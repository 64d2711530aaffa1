// Lookup tables over a list of index words, so that one query word is
// matched without visiting every word: the words in byte order (exact and
// prefix matches are one contiguous run) and the words grouped by their
// length in characters, counted up to 40 (only words within an edit distance
// of two in length can be near spellings).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qo {

// Characters of a word that near-spelling tests compare.
inline constexpr std::size_t compared_word_chars = 40;

struct VocabularyLookup {
    std::vector<uint32_t> in_byte_order;          // positions of the words, sorted by bytes
    std::vector<std::vector<uint32_t>> by_length;  // [min(chars, 40)] -> positions
    std::vector<uint8_t> ascii;                    // per word: 1 when all its bytes are ASCII
};

VocabularyLookup make_vocabulary_lookup(std::span<const std::string> words);

}  // namespace qo
