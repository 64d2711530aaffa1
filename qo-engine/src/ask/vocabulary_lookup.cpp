// Lookup tables that match a query word against the index's words without
// visiting them all.
#include "qo/ask/vocabulary_lookup.h"

#include <algorithm>

#include "qo/text/utf8.h"

namespace qo {

// The lookup stores positions in words, not the texts, so it must be used with the same list in
// the same order.
VocabularyLookup make_vocabulary_lookup(std::span<const std::string> words) {
    VocabularyLookup lookup;
    lookup.in_byte_order.resize(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) lookup.in_byte_order[i] = static_cast<uint32_t>(i);
    // Byte order puts words that share a prefix next to each other, which lets similar_words find
    // them with one binary search.
    std::stable_sort(lookup.in_byte_order.begin(), lookup.in_byte_order.end(),
                     [&](uint32_t a, uint32_t b) { return words[a] < words[b]; });
    lookup.by_length.resize(compared_word_chars + 1);
    lookup.ascii.resize(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Longer words share the last bucket.
        lookup.by_length[std::min(utf8::length(words[i]), compared_word_chars)].push_back(static_cast<uint32_t>(i));
        lookup.ascii[i] = utf8::is_ascii(words[i]);
    }
    return lookup;
}

}  // namespace qo
