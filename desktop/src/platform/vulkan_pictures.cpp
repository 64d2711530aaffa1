// Pictures under Vulkan: a descriptor set per texture, bound by a draw callback.
#include "platform/vulkan_pictures.h"

#include <imgui.h>
#include <imgui_impl_vulkan.h>

#include <cstring>
#include <optional>

#include "platform/vulkan_backend_record.h"
#include "platform/vulkan_basics.h"

namespace qorvel {

namespace {

// The command buffer being recorded on this (the window) thread.
thread_local VkCommandBuffer recording = VK_NULL_HANDLE;

}  // namespace

// Uploads RGBA pixels as sampled Vulkan images and has ImGui draw them through callbacks that swap
// in a descriptor set for each picture. VulkanPictures::bind_to_backend must succeed before
// upload, which makes the objects and hands back a texture handle. Two callbacks placed around the
// image in the draw list bind the picture's set and then restore the renderer's state. While a
// handle lives it owns the picture and live_ merely points at it; when the handle goes, drop moves
// ownership to dropped_, where frame counting decides the release.
struct VulkanPicture {
    // Set by upload and cleared by shutdown, so a handle that outlives the Vulkan objects no
    // longer reaches back into VulkanPictures.
    VulkanPictures* owner = nullptr;
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
    VkSampler sampler = VK_NULL_HANDLE;
    VkDescriptorSet set = VK_NULL_HANDLE;
    // The value of frame_ when the last handle went; free_dropped measures the wait from it.
    std::uint64_t dropped_at = 0;
    std::uint32_t width = 0, height = 0;

    // The struct has no destructor that frees Vulkan objects, so this must run before it is
    // deleted. Users go before what they use: the set before its sampler and view, the view before
    // the image, the image before its memory. Null handles are skipped, which lets upload call
    // this on a half-built picture, and clearing them makes a second call do nothing.
    void destroy(VkDevice device, VkDescriptorPool pool) {
        if (set != VK_NULL_HANDLE) vkFreeDescriptorSets(device, pool, 1, &set);
        if (sampler != VK_NULL_HANDLE) vkDestroySampler(device, sampler, nullptr);
        if (view != VK_NULL_HANDLE) vkDestroyImageView(device, view, nullptr);
        if (image != VK_NULL_HANDLE) vkDestroyImage(device, image, nullptr);
        if (memory != VK_NULL_HANDLE) vkFreeMemory(device, memory, nullptr);
        set = VK_NULL_HANDLE, sampler = VK_NULL_HANDLE, view = VK_NULL_HANDLE, image = VK_NULL_HANDLE;
        memory = VK_NULL_HANDLE;
    }

