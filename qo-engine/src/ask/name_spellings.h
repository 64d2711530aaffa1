// Misspelt words of the capabilities' names read as those words: a word
// the index does not hold, five letters or more, one edit (a letter
// changed, added, dropped, or two neighbours swapped) from exactly one
// surname of six letters or more or other name word of seven ("Shanon" ->
// "shannon", "Michealis" -> "michaelis"). Each piece of a hyphenated word
// is looked at alone. Words written in capitals (sequences, genotypes) and
// counts in words are left as written.
#pragma once

#include <vector>

#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"

namespace qo {

std::vector<Token> correct_name_spellings(const AskIndex& index, std::vector<Token> tokens);

}  // namespace qo
