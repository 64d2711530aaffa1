// Integers as the window shows counts: decimal digits with a comma between
// groups of three, counted from the right ("65,536").
#pragma once

#include <cstdint>
#include <string>

namespace qorvel {

std::string group_thousands(std::uint64_t value);

}  // namespace qorvel
