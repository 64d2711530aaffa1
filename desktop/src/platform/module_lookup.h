// The module text of a crash address: "<file path> (offset 0x<hex>)" with the
// offset from the module's load address, or "unknown module". Read from
// /proc/self/maps with plain system calls, so a signal handler may call it.
#pragma once

#include <cstdint>
#include <string_view>

#include "log/fixed_text.h"

namespace qorvel {

using ModuleText = FixedText<2048>;

void put_module_text(ModuleText& out, std::uint64_t address);

// The same over a maps text (the tests' entry).
void put_module_text_from_maps(ModuleText& out, std::uint64_t address, std::string_view maps);

}  // namespace qorvel
