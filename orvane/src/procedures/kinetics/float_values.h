// Moving Float Lists between PyValues and plain doubles for the fast inner
// loops of the fits.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qo/py/value.h"

namespace orvane {

using qo::PyValue;

// The items of a List of Floats as doubles; any other item is an internal
// failure (the callers pass Lists that check_rate_data or a model built).
qo::Result<std::vector<double>> float_items(const PyValue& list);

// len(set(values)) for finite Floats, by sorting instead of the runtime's
// pairwise scan (quadratic at 200 points); equal values count once.
int64_t distinct_count(std::span<const double> values);

// A new List of Floats.
PyValue float_list(std::span<const double> values);

}  // namespace orvane
