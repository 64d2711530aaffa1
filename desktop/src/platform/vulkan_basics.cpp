// The failure text of a Vulkan call and the choice of a memory type.
#include "platform/vulkan_basics.h"

namespace qorvel {

std::string vulkan_failure(const char* what, VkResult result) {
    return std::string(what) + " failed (VkResult " + std::to_string(static_cast<int>(result)) + ")";
}

std::optional<std::uint32_t> vulkan_memory_type(VkPhysicalDevice physical, std::uint32_t bits,
                                                VkMemoryPropertyFlags wanted) {
    VkPhysicalDeviceMemoryProperties properties{};
    vkGetPhysicalDeviceMemoryProperties(physical, &properties);
    for (std::uint32_t i = 0; i < properties.memoryTypeCount; ++i) {
        if ((bits & (1u << i)) && (properties.memoryTypes[i].propertyFlags & wanted) == wanted) return i;
    }
    return std::nullopt;
}

}  // namespace qorvel
