// The procedure bridge: a native procedure's inputs become values
// (input_to_value) and its result value becomes JSON (to_json).
#pragma once

#include <span>

#include "qo/core/coerced_input.h"
#include "qo/json/json_value.h"
#include "qo/py/value.h"

namespace qo {

// A new value for the input; nothing is shared with it. Edges become a List
// of (a, b) or (a, b, weight) Tuples; a Matrix a List of row Lists.
PyValue input_to_value(const CoercedInput& input);

// A new List of Floats, in order.
PyValue floats_to_list(std::span<const double> numbers);

// The JSON form of a value; never fails. What has no exact JSON form (NaN,
// an infinity, a BigInt beyond 4300 digits, a Function) is null, and so is
// a container met again inside itself. Dict keys become member names by
// str(); a later key with the same name replaces the earlier one's value in
// place.
json::Value to_json(const PyValue& value);

}  // namespace qo
