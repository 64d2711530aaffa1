// A typed sentence into the planner's words: punctuation spaced out, a
// thousands comma dropped, sizes and number-unit pairs cut apart.
#pragma once

#include <string_view>

#include "intent/words.h"

namespace qorvel::intent {

// One clause of a sentence; `sequenced` when "then" or "after that" opened it.
struct CutClause {
    Words words;
    bool sequenced = false;
};

Words sentence_words(std::string_view trimmed);
std::vector<CutClause> cut_clauses(const Words& words);
bool is_science_question(const Words& words);

}  // namespace qorvel::intent
