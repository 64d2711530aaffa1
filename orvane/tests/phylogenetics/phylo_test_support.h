// Small helpers of the phylogenetics tests: values as the runner makes them
// and one text for a procedure's answer.
#pragma once

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "procedure_outcome.h"
#include "qo/py/repr.h"
#include "qo/py/value.h"
#include "qo/py/work_limit.h"

namespace orvane::test {

using orvane_test::procedure_outcome;

inline qo::PyValue str(const std::string& s) { return qo::PyValue::new_str(s); }

// A matrix input: a List of Lists of Floats.
inline qo::PyValue matrix(std::initializer_list<std::initializer_list<double>> rows) {
    std::vector<qo::PyValue> out;
    for (const auto& row : rows) {
        std::vector<qo::PyValue> items;
        for (double x : row) items.push_back(qo::PyValue::from_f64(x));
        out.push_back(qo::PyValue::new_list(std::move(items)));
    }
    return qo::PyValue::new_list(std::move(out));
}

// Work steps a call takes.
template <class F>
uint64_t steps_of(F call) {
    const uint64_t before = qo::work_steps();
    call();
    return qo::work_steps() - before;
}

// Runs a call under a work limit `allowed` steps away, then lifts it.
template <class F>
qo::PyResult with_work_limit(uint64_t allowed, F call) {
    qo::set_work_limit(qo::work_steps() + allowed);
    qo::PyResult r = call();
    qo::set_work_limit(std::numeric_limits<uint64_t>::max());
    qo::set_work_limit_hit(false);
    return r;
}

}  // namespace orvane::test
