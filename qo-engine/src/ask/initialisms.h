// Initialisms of the methods the capabilities' names carry: "MM" for
// "Michaelis-Menten", "NW" for "Needleman-Wunsch". Built from the names'
// compounds of two capitalised surnames; an initialism two compounds share
// is none.
//
//   add_initialisms      fill the index's table from the procedures' names
//   expand_initialisms   the question's tokens with each initialism that is
//                        followed by a word of its capabilities' names or
//                        keywords ("MM fit") written as its compound
#pragma once

#include <vector>

#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"
#include "qo/pack/pack.h"

namespace qo {

void add_initialisms(AskIndex& index, const Pack& pack);

std::vector<Token> expand_initialisms(const AskIndex& index, std::vector<Token> tokens);

}  // namespace qo
