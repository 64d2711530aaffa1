// Small argument helpers the genetics procedures share: the integer-kind
// test, message joining, the runner's number checks applied to one value,
// and the count checks of the genotype-count procedures.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "qo/py/value.h"

namespace orvane::genetics {

using qo::PyResult;
using qo::PyValue;

inline PyValue int_value(int64_t v) { return PyValue::from_i64(v); }
inline PyValue float_value(double v) { return PyValue::from_f64(v); }

// A Bool, Int or BigInt: the values these procedures treat as integers.
bool is_integer(const PyValue& v);

// The pieces concatenated in order.
std::string joined(std::initializer_list<std::string_view> parts);

// The runner's checks on a single value under the given input name.
PyResult check_finite_one(std::string_view name, const PyValue& value);
PyResult check_positive_one(std::string_view name, const PyValue& value);
PyResult check_fraction_one(std::string_view name, const PyValue& value, bool open_low, bool open_high);

// None when value is an integer with lo <= value <= hi (compared left to
// right, stopping at the first false part); else the Value error message.
PyResult require_integer_between(const PyValue& value, int64_t lo, int64_t hi, std::string_view message);

// None when count is an integer of at least 0; else the Value error message.
PyResult require_count(const PyValue& count, std::string_view message);

// The exact Fraction n/d of two integer values.
PyResult fraction_of(const PyValue& n, const PyValue& d);

// A hidden option must hold the one value the runner passes; anything else
// is an internal failure, not a refusal.
PyResult require_option(const PyValue& option, bool expected, std::string_view name);

}  // namespace orvane::genetics
