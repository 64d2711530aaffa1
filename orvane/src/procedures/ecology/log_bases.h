// The logarithm bases of the Shannon index: a per-thread Dict from the base's
// name ("e", "2", "10") to its value as a Float.
#pragma once

#include "runner/module_constant.h"

namespace orvane {

PyResult init_log_bases();
inline constexpr ModuleConstant log_bases{&init_log_bases};

}  // namespace orvane
