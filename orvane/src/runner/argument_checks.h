// The procedures' shared argument checks. Each returns a Value error whose
// message is the input's name followed by a fixed lower-case text (no full
// stop); the first failing check is the procedure's refusal. A passing check
// returns the cleaned value or None.
#pragma once

#include <string_view>

#include "py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// None when the condition is truthy, else a Value error with str(message).
PyResult require(const PyValue& condition, const PyValue& message);
PyResult require(bool condition, std::string_view message);

// The text upper-cased; kind is "DNA", "RNA", "NUC", "PROTEIN" or anything
// else for letters only.
PyResult check_sequence(const PyValue& seq, const PyValue& name, const PyValue& kind);
PyResult check_sequence(const PyValue& seq, std::string_view name, std::string_view kind);

// A new List of the positive counts as integers.
PyResult check_counts(const PyValue& counts, const PyValue& name);

// int(value) when value is a finite whole number of at least minimum.
PyResult check_whole_number(const PyValue& name, const PyValue& value, const PyValue& minimum);

// values is a Tuple of one or more numbers checked in order.
PyResult check_finite(const PyValue& name, const PyValue& values);
PyResult check_positive(const PyValue& name, const PyValue& values);

PyResult check_fraction(const PyValue& name, const PyValue& value, bool open_low, bool open_high);

}  // namespace orvane
