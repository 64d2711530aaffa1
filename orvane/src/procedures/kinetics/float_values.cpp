// Moving Float Lists between PyValues and plain doubles.
#include "procedures/kinetics/float_values.h"

#include <algorithm>

#include "qo/py/iter.h"

namespace orvane {

// Whole numbers are refused, not converted, so callers must convert first. One wrong item fails
// the whole call.
qo::Result<std::vector<double>> float_items(const PyValue& list) {
    QO_TRY(const qo::ValueVec items, qo::collect_items(list));
    std::vector<double> out;
    out.reserve(items.size());
    for (const PyValue& item : items) {
        if (!item.is(qo::Kind::Float)) return qo::fail(qo::PyError::type("a list of floats is required"));
        out.push_back(item.as_float());
    }
    return out;
}

// Sorting puts equal values side by side for unique: 2, 1, 2, 4 gives 3, and an empty span gives
// 0. A NaN would break the ordering std::sort requires.
int64_t distinct_count(std::span<const double> values) {
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    return static_cast<int64_t>(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
}

// The inverse of float_items, with the order kept.
PyValue float_list(std::span<const double> values) {
    qo::ValueVec items;
    items.reserve(values.size());
    for (const double x : values) items.push_back(PyValue::from_f64(x));
    return PyValue::new_list(std::move(items));
}

}  // namespace orvane
