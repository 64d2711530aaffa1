// score_capabilities: every capability of the question index weighed
// against the words of a question or search query, best first.
//
// The caller matches each query word to index words (a query group of
// WordMatches); here each group counts once per capability with its best
// match in its best field (field weight x similarity x rarity, read through
// the index's postings), and a capability whose name words are typed exactly
// gains up to 4.0. All arithmetic is in 32-bit floats: doubles would reorder
// close rankings.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "qo/ask/ask_index.h"

namespace qo {

struct WordMatch {
    std::string word;        // an index word, normalised
    float similarity = 1.0f;  // 1.0 exact; less for a prefix or a near spelling
};

using QueryGroup = std::vector<WordMatch>;

struct ScoredCapability {
    std::size_t capability = 0;  // position in the index's capabilities
    float score = 0;
};

// Capabilities with a positive base score, highest score first, ties by key
// in ascending byte order.
std::vector<ScoredCapability> score_capabilities(const AskIndex& index, std::span<const QueryGroup> query);

// The ranking order of every capability list: score, highest first, then
// key bytes ascending. A stable sort.
void sort_by_score(const AskIndex& index, std::vector<ScoredCapability>& scored);

}  // namespace qo
