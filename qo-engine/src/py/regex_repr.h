// The repr of Pattern and Match values, kept apart from repr.cpp so that the
// regular-expression module can supply it.
#pragma once

#include <string>

#include "qo/py/value.h"

namespace qo {

std::string pattern_repr(const PyValue& pattern);
std::string match_repr(const PyValue& match);

}  // namespace qo
