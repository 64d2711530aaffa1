// The Vulkan window picture. Swapchain images cannot be read back, so the
// frame is drawn again with ImGui's pipeline into an offscreen image of the
// swapchain's format (a render pass of the same format is compatible with
// that pipeline), copied into a host-visible buffer and converted to RGBA.
#define GLFW_INCLUDE_VULKAN
#include <GLFW/glfw3.h>
#include <imgui_impl_vulkan.h>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "platform/vulkan_basics.h"
#include "renderer/vulkan_capture_target.h"

namespace qorvel {

namespace {

// Destroys what was made, in reverse order, whatever path leaves.
class Cleanup {
public:
    // Steps run last added first, so the framebuffer goes before its view and the view before its
    // image. This happens on success too, when the picture already holds its own copy of the
    // pixels.
    ~Cleanup() {
        for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) (*it)();
    }
    // Add a step right after its object was made successfully; an earlier step would hold a handle
    // that is not valid yet.
    void add(std::function<void()> step) { steps_.push_back(std::move(step)); }

private:
    std::vector<std::function<void()>> steps_;
};

// Tells whether a pixel's bytes lie in memory as blue, green, red, alpha. The copy to the buffer
// keeps the image's byte order, so such pixels need red and blue swapped.
bool blue_first(VkFormat format) {
    return format == VK_FORMAT_B8G8R8A8_UNORM || format == VK_FORMAT_B8G8R8A8_SRGB;
}

}  // namespace

