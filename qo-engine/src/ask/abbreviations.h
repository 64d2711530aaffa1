// Words cut short with a full stop read as the name word they begin:
// "instab. index" is "instability index". The cut word must be of four
// small letters or more, unknown to the index, and begin exactly one word
// of the capabilities' names ("subst." begins "substrate" and
// "substitution": no telling which, so it stays as written). The short
// forms of `question_words.h` ("freq.", "conc.") are read there.
//
//   expand_abbreviations   the tokens with each such word read as its name
//                          word, its full stop gone
#pragma once

#include <vector>

#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"

namespace qo {

std::vector<Token> expand_abbreviations(const AskIndex& index, std::vector<Token> tokens);

}  // namespace qo
