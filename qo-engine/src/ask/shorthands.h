// Shorthands people type for whole words, read as those words: "w/" for
// "with" and "w/o" for "without" ("local score w/ affine gaps"), "p value"
// as the one word "p-value", "no." before "of" or a number as "number",
// "pH7.4", the pH tight before its value, as "pH 7.4", and short forms
// ("freq", "het", "χ²") as the words they stand for, in their lower-case text;
// "P(" as "probability".
// The full stop of an abbreviation ("freq. 0.01", "conc. 5 g/L") ends no
// sentence: it goes.
//
//   expand_shorthands   the tokens with each shorthand read as its words
//   abbreviated_at      whether the word at i is written with the full stop
//                       of an abbreviation: tight after it and followed by
//                       more of the sentence, a number or a word in small
//                       letters ("freq. 0.01", "instab. idx"), or by a
//                       closing bracket, comma or semicolon ("50% conv.)")
#pragma once

#include <vector>

#include "qo/ask/token.h"

namespace qo {

std::vector<Token> expand_shorthands(std::vector<Token> tokens);

bool abbreviated_at(const std::vector<Token>& t, std::size_t i);

}  // namespace qo
