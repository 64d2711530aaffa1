// The rate check both Leslie procedures run first: one fecundity per age
// class (at least two classes), one survival fewer, every rate finite, the
// fecundities >= 0, the survivals in (0, 1], and some class reproducing.
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// None, or the Value error of the first check that fails.
PyResult check_leslie_rates(const PyValue& F, const PyValue& S);

}  // namespace orvane
