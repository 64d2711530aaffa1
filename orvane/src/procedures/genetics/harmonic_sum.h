// Harmonic sums as the diversity and coalescent procedures form them: the
// math.fsum of the double terms 1.0 / i (or 1.0 / (i * i)) for i = 1 .. last.
#pragma once

#include <cstdint>

#include "qo/py/value.h"

namespace orvane::genetics {

// The double nearest the exact sum of the double terms, exactly as
// math.fsum gives it; one work step per division (and per squaring).
qo::PyResult harmonic_fsum(int64_t last, bool squared);

}  // namespace orvane::genetics
