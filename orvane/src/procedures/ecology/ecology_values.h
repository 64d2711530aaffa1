// Small helpers shared by the ecology procedures: result dicts, the runtime's
// notion of an integer value, and the tallies of a checked counts list.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "qo/py/value.h"

namespace orvane::ecology {

using qo::PyResult;
using qo::PyValue;

// A new Dict of the pairs in order; keys become Strs.
PyValue dict_of(std::initializer_list<std::pair<std::string_view, PyValue>> entries);

// Int, BigInt or Bool: an integer in the runtime's sense (never a Float,
// even a whole one).
bool is_integer_value(const PyValue& v);

// The items of a List (the counts check returns one).
const qo::ValueVec& list_items(const PyValue& list);

// How many items equal the Int k.
int64_t count_equal(const PyValue& list, int64_t k);

// sum(items) with the runtime's exact integer additions.
PyResult total_of(const PyValue& list);

// float(Fraction(num, den)): the double nearest the exact quotient.
PyResult fraction_float(const PyValue& num, const PyValue& den);

}  // namespace orvane::ecology
