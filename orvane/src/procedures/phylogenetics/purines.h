// The purine letters, a per-thread constant of the substitution distances.
#pragma once

#include "runner/module_constant.h"

namespace orvane {

// The Set of the one-letter Strs "A" and "G", in this order.
PyResult init_purines();
inline constexpr ModuleConstant purines{&init_purines};

}  // namespace orvane