    // The draw-list callback: binds this picture's set in place of the fonts'.
    static void bind(const ImDrawList*, const ImDrawCmd* command) {
        const auto* picture = static_cast<const VulkanPicture*>(command->UserCallbackData);
        // A picture whose set could not be allocated, or a draw with no command buffer recorded on
        // this thread, binds nothing.
        if (!picture || recording == VK_NULL_HANDLE || picture->set == VK_NULL_HANDLE) return;
        const VkPipelineLayout layout = picture->owner ? picture->owner->layout_ : VK_NULL_HANDLE;
        if (layout == VK_NULL_HANDLE) return;
        // Set 0 is replaced, using a pipeline layout that has to be compatible with the one of the
        // pipeline already bound.
        vkCmdBindDescriptorSets(recording, VK_PIPELINE_BIND_POINT_GRAPHICS, layout, 0, 1, &picture->set, 0, nullptr);
    }
};

namespace {

class VulkanTexture final : public Texture {
public:
    explicit VulkanTexture(std::unique_ptr<VulkanPicture> picture) : picture_(std::move(picture)) {}
    // With an owner, release gives the raw pointer to drop, which takes over ownership. After
    // shutdown the owner is null and the Vulkan objects are already destroyed, so picture_ simply
    // deletes the struct.
    ~VulkanTexture() override {
        if (picture_->owner) picture_->owner->drop(*picture_.release());
    }
    // The picture's address serves as the ID, unique among living pictures.
    ImTextureID id() const override { return static_cast<ImTextureID>(picture_.get()); }
    std::uint32_t width() const override { return picture_->width; }
    std::uint32_t height() const override { return picture_->height; }
    void add_to(ImDrawList& list, ImVec2 min, ImVec2 max) const override {
        // The draw list keeps only this raw pointer and the callback reads it later, when the list
        // is recorded. The picture must therefore outlive that recording, which the delay in drop
        // provides even if the handle goes earlier in the frame.
        list.AddCallback(&VulkanPicture::bind, picture_.get());
        list.AddImage(id(), min, max);
        list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
    }

private:
    std::unique_ptr<VulkanPicture> picture_;
};

// A host-visible buffer holding the pixels, freed by the caller.
struct Staging {
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
};

}  // namespace

std::expected<void, std::string> VulkanPictures::bind_to_backend() {
    const VkDevice device = device_.device;
    // The old layout goes first. If a later step fails, layout_ stays null, so upload returns null
    // and bind does nothing until another call succeeds.
    if (layout_ != VK_NULL_HANDLE) vkDestroyPipelineLayout(device, layout_, nullptr);
    layout_ = VK_NULL_HANDLE;
    const BackendRecordPrefix* record = backend_record(device, device_.pool);
    set_layout_ = record ? record->descriptor_set_layout : VK_NULL_HANDLE;
    if (set_layout_ == VK_NULL_HANDLE) {
        return std::unexpected(std::string("the back end's descriptor set layout could not be found"));
    }
    // The back end's: one set, and 4 floats of vertex push constants.
    VkPushConstantRange push{VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof(float) * 4};
    // Vulkan counts two layouts as compatible for a set only if their push constant ranges also
    // match, so the range above is needed although no picture pushes constants itself.
    VkPipelineLayoutCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
    info.setLayoutCount = 1;
    info.pSetLayouts = &set_layout_;
    info.pushConstantRangeCount = 1;
    info.pPushConstantRanges = &push;
    if (VkResult r = vkCreatePipelineLayout(device, &info, nullptr, &layout_); r != VK_SUCCESS) {
        layout_ = VK_NULL_HANDLE;
        return std::unexpected(vulkan_failure("creating the picture pipeline layout", r));
    }
    // The command pool does not depend on the back end's set layout, so it is made once and kept
    // when this runs again.
    if (commands_ == VK_NULL_HANDLE) {
        VkCommandPoolCreateInfo pool{};
        pool.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
        pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
        pool.queueFamilyIndex = device_.queue_family;
        if (VkResult r = vkCreateCommandPool(device, &pool, nullptr, &commands_); r != VK_SUCCESS) {
            commands_ = VK_NULL_HANDLE;
            return std::unexpected(vulkan_failure("creating the picture command pool", r));
        }
    }
    // Sets made with an older layout (the fonts were baked again) are made anew.
    for (VulkanPicture* picture : live_) {
        // Freed at once, without the delay dropped pictures get, so no submitted frame may still
        // be using these sets when this is called. Dropped pictures are not in live_ and keep
        // their old set until they are freed.
        if (picture->set != VK_NULL_HANDLE) vkFreeDescriptorSets(device, device_.pool, 1, &picture->set);
        picture->set = VK_NULL_HANDLE;
        (void)allocate_set(*picture);
    }
    return {};
}

// The picture's view and sampler must exist already, since they are written into the new set, and
// set_layout_ must come from bind_to_backend. On failure the set is left null, which bind and
// destroy both check for.
std::expected<void, std::string> VulkanPictures::allocate_set(VulkanPicture& picture) {
    VkDescriptorSetAllocateInfo allocate{};
    allocate.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    allocate.descriptorPool = device_.pool;
    allocate.descriptorSetCount = 1;
    allocate.pSetLayouts = &set_layout_;
    if (VkResult r = vkAllocateDescriptorSets(device_.device, &allocate, &picture.set); r != VK_SUCCESS) {
        picture.set = VK_NULL_HANDLE;
        return std::unexpected(vulkan_failure("allocating a picture descriptor set", r));
    }
    // The layout named here must be the one the image is in when drawn; the second barrier in
    // upload puts it there.
    VkDescriptorImageInfo image{picture.sampler, picture.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    // Zero initialisation leaves the destination at binding 0, array element 0.
    VkWriteDescriptorSet write{};
    write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    write.dstSet = picture.set;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    write.pImageInfo = &image;
    vkUpdateDescriptorSets(device_.device, 1, &write, 0, nullptr);
    return {};
}

// Works synchronously: it returns only after the copy has finished on the queue, so the caller may
// release its pixels at once. The picture joins live_ only when every step has succeeded; before
// that, fail is what undoes the work.
TextureHandle VulkanPictures::upload(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> rgba) {
    const VkDevice device = device_.device;
    // Widened before multiplying: 65536 x 65536 x 4 would wrap to 0 in 32 bits. A 100 x 50 picture
    // must come with exactly 20000 bytes.
    const VkDeviceSize bytes = VkDeviceSize{width} * height * 4;
    if (layout_ == VK_NULL_HANDLE || commands_ == VK_NULL_HANDLE || width == 0 || height == 0 ||
        rgba.size() != bytes) {
        return nullptr;
    }
    // Going past this limit is invalid use of vkCreateImage, not something it is bound to report,
    // so it is tested beforehand.
    VkPhysicalDeviceProperties properties;
    vkGetPhysicalDeviceProperties(device_.physical, &properties);
    if (width > properties.limits.maxImageDimension2D || height > properties.limits.maxImageDimension2D) return nullptr;
    // Done before allocating, so sets and memory of pictures whose wait is over can serve the new
    // one.
    free_dropped(false);

    auto picture = std::make_unique<VulkanPicture>();
    picture->owner = this;
    picture->width = width;
    picture->height = height;
    Staging staging;
    VkCommandBuffer commands = VK_NULL_HANDLE;
    // Releases what only the copy needs, on success and failure alike; the picture's own objects
    // are left to fail.
    const auto cleanup = [&] {
        if (commands != VK_NULL_HANDLE) vkFreeCommandBuffers(device, commands_, 1, &commands);
        if (staging.buffer != VK_NULL_HANDLE) vkDestroyBuffer(device, staging.buffer, nullptr);
        if (staging.memory != VK_NULL_HANDLE) vkFreeMemory(device, staging.memory, nullptr);
    };
    const auto fail = [&] {
        cleanup();
        picture->destroy(device, device_.pool);
        return TextureHandle{};
    };

    // The image, in device memory.
    VkImageCreateInfo image{};
    image.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    image.imageType = VK_IMAGE_TYPE_2D;
    image.format = VK_FORMAT_R8G8B8A8_UNORM;
    image.extent = {width, height, 1};
    image.mipLevels = 1;
    image.arrayLayers = 1;
    image.samples = VK_SAMPLE_COUNT_1_BIT;
    image.tiling = VK_IMAGE_TILING_OPTIMAL;
    // Transfer destination for the copy below, sampled for the drawing afterwards.
    image.usage = VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    image.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    image.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (vkCreateImage(device, &image, nullptr, &picture->image) != VK_SUCCESS) return fail();
    VkMemoryRequirements needs;
    vkGetImageMemoryRequirements(device, picture->image, &needs);
    const auto local = vulkan_memory_type(device_.physical, needs.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    if (!local) return fail();
    VkMemoryAllocateInfo allocate{};
    allocate.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    allocate.allocationSize = needs.size;
    allocate.memoryTypeIndex = *local;
    if (vkAllocateMemory(device, &allocate, nullptr, &picture->memory) != VK_SUCCESS) return fail();
    if (vkBindImageMemory(device, picture->image, picture->memory, 0) != VK_SUCCESS) return fail();

    VkImageViewCreateInfo view{};
    view.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    view.image = picture->image;
    view.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view.format = VK_FORMAT_R8G8B8A8_UNORM;
    view.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    if (vkCreateImageView(device, &view, nullptr, &picture->view) != VK_SUCCESS) return fail();

    VkSamplerCreateInfo sampler{};
    sampler.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    sampler.magFilter = VK_FILTER_LINEAR;
    sampler.minFilter = VK_FILTER_LINEAR;
    sampler.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
    // Clamping keeps linear filtering at one edge from blending in texels of the opposite edge.
    sampler.addressModeU = sampler.addressModeV = sampler.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    sampler.maxAnisotropy = 1.0f;
    sampler.minLod = -1000;
    sampler.maxLod = 1000;
    if (vkCreateSampler(device, &sampler, nullptr, &picture->sampler) != VK_SUCCESS) return fail();

    // The pixels through a host-visible buffer.
    VkBufferCreateInfo buffer{};
    buffer.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    buffer.size = bytes;
    buffer.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    buffer.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    if (vkCreateBuffer(device, &buffer, nullptr, &staging.buffer) != VK_SUCCESS) return fail();
    // Reuses needs, so the image's requirements must have been consumed by now.
    vkGetBufferMemoryRequirements(device, staging.buffer, &needs);
    // Coherent memory makes the memcpy visible to the device without an explicit flush.
    const auto host = vulkan_memory_type(device_.physical, needs.memoryTypeBits,
                                  VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    if (!host) return fail();
    allocate.allocationSize = needs.size;
    allocate.memoryTypeIndex = *host;
    if (vkAllocateMemory(device, &allocate, nullptr, &staging.memory) != VK_SUCCESS) return fail();
    if (vkBindBufferMemory(device, staging.buffer, staging.memory, 0) != VK_SUCCESS) return fail();
    void* mapped = nullptr;
    if (vkMapMemory(device, staging.memory, 0, bytes, 0, &mapped) != VK_SUCCESS) return fail();
    std::memcpy(mapped, rgba.data(), bytes);
    vkUnmapMemory(device, staging.memory);

    VkCommandBufferAllocateInfo command{};
    command.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    command.commandPool = commands_;
    command.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    command.commandBufferCount = 1;
    if (vkAllocateCommandBuffers(device, &command, &commands) != VK_SUCCESS) return fail();
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    if (vkBeginCommandBuffer(commands, &begin) != VK_SUCCESS) return fail();
    VkImageMemoryBarrier barrier{};
    barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    barrier.srcQueueFamilyIndex = barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = picture->image;
    barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    // Starting from undefined lets the old contents be discarded, which is fine because the copy
    // overwrites the whole image.
    barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    barrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_HOST_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 0, nullptr,
                         1, &barrier);
    // A buffer row length and image height of zero mean tightly packed rows, matching the input:
    // 100 pixels wide is 400 bytes a row.
    VkBufferImageCopy region{};
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {width, height, 1};
    vkCmdCopyBufferToImage(commands, staging.buffer, picture->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    // Makes the copy's writes visible to fragment shader reads and moves the image to the layout
    // its descriptor names.
    barrier.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    barrier.newLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
    vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, 0, 0, nullptr,
                         0, nullptr, 1, &barrier);
    if (vkEndCommandBuffer(commands) != VK_SUCCESS) return fail();
    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commands;
    if (vkQueueSubmit(device_.queue, 1, &submit, VK_NULL_HANDLE) != VK_SUCCESS) return fail();
    // There is no fence; waiting for the whole queue is what allows cleanup to free the command
    // buffer and staging buffer. It also waits for frames submitted earlier.
    if (vkQueueWaitIdle(device_.queue) != VK_SUCCESS) return fail();
    if (!allocate_set(*picture)) return fail();
    cleanup();

    // Must come before the move below, after which picture is null.
    live_.push_back(picture.get());
    return std::make_shared<VulkanTexture>(std::move(picture));
}

// The picture must have been released by its handle, since dropped_ becomes its owner here. It is
// stamped with the current frame because that frame's draw list may already hold a callback
// pointing at it.
void VulkanPictures::drop(VulkanPicture& picture) {
    std::erase(live_, &picture);
    picture.dropped_at = frame_;
    dropped_.emplace_back(&picture);
}

// Call once for each frame, on the thread that records it: recording is thread-local, and extra
// calls would shorten the wait of dropped pictures.
void VulkanPictures::begin_frame(VkCommandBuffer commands, std::uint32_t frames_in_flight) {
    recording = commands;
    in_flight_ = frames_in_flight;
    ++frame_;
    free_dropped(false);
}

void VulkanPictures::bind_into(VkCommandBuffer commands) { recording = commands; }

// A picture dropped at frame f may be drawn by frames up to f; those are done
// once as many frames as are in flight have begun after it.
void VulkanPictures::free_dropped(bool all) {
    std::erase_if(dropped_, [&](std::unique_ptr<VulkanPicture>& picture) {
        // With two frames in flight, a picture dropped at frame 10 is kept while frame_ is 11 or
        // 12 and freed when it reaches 13.
        if (!all && frame_ < picture->dropped_at + in_flight_ + 1) return false;
        picture->destroy(device_.device, device_.pool);
        return true;
    });
}

VulkanPictures::VulkanPictures(VulkanDevice device) : device_(device) {}

VulkanPictures::~VulkanPictures() { shutdown(); }

// The null device marks a finished shutdown, so the destructor can call this again after an
// explicit call.
void VulkanPictures::shutdown() {
    if (device_.device == VK_NULL_HANDLE) return;
    free_dropped(true);
    // The structs still belong to their handles, so only the Vulkan objects go here. Clearing the
    // owner stops a later handle destructor from calling drop on an object that may be gone.
    for (VulkanPicture* picture : live_) {
        picture->destroy(device_.device, device_.pool);
        picture->owner = nullptr;
    }
    live_.clear();
    // The device, queue and descriptor pool were passed in and are not destroyed here.
    if (layout_ != VK_NULL_HANDLE) vkDestroyPipelineLayout(device_.device, layout_, nullptr);
    if (commands_ != VK_NULL_HANDLE) vkDestroyCommandPool(device_.device, commands_, nullptr);
    layout_ = VK_NULL_HANDLE;
    commands_ = VK_NULL_HANDLE;
    recording = VK_NULL_HANDLE;
    device_.device = VK_NULL_HANDLE;
}

}  // namespace qorvel
