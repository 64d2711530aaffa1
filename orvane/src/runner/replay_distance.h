// How far a replayed value lies from the first run's: 0.0 when they agree, a
// relative difference for numbers, +inf when they cannot be the same result
// (another kind, other keys or key order, another length, another text).
// Nested dicts and sequences answer with their largest inner distance.
//
// The subtractions, divisions, comparisons and list concatenations are
// runtime operations and count work steps; their errors (the work limit, an
// integer too large for a double) are returned, never turned into distances.
#pragma once

#include "qo/py/value.h"

namespace orvane {

qo::PyResult replay_distance(const qo::PyValue& first, const qo::PyValue& replayed);

}  // namespace orvane
