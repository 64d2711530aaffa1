// read_input_values: one procedure capability read from a question's tokens
// into a CandidateReading: the values of its declared inputs, the required
// inputs still missing, the doubts of the reading, the asked-for output, the
// stated values no input took, and the reader's bonus to the score.
//
// Phases, in order (each skips the tokens an earlier one took):
//   name = value pairs -> lists -> lists to list inputs -> numbers
//   -> choices -> assembly (needs, mentioned optional inputs) -> target
//   -> foreign words -> sibling capabilities -> the asked quantity
#pragma once

#include <span>

#include "qo/ask/ask_index.h"
#include "ask/candidate_reading.h"
#include "qo/ask/token.h"
#include "qo/pack/pack.h"

namespace qo {

CandidateReading read_input_values(const Pack& pack, const AskIndex& index, const Procedure& procedure,
                                   std::span<const Token> tokens);

// Whether the tokens write one of the procedure's declared choices
// ("not the bias-corrected one" for Chao1's form).
bool writes_a_choice(const Procedure& procedure, std::span<const Token> tokens);

// Whether a word is one a choice input's meaning gives ("log10" of a
// logarithm base): written, it states the choice and asks for nothing.
bool words_a_choice(const Procedure& procedure, const std::string& word);

}  // namespace qo
