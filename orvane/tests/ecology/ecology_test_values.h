// Building procedure arguments as the runner makes them, and one text for a
// procedure's outcome: the repr of its result, or its refusal.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "procedure_outcome.h"
#include "qo/py/repr.h"
#include "qo/py/value.h"

namespace ecology_test {

using orvane_test::procedure_outcome;

using qo::PyResult;
using qo::PyValue;

inline PyValue floats(std::initializer_list<double> xs) {
    std::vector<PyValue> items;
    for (double x : xs) items.push_back(PyValue::from_f64(x));
    return PyValue::new_list(std::move(items));
}

inline PyValue floats(const std::vector<double>& xs) {
    std::vector<PyValue> items;
    for (double x : xs) items.push_back(PyValue::from_f64(x));
    return PyValue::new_list(std::move(items));
}

inline PyValue text(const char* s) { return PyValue::new_str(s); }
inline PyValue integer(int64_t n) { return PyValue::from_i64(n); }
inline PyValue number(double x) { return PyValue::from_f64(x); }
inline PyValue no() { return PyValue::from_bool(false); }

using orvane_test::Case;
using orvane_test::expect_cases;

}  // namespace ecology_test
