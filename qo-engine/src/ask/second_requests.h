// Two requests in one question ("What is the pI of seq = INGAR? and its
// mass?", "GRAVY; aromaticity as well for ..."): after a mark that opens a
// second request (";", a "?" with words after it, "also", "as well",
// "additionally", ", and" before a question word), a rare word of another reading's capability name that
// the reading's own capability never uses is asked for besides it, so the
// reading is not answered alone.
//
//   note_second_requests   adds that doubt to every complete reading
#pragma once

#include <span>
#include <vector>

#include "ask/candidate_reading.h"
#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"

namespace qo {

void note_second_requests(const AskIndex& index, std::span<const Token> tokens,
                          std::vector<CandidateReading>& readings);

}  // namespace qo
