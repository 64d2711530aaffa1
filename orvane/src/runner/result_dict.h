// Building a procedure's result dict: make_result rounds every number to 12
// significant digits (integers, texts and truth values stay as they are).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// A new Dict of the same keys in order, each value through normalize_number.
PyResult make_result(const PyValue& values);

// 0.0 for any zero, non-finite numbers unchanged, float(format(x, ".12g"))
// otherwise; containers are normalised item by item into new values.
PyResult normalize_number(const PyValue& x);

// The Ints of range(start, stop, step).
std::vector<PyValue> range_values(int64_t start, int64_t stop, int64_t step);

inline void push_value(std::vector<PyValue>& values, PyValue v) { values.push_back(std::move(v)); }
inline void push_entry(std::vector<std::pair<PyValue, PyValue>>& entries, PyValue key, PyValue value) {
    entries.emplace_back(std::move(key), std::move(value));
}

}  // namespace orvane
