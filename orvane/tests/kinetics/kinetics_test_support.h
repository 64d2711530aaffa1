// Arguments as the runner makes them, and one text per outcome: the repr of
// a result, "refused: <message>" for a Value error, "error: <kind>" for any
// other failure.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "procedure_outcome.h"
#include "qo/py/repr.h"
#include "qo/py/value.h"
#include "qo/py/work_limit.h"

namespace kinetics_test {

using orvane_test::procedure_outcome;

using qo::PyResult;
using qo::PyValue;

inline PyValue floats(const std::vector<double>& xs) {
    std::vector<PyValue> items;
    for (double x : xs) items.push_back(PyValue::from_f64(x));
    return PyValue::new_list(std::move(items));
}

inline PyValue ints(const std::vector<int64_t>& xs) {
    std::vector<PyValue> items;
    for (int64_t x : xs) items.push_back(PyValue::from_i64(x));
    return PyValue::new_list(std::move(items));
}

inline PyValue num(double x) { return PyValue::from_f64(x); }
inline PyValue integer(int64_t n) { return PyValue::from_i64(n); }
inline PyValue no() { return PyValue::from_bool(false); }

using orvane_test::Case;
using orvane_test::expect_cases;

// The work steps one call counts.
template <class F>
uint64_t steps_of(F&& f) {
    const uint64_t before = qo::work_steps();
    f();
    return qo::work_steps() - before;
}

}  // namespace kinetics_test
