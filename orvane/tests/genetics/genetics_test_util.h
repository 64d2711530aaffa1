// Shared helpers of the genetics tests: building argument values and
// writing a procedure's outcome as one comparable text.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "procedure_outcome.h"
#include "qo/py/repr.h"
#include "qo/py/value.h"

namespace genetics_test {

using orvane_test::procedure_outcome;

using qo::PyResult;
using qo::PyValue;

inline PyValue S(std::string_view text) { return PyValue::new_str(text); }
inline PyValue I(int64_t v) { return PyValue::from_i64(v); }
inline PyValue F(double v) { return PyValue::from_f64(v); }
inline PyValue B(bool v) { return PyValue::from_bool(v); }

inline PyValue floats(std::initializer_list<double> xs) {
    std::vector<PyValue> items;
    for (double x : xs) items.push_back(F(x));
    return PyValue::new_list(std::move(items));
}

// "P-S, Q-S" -> [("P", "S"), ("Q", "S")]; a pair written "P-S=1" carries the
// weight 1.0 as a third item, as the runner makes a weighted edge.
inline PyValue edges(std::string_view text) {
    std::vector<PyValue> pairs;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(',', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view item = text.substr(pos, end - pos);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        const size_t dash = item.find('-');
        const size_t eq = item.find('=');
        std::vector<PyValue> parts{S(item.substr(0, dash)),
                                   S(item.substr(dash + 1, (eq == std::string_view::npos ? item.size() : eq) - dash - 1))};
        if (eq != std::string_view::npos) parts.push_back(F(std::stod(std::string(item.substr(eq + 1)))));
        pairs.push_back(PyValue::new_tuple(std::move(parts)));
        pos = end + 1;
    }
    return PyValue::new_list(std::move(pairs));
}

struct Case {
    const char* label;
    std::function<PyResult()> call;
    std::string expected;
};

}  // namespace genetics_test
