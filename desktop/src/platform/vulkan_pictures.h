// Pictures under Vulkan. ImGui 1.86's Vulkan back end binds its font
// descriptor set for every draw command and ignores ImTextureID, so each
// picture gets its own path: an image, view, sampler and a descriptor set of
// the back end's set layout, bound by a draw-list callback through a
// pipeline layout made like the back end's, then ImDrawCallback_ResetRenderState
// puts the back end's state back. A dropped picture is freed only after the
// frames in flight that may still draw it.
#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "window/texture.h"

namespace qorvel {

struct VulkanDevice {
    VkPhysicalDevice physical = VK_NULL_HANDLE;
    VkDevice device = VK_NULL_HANDLE;
    VkQueue queue = VK_NULL_HANDLE;
    std::uint32_t queue_family = 0;
    VkDescriptorPool pool = VK_NULL_HANDLE;
};

struct VulkanPicture;

class VulkanPictures {
public:
    explicit VulkanPictures(VulkanDevice device);
    ~VulkanPictures();
    VulkanPictures(const VulkanPictures&) = delete;
    VulkanPictures& operator=(const VulkanPictures&) = delete;

    // After the back end made (or remade) its device objects: the pipeline
    // layout and every live picture's descriptor set follow its set layout.
    std::expected<void, std::string> bind_to_backend();

    // Null when the picture cannot be made.
    TextureHandle upload(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> rgba);

    // Around recording a frame: the command buffer the callbacks bind into,
    // and the frame count that decides when dropped pictures are freed.
    void begin_frame(VkCommandBuffer commands, std::uint32_t frames_in_flight);
    // The command buffer the callbacks bind into, for a draw outside the
    // frame (a picture of the window); the frame count stays.
    static void bind_into(VkCommandBuffer commands);

    // Frees everything (the device must be idle).
    void shutdown();

    // A picture whose last handle went: freed once no frame in flight can
    // still draw it.
    void drop(VulkanPicture& picture);

private:
    friend struct VulkanPicture;
    void free_dropped(bool all);
    std::expected<void, std::string> allocate_set(VulkanPicture& picture);

    VulkanDevice device_;
    VkPipelineLayout layout_ = VK_NULL_HANDLE;
    VkDescriptorSetLayout set_layout_ = VK_NULL_HANDLE;
    VkCommandPool commands_ = VK_NULL_HANDLE;
    std::vector<VulkanPicture*> live_;
    std::vector<std::unique_ptr<VulkanPicture>> dropped_;
    std::uint64_t frame_ = 0;
    std::uint32_t in_flight_ = 2;
};

}  // namespace qorvel
