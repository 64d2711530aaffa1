// math.fsum over plain doubles, for the inner loops of the fits: the same
// exactly rounded sum, special values and errors as the runtime's math_fsum
// of a List of those Floats, without building the List.
#pragma once

#include <span>

#include "qo/py/errors.h"

namespace orvane {

// Overflow when finite items overflow; Value "-inf + inf in fsum" when
// infinities of both signs meet; a NaN item gives NaN.
qo::Result<double> exact_sum(std::span<const double> items);

}  // namespace orvane
