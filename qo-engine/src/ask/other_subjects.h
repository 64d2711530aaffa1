// Questions about another subject ("What time is it in Tokyo?", "a 15% tip
// on a restaurant bill"): the question places no value for the reading it
// is read as and holds more words no capability knows than words of the
// field, so it is not about this model at all.
//
//   about_another_subject   whether the best reading places no value, the
//                           question writes no sequence, bracket or three
//                           numbers, and its words no capability holds (nor
//                           one a typing error from one) outnumber those
//                           some capability holds (everyday words, which
//                           all hold, count as neither)
#pragma once

#include <span>

#include "ask/candidate_reading.h"
#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"

namespace qo {

bool about_another_subject(const AskIndex& index, std::span<const Token> tokens, const CandidateReading& best);

}  // namespace qo
