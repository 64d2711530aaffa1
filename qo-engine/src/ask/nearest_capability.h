// The capability nearest a method no capability computes ("F84 distance":
// the Kimura distance, never the edit distance a stray word points to),
// from the reader data's `nearest`, which an ask-back names first.
//
//   add_nearest_readings  read the nearest capability of a method the
//                         readings doubt, where no reading is of it yet
//   nearest_reading       the reading of such a capability, or of a sibling
//                         taking its inputs where the question names
//                         another method it does not compute, or none
#pragma once

#include <span>
#include <vector>

#include "ask/candidate_reading.h"
#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"
#include "qo/pack/pack.h"

namespace qo {

void add_nearest_readings(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                          std::vector<CandidateReading>& readings);

const CandidateReading* nearest_reading(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                                        std::span<const CandidateReading> readings);

}  // namespace qo
