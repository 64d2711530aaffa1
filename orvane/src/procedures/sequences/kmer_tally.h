// Counting the overlapping words of length k of a DNA or RNA text without a
// text per window: what the k-mer procedure reports of its count table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::detail {

struct KmerTally {
    int64_t distinct = 0;        // different words
    int64_t max_count = 0;       // count of the most frequent word
    int64_t leaders = 0;         // words with that count
    std::string most_frequent;   // the alphabetically first of them
};

// text: upper-case letters of one alphabet, A C G T or A C G U (a text that
// passed the nucleic-acid check), at most 2^32 - 1 letters; 1 <= k <= its
// length.
//
// A word of up to 32 letters packs two bits a letter into one integer whose
// order is the alphabetical order of the words: short words are counted in
// an array indexed by that integer, longer ones sorted by it (radix sort).
// Words beyond 32 letters are ranked by prefix doubling from the packed
// 32-letter ranks (two overlapping halves per step), O(n log k) whatever the
// text.
KmerTally tally_kmers(std::string_view text, size_t k);
KmerTally tally_kmers_packed(std::string_view text, size_t k);  // k <= 32
KmerTally tally_kmers_ranked(std::string_view text, size_t k);  // any k

}  // namespace orvane::detail
