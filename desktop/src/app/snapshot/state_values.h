// The value forms the screen-state snapshot shares: measures as
// single-precision JSON numbers (".0" on whole values, null when not
// finite), rounded measures, counts, and the hit object of a capability.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qo/json/json_value.h"
#include "search/reading.h"

namespace qorvel {

qo::json::Value measure_value(float value);
// Rounded half away from zero, in single precision.
qo::json::Value rounded_measure(float value);
qo::json::Value count_value(std::uint64_t value);

// {"index": position + 1, "name", "model", "topic", "open"}
qo::json::Value search_hit_json(const CapabilityHit& hit, std::size_t position);

}  // namespace qorvel
