// Wright's inbreeding coefficient of one individual of a pedigree, exact.
#pragma once

#include <cstdint>

#include "procedures/genetics/pedigree.h"
#include "qo/py/value.h"

namespace orvane::genetics {

// F of the individual as a Fraction (a power of two in the denominator):
// the coancestry of its two parents, 0 for a founder. Founders are taken as
// unrelated and not inbred.
qo::PyResult inbreeding_coefficient(const Pedigree& pedigree, int32_t individual);

}  // namespace orvane::genetics
