// Misspelt words of the capabilities' names read as those words: a word
// the index does not hold, five letters or more, one edit (a letter
// changed, added, dropped, or two neighbours swapped) from exactly one
// name word. A word written as a name (a capital, then small letters) may
// be a surname of six letters or more or another name word of seven
// ("Shanon" -> "shannon", "Michealis" -> "michaelis"); one in small
// letters only a common name word of eight ("diverisity"), since everyday
// words lie one edit from surnames ("marker", "Parker"). Each piece of a
// hyphenated word is looked at alone; words in capitals (sequences,
// genotypes) and counts in words never are.
#pragma once

#include <string_view>
#include <vector>

#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"

namespace qo {

std::vector<Token> correct_name_spellings(const AskIndex& index, std::vector<Token> tokens);

// Whether b is a with one letter changed, added or dropped, or with two
// neighbouring letters swapped; a itself is not.
bool one_edit_apart(std::string_view a, std::string_view b);

}  // namespace qo
