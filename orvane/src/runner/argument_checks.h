// The procedures' shared argument checks. Each returns a Value error whose
// message is the input's name followed by a fixed lower-case text (no full
// stop); the first failing check is the procedure's refusal. A passing check
// returns the cleaned value or None.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "qo/py/value.h"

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
PyResult check_counts(const PyValue& counts, std::string_view name);

// int(value) when value is a finite whole number of at least minimum.
PyResult check_whole_number(const PyValue& name, const PyValue& value, const PyValue& minimum);
PyResult check_whole_number(std::string_view name, const PyValue& value, int64_t minimum);

// values is a Tuple of one or more numbers checked in order (any other
// value is checked as the one number); the list form builds that Tuple:
//   check_positive("mu_max, Ks, Y, D and S0", {mu_max, Ks, Y, D, S0})
PyResult check_finite(const PyValue& name, const PyValue& values);
PyResult check_finite(std::string_view name, const PyValue& values);
PyResult check_finite(std::string_view name, std::initializer_list<PyValue> values);
PyResult check_positive(const PyValue& name, const PyValue& values);
PyResult check_positive(std::string_view name, const PyValue& values);
PyResult check_positive(std::string_view name, std::initializer_list<PyValue> values);

// open_low: 0 excluded; open_high: 1 excluded.
PyResult check_fraction(const PyValue& name, const PyValue& value, bool open_low, bool open_high);
PyResult check_fraction(std::string_view name, const PyValue& value, bool open_low, bool open_high);

}  // namespace orvane
