// Numbers named as another capability's input ("match +1", "a gap
// extension of -1", "gap opening -5" read for a capability without them):
// each is a value of its own, which this reading leaves unread.
//
//   named_as_another   whether the content word right before the number (past
//                      "=" or ":", at most three words back) names no input of
//                      this capability and an input of another one: its
//                      symbol, or a word of its meaning this capability does
//                      not know
//   lone_value_named_as_another
//                      whether a number that heads no list comes right after
//                      (past "=" or ":") a word of an input that a sibling
//                      (a capability taking two or more of this one's
//                      inputs) takes and this capability lacks
#pragma once

#include <cstddef>

#include "ask/input_reader_state.h"

namespace qo::input_reader {

bool named_as_another(const State& s, std::size_t position);
bool lone_value_named_as_another(const State& s, std::size_t position);

}  // namespace qo::input_reader
