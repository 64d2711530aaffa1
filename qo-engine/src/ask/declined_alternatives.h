// The alternatives a question turns down in an aside ("Brillouin diversity
// (not Shannon)", "Eadie-Hofstee plot (not Lineweaver-Burk)"), read per
// capability: an aside that names another capability better than this one
// is passed over by this one's reading, and that capability need not be
// told apart from it.
//
//   declined_asides   the asides a reading of the procedure passes over,
//                     with the capabilities each turns down
#pragma once

#include <span>
#include <string>
#include <vector>

#include "ask/clause_words.h"
#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"
#include "qo/pack/pack.h"

namespace qo {

struct DeclinedAsides {
    std::vector<ContrastSpan> spans;
    TextSet capabilities;  // the keys of the capabilities they turn down
};

DeclinedAsides declined_asides(const AskIndex& index, const Procedure& procedure, std::span<const Token> tokens);

}  // namespace qo
