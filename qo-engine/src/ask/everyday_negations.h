// Negations over everyday words only ("if it's no extra trouble", "not a
// sample", "shouldn't take long"): what they turn down is nothing a reading
// reads, so the reading stands as it is.
//
//   negates_only_everyday_words   whether the words the negation at token
//                                 `negation` governs, to the end of its
//                                 clause and at most four, hold no number,
//                                 no word of a capability's name, no word
//                                 rare in the index, no input symbol and no
//                                 choice of the procedure
#pragma once

#include <cstddef>
#include <span>

#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"
#include "qo/pack/pack.h"

namespace qo {

bool negates_only_everyday_words(const AskIndex& index, const Procedure& procedure, std::span<const Token> tokens,
                                 std::size_t negation);

}  // namespace qo
