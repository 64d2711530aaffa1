// Two small pieces every Vulkan path of the program uses: the text of a
// failed call and the memory type to put a resource in.
#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>
#include <optional>
#include <string>

namespace qorvel {

// "<what> failed (VkResult <n>)".
std::string vulkan_failure(const char* what, VkResult result);

// The first memory type among `bits` with every property `wanted` has.
std::optional<std::uint32_t> vulkan_memory_type(VkPhysicalDevice physical, std::uint32_t bits,
                                                VkMemoryPropertyFlags wanted);

}  // namespace qorvel
