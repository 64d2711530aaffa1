// Shorthands people type for whole words, read as those words: "w/" for
// "with" and "w/o" for "without" ("local score w/ affine gaps"), and "p
// value" as the one word "p-value".
#pragma once

#include <vector>

#include "qo/ask/token.h"

namespace qo {

std::vector<Token> expand_shorthands(std::vector<Token> tokens);

}  // namespace qo
