// read_target: which declared output of a procedure a question asks for
// ("what is the exponent z ..." -> "z"), or none when its words do not single
// one out. Decided from the words naming what is asked, the outputs' symbols
// and meanings, then the capability's name, then the asking clause.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"
#include "qo/pack/pack.h"

namespace qo {

std::optional<std::string> read_target(const Procedure& procedure, const ProcedureWords& own,
                                       std::span<const Token> tokens);

// Whether token i is an input's symbol with its numbers right after it
// ("S 0.5, 1, 2", "p0 0.1"): it states the input and asks for nothing.
bool states_an_input(const Procedure& procedure, std::span<const Token> tokens, std::size_t i);

// Whether the words only name the capability: each is a word of its name or
// keywords, a hyphenated word when its pieces are.
bool names_only_the_capability(const ProcedureWords& own, std::span<const std::string> words);

// Whether every word naming what is asked is a word of the capability's
// name or keywords ("LD between ...", "Tajima's D test"); true when no such
// word is written.
bool asks_only_the_capability(const ProcedureWords& own, std::span<const Token> tokens);

// Whether the asking clause, its input names aside, holds only words of the
// capability's name or keywords ("Are these counts in HWE by chi-square?").
bool clause_names_only_the_capability(const Procedure& procedure, const ProcedureWords& own,
                                      std::span<const Token> tokens);

}  // namespace qo