// Records one command buffer that draws the ImGui data into a private image and copies that image
// into a buffer, submits it, waits on a fence and then reads the buffer. ImGui's Vulkan back end
// must already be set up on this device. No other thread may use the device's queues meanwhile,
// because waiting for the device and submitting both need outside synchronization. Each checked
// failure returns a text, and the Cleanup object releases what was made up to then.
std::expected<WindowPicture, std::string> capture_vulkan_frame(const VulkanCaptureTarget& target, ImDrawData* data,
                                                               ImVec4 clear) {
    const VkDevice device = target.device;
    const std::uint32_t width = target.width, height = target.height;
    // Vulkan does not allow images or framebuffers of zero extent, so this has to come before any
    // object is made.
    if (width == 0 || height == 0) return std::unexpected(std::string("the window has no pixels"));
    // The accepted formats all have four 8-bit channels. The buffer size, the copy and the swap
    // loop below count on 4 bytes per pixel, so a format of another size cannot simply be added
    // here.
    if (target.format != VK_FORMAT_B8G8R8A8_UNORM && target.format != VK_FORMAT_R8G8B8A8_UNORM &&
        target.format != VK_FORMAT_B8G8R8A8_SRGB && target.format != VK_FORMAT_R8G8B8A8_SRGB) {
        return std::unexpected(std::string("the window's pixel format cannot be read back"));
    }
    // The frames in flight finish first: the draw below reuses ImGui's buffers.
    if (VkResult r = vkDeviceWaitIdle(device); r != VK_SUCCESS) return std::unexpected(vulkan_failure("waiting for the device", r));
    // Every return from here on runs the steps added so far.
    Cleanup cleanup;

    VkImageCreateInfo image_info{};
    image_info.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    image_info.imageType = VK_IMAGE_TYPE_2D;
    image_info.format = target.format;
    image_info.extent = {width, height, 1};
    image_info.mipLevels = 1;
    image_info.arrayLayers = 1;
    image_info.samples = VK_SAMPLE_COUNT_1_BIT;
    // Optimal tiling has a layout the driver chooses, so the host could not read rows from it
    // directly; the copy into a buffer puts the pixels in plain row order.
    image_info.tiling = VK_IMAGE_TILING_OPTIMAL;
    // Drawn into first and then used as the source of the copy, so both usages must be declared up
    // front.
    image_info.usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    image_info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    VkImage image = VK_NULL_HANDLE;
    if (VkResult r = vkCreateImage(device, &image_info, nullptr, &image); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("making the picture image", r));
    }
    // The handles are captured by value, so the step does not depend on the local variables
    // declared later or on their lifetime.
    cleanup.add([=] { vkDestroyImage(device, image, nullptr); });
    VkMemoryRequirements image_needs{};
    vkGetImageMemoryRequirements(device, image, &image_needs);
    // No memory properties are asked for, since the host never maps the image.
    const auto image_type = vulkan_memory_type(target.physical, image_needs.memoryTypeBits, 0);
    if (!image_type) return std::unexpected(std::string("no memory for the picture image"));
    // The size comes from the driver's requirements, which may exceed width * height * 4 because
    // of padding and alignment.
    VkMemoryAllocateInfo allocate{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO, nullptr, image_needs.size, *image_type};
    VkDeviceMemory image_memory = VK_NULL_HANDLE;
    if (VkResult r = vkAllocateMemory(device, &allocate, nullptr, &image_memory); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("allocating the picture image", r));
    }
    // Added after the image's step, so the memory is freed before the image is destroyed. Vulkan
    // permits this as long as the image is not used in between.
    cleanup.add([=] { vkFreeMemory(device, image_memory, nullptr); });
    vkBindImageMemory(device, image, image_memory, 0);

    VkImageViewCreateInfo view_info{};
    view_info.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    view_info.image = image;
    view_info.viewType = VK_IMAGE_VIEW_TYPE_2D;
    // The view must have the image's own format, because the image was not created as mutable.
    view_info.format = target.format;
    view_info.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    VkImageView view = VK_NULL_HANDLE;
    if (VkResult r = vkCreateImageView(device, &view_info, nullptr, &view); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("making the picture view", r));
    }
    cleanup.add([=] { vkDestroyImageView(device, view, nullptr); });

    VkAttachmentDescription attachment{};
    attachment.format = target.format;
    attachment.samples = VK_SAMPLE_COUNT_1_BIT;
    attachment.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    // Undefined lets the driver drop the old contents, which costs nothing because the load
    // operation clears the whole image.
    attachment.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    // The pass leaves the image in the attachment layout, and the barrier after it starts from
    // exactly this layout. Change the two together.
    attachment.finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    VkAttachmentReference colour{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &colour;
    // The back end's pipeline was made for the window's render pass: this one
    // must be compatible with it, so its one dependency is the same. The
    // copy waits on a barrier after the pass instead.
    VkSubpassDependency before{};
    before.srcSubpass = VK_SUBPASS_EXTERNAL;
    before.dstSubpass = 0;
    before.srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    before.dstStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    before.srcAccessMask = 0;
    before.dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    VkRenderPassCreateInfo pass_info{};
    pass_info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    pass_info.attachmentCount = 1;
    pass_info.pAttachments = &attachment;
    pass_info.subpassCount = 1;
    pass_info.pSubpasses = &subpass;
    pass_info.dependencyCount = 1;
    pass_info.pDependencies = &before;
    VkRenderPass pass = VK_NULL_HANDLE;
    if (VkResult r = vkCreateRenderPass(device, &pass_info, nullptr, &pass); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("making the picture render pass", r));
    }
    cleanup.add([=] { vkDestroyRenderPass(device, pass, nullptr); });

    VkFramebufferCreateInfo frame_info{};
    frame_info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
    frame_info.renderPass = pass;
    frame_info.attachmentCount = 1;
    frame_info.pAttachments = &view;
    frame_info.width = width;
    frame_info.height = height;
    frame_info.layers = 1;
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    if (VkResult r = vkCreateFramebuffer(device, &frame_info, nullptr, &framebuffer); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("making the picture framebuffer", r));
    }
    cleanup.add([=] { vkDestroyFramebuffer(device, framebuffer, nullptr); });

    // Widened to 64 bits before multiplying, so large sizes do not wrap. A 1920 x 1080 window
    // gives 8,294,400 bytes.
    const VkDeviceSize bytes = VkDeviceSize{width} * height * 4;
    VkBufferCreateInfo buffer_info{};
    buffer_info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    buffer_info.size = bytes;
    buffer_info.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    buffer_info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    VkBuffer buffer = VK_NULL_HANDLE;
    if (VkResult r = vkCreateBuffer(device, &buffer_info, nullptr, &buffer); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("making the picture buffer", r));
    }
    cleanup.add([=] { vkDestroyBuffer(device, buffer, nullptr); });
    VkMemoryRequirements buffer_needs{};
    vkGetBufferMemoryRequirements(device, buffer, &buffer_needs);
    // Host-visible memory can be mapped, and coherent memory needs no
    // vkInvalidateMappedMemoryRanges before it is read.
    const auto buffer_type = vulkan_memory_type(target.physical, buffer_needs.memoryTypeBits,
                                         VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    if (!buffer_type) return std::unexpected(std::string("no host memory for the picture"));
    VkMemoryAllocateInfo buffer_allocate{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO, nullptr, buffer_needs.size, *buffer_type};
    VkDeviceMemory buffer_memory = VK_NULL_HANDLE;
    if (VkResult r = vkAllocateMemory(device, &buffer_allocate, nullptr, &buffer_memory); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("allocating the picture buffer", r));
    }
    cleanup.add([=] { vkFreeMemory(device, buffer_memory, nullptr); });
    vkBindBufferMemory(device, buffer, buffer_memory, 0);

    VkCommandPoolCreateInfo pool_info{};
    pool_info.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    pool_info.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    pool_info.queueFamilyIndex = target.queue_family;
    VkCommandPool pool = VK_NULL_HANDLE;
    if (VkResult r = vkCreateCommandPool(device, &pool_info, nullptr, &pool); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("making the picture command pool", r));
    }
    // Destroying the pool also frees the command buffer allocated from it, which is why that one
    // has no step of its own.
    cleanup.add([=] { vkDestroyCommandPool(device, pool, nullptr); });
    VkCommandBufferAllocateInfo command_info{};
    command_info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    command_info.commandPool = pool;
    command_info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    command_info.commandBufferCount = 1;
    VkCommandBuffer commands = VK_NULL_HANDLE;
    if (VkResult r = vkAllocateCommandBuffers(device, &command_info, &commands); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("making the picture commands", r));
    }

    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    // The commands are recorded for a single submission, and the pool is destroyed when the
    // function returns.
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(commands, &begin);
    VkClearValue clear_value{};
    // The float members are the right ones for clearing, since the accepted formats are all UNORM
    // or SRGB.
    clear_value.color.float32[0] = clear.x;
    clear_value.color.float32[1] = clear.y;
    clear_value.color.float32[2] = clear.z;
    clear_value.color.float32[3] = clear.w;
    VkRenderPassBeginInfo pass_begin{};
    pass_begin.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    pass_begin.renderPass = pass;
    pass_begin.framebuffer = framebuffer;
    pass_begin.renderArea.extent = {width, height};
    pass_begin.clearValueCount = 1;
    pass_begin.pClearValues = &clear_value;
    vkCmdBeginRenderPass(commands, &pass_begin, VK_SUBPASS_CONTENTS_INLINE);
    if (target.drawing_into) target.drawing_into(commands);
    ImGui_ImplVulkan_RenderDrawData(data, commands);
    // The handle is withdrawn as soon as the draw is recorded, so that no later callback binds
    // into a command buffer that is about to be destroyed.
    if (target.drawing_into) target.drawing_into(VK_NULL_HANDLE);
    vkCmdEndRenderPass(commands);
    // Makes the copy wait until the colour writes are finished and moves the image to the layout
    // the copy reads from. Without it the copy could read unfinished pixels.
    VkImageMemoryBarrier to_copy{};
    to_copy.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    to_copy.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    to_copy.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
    to_copy.oldLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    to_copy.newLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    // Both family fields are ignored because the image stays on one queue family and no ownership
    // is handed over.
    to_copy.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    to_copy.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    to_copy.image = image;
    to_copy.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0,
                         nullptr, 0, nullptr, 1, &to_copy);
    // The row length and image height stay 0, which means tightly packed: row y starts at byte y *
    // width * 4, and the whole picture fills exactly the buffer's size.
    VkBufferImageCopy region{};
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {width, height, 1};
    vkCmdCopyImageToBuffer(commands, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, buffer, 1, &region);
    // A signalled fence tells that the copy is done but does not by itself make its writes visible
    // to the host; this barrier does that for the read through the mapping.
    VkBufferMemoryBarrier to_host{};
    to_host.sType = VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER;
    to_host.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    to_host.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    to_host.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    to_host.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    to_host.buffer = buffer;
    to_host.size = VK_WHOLE_SIZE;
    vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 0, nullptr, 1, &to_host,
                         0, nullptr);
    if (VkResult r = vkEndCommandBuffer(commands); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("recording the picture", r));
    }

    // Created unsignalled, so the wait below blocks until the submitted commands have finished.
    VkFenceCreateInfo fence_info{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO, nullptr, 0};
    VkFence fence = VK_NULL_HANDLE;
    if (VkResult r = vkCreateFence(device, &fence_info, nullptr, &fence); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("making the picture fence", r));
    }
    cleanup.add([=] { vkDestroyFence(device, fence, nullptr); });
    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commands;
    if (VkResult r = vkQueueSubmit(target.queue, 1, &submit, fence); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("drawing the picture", r));
    }
    // Ten seconds. A longer run gives VK_TIMEOUT, which is not VK_SUCCESS and so is reported as a
    // failure instead of hanging the caller.
    constexpr std::uint64_t kWaitNanoseconds = 10'000'000'000;
    if (VkResult r = vkWaitForFences(device, 1, &fence, VK_TRUE, kWaitNanoseconds); r != VK_SUCCESS) {
        vkDeviceWaitIdle(device);  // nothing may still use what goes next
        return std::unexpected(vulkan_failure("waiting for the picture", r));
    }

    void* mapped = nullptr;
    // Mapped after the fence has signalled, since the buffer has no complete picture before that.
    if (VkResult r = vkMapMemory(device, buffer_memory, 0, bytes, 0, &mapped); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("reading the picture", r));
    }
    WindowPicture picture;
    picture.width = width;
    picture.height = height;
    // One element per pixel; the byte copy below relies on an element being 4 bytes wide.
    picture.colours.resize(std::size_t{width} * height);
    auto* out = reinterpret_cast<unsigned char*>(picture.colours.data());
    // The first row in the buffer is the top one, so the rows are copied as they are, unlike the
    // bottom-up rows that OpenGL reads.
    std::memcpy(out, mapped, static_cast<std::size_t>(bytes));
    vkUnmapMemory(device, buffer_memory);
    const bool swap = blue_first(target.format);
    for (std::size_t i = 0; i < static_cast<std::size_t>(bytes); i += 4) {
        // For a blue-first format the bytes 10, 20, 30 become 30, 20, 10; green is already in its
        // place. SRGB bytes stay encoded, as no colour conversion is done here.
        if (swap) std::swap(out[i], out[i + 2]);
        // Blending leaves its own alpha values in the image, so alpha is set to opaque to keep the
        // picture from looking see-through.
        out[i + 3] = 0xFF;
    }
    return picture;
}

}  // namespace qorvel
