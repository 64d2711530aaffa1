// Questions about another subject ("What time is it in Tokyo?", "a 15% tip
// on a restaurant bill", "Translate 'good morning' into French"): the
// question places no value for the reading it is read as and holds more
// words no capability knows than words of the field, or a word the reader
// data give as another subject's, so it is not about this model at all.
//
//   about_another_subject   whether the best reading places no value, the
//                           question writes no sequence, bracket or three
//                           numbers, and either writes a word of another
//                           subject (`Pack::other_subjects`) or its words
//                           no capability holds (nor one a typing error
//                           from one) outnumber those some capability holds
//                           (everyday words, which all hold, count as
//                           neither)
#pragma once

#include <span>

#include "ask/candidate_reading.h"
#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"
#include "qo/pack/pack.h"

namespace qo {

bool about_another_subject(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                           const CandidateReading& best);

}  // namespace qo
