// The nouns a result's names qualify and the words a capability writes
// about them, which an asked label or qualifier is compared with: read once
// per result with the question index.
//
//   label_norm            a token as the label checks compare it
//   is_label_noun         a content word that is no short label ("allele")
//   qualified_by_results  the nouns and words of each result
#pragma once

#include <string>
#include <vector>

#include "ask/tokenizer.h"
#include "qo/ask/ask_index.h"
#include "qo/pack/pack.h"

namespace qo {

std::string label_norm(const Token& t);

bool is_short_label(const Token& t);

bool is_label_noun(const Token& t);

// One for each result, in declared order.
std::vector<QualifiedNouns> qualified_by_results(const Procedure& p);

}  // namespace qo
