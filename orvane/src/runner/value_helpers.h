// Small helpers the procedures share for building texts and argument lists.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// The texts joined in order with the separator.
std::string join_strings(std::span<const std::string_view> parts, std::string_view separator = "");

// Appends every item of an iterable value to values, in order.
qo::Status extend_values(std::vector<PyValue>& values, const PyValue& iterable);

}  // namespace orvane
