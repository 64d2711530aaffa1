// The Vulkan handles and swapchain format a window picture is drawn with.
#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>
#include <expected>
#include <functional>
#include <string>

#include <imgui.h>

#include "window/window_picture.h"

namespace qorvel {

struct VulkanCaptureTarget {
    VkPhysicalDevice physical = VK_NULL_HANDLE;
    VkDevice device = VK_NULL_HANDLE;
    VkQueue queue = VK_NULL_HANDLE;
    std::uint32_t queue_family = 0;
    VkFormat format = VK_FORMAT_UNDEFINED;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Told which command buffer the frame is drawn into (draw callbacks bind
    // their pictures there), then null again.
    std::function<void(VkCommandBuffer)> drawing_into;
};

std::expected<WindowPicture, std::string> capture_vulkan_frame(const VulkanCaptureTarget& target, ImDrawData* data,
                                                               ImVec4 clear);

}  // namespace qorvel
