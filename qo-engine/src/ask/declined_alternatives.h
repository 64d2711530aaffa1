// The alternatives a question turns down in an aside ("Brillouin diversity
// (not Shannon)", "Eadie-Hofstee plot (not Lineweaver-Burk)"), read per
// capability: a bracketed aside that names another capability better than
// this one is passed over by this one's reading, and that capability need
// not be told apart from it. ", not X" outside brackets only excuses a
// reading that it alone keeps from being complete.
//
//   declined_asides       the asides a reading of the procedure passes over,
//                         with the capabilities each turns down
//   names_another_better  whether tokens [start, end) name another capability
//                         better than the procedure
//   sole_named            the one procedure whose name and keywords hold
//                         every word of tokens [start, end), if one alone does
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/clause_words.h"
#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"
#include "qo/pack/pack.h"

namespace qo {

struct DeclinedAsides {
    std::vector<ContrastSpan> spans;       // bracketed: passed over by every check
    std::vector<ContrastSpan> open_spans;  // ", not X": passed over only by a reading complete without them
    TextSet capabilities;  // the keys of the capabilities the bracketed ones turn down
    TextSet open_capabilities;  // the keys of those the open ones turn down
};

DeclinedAsides declined_asides(const AskIndex& index, const Procedure& procedure, std::span<const Token> tokens);
bool names_another_better(const AskIndex& index, const Procedure& procedure, std::span<const Token> tokens,
                          std::size_t start, std::size_t end);
std::optional<std::string> sole_named(const AskIndex& index, std::span<const Token> tokens, std::size_t start,
                                      std::size_t end);

}  // namespace qo
