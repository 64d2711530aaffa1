// Shorthands people type for whole words, read as those words: "w/" for
// "with" and "w/o" for "without" ("local score w/ affine gaps"), "p value"
// as the one word "p-value", and "no." before "of" or a number as "number".
// The full stop of an abbreviation ("freq. 0.01", "conc. 5 g/L") ends no
// sentence: it goes.
#pragma once

#include <vector>

#include "qo/ask/token.h"

namespace qo {

std::vector<Token> expand_shorthands(std::vector<Token> tokens);

}  // namespace qo
