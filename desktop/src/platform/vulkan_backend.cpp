// Vulkan under Dear ImGui: instance, a device that can draw and present to
// the window's surface (an integrated or CPU device first: the low-power
// choice), and the swapchain helpers of ImGui's Vulkan back end. Under Xvfb
// Mesa's software driver serves.
//
// Flow: make_vulkan_backend -> instance (made while the window opened,
// platform/vulkan_instance_start.h) -> surface -> pick device ->
// device + queue -> descriptor pool -> swapchain (ImGui_ImplVulkanH) ->
// ImGui_ImplVulkan_Init; fonts on the first frame; per frame: acquire -> record -> submit ->
// present, rebuilding the swapchain when it is out of date.
//
// Pictures go their own path beside the back end's (platform/vulkan_pictures.h).
#define GLFW_INCLUDE_VULKAN
#include <GLFW/glfw3.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_vulkan.h>

#include <string>
#include <vector>

#include "log/app_log.h"
#include "platform/render_backend.h"
#include "platform/vulkan_backend_record.h"
#include "platform/vulkan_basics.h"
#include "platform/vulkan_instance_start.h"
#include "platform/vulkan_pictures.h"
#include "renderer/vulkan_capture_target.h"

namespace qorvel {

namespace {

// ImGui's back end reports its own Vulkan failures here; they are kept for
// the next check of the frame.
thread_local VkResult last_backend_result = VK_SUCCESS;
// Handed to the back end as CheckVkResultFn, since its calls return nothing to check. Only
// negative results are errors; positive ones such as VK_SUBOPTIMAL_KHR are status and are dropped.
// render() reads the value without clearing it, so one failure makes the later frames on this
// thread fail too, until make_vulkan_backend resets it.
void record_backend_result(VkResult result) {
    if (result < 0) last_backend_result = result;
}

// Owns every handle from the instance to the swapchain. Null handles and the started flags record
// how far init() came, so the destructor can undo a start that stopped at any step. The failure
// record is per thread, so rendering belongs on the thread where the back end's calls run.
class VulkanBackend final : public RenderBackend {
public:
    explicit VulkanBackend(GLFWwindow* window) : window_(window) {}
    ~VulkanBackend() override { shutdown(); }

    // Each step needs the one before: a device is judged by whether it can present to the surface,
    // and the swapchain needs the device. A failed step simply returns, and shutdown() releases
    // what was made so far.
    std::expected<void, std::string> init(VulkanInstanceStart& start) {
        auto instance = start.take();
        if (!instance) return std::unexpected(instance.error());
        instance_ = *instance;
        if (VkResult r = glfwCreateWindowSurface(instance_, window_, nullptr, &surface_); r != VK_SUCCESS) {
            return std::unexpected(vulkan_failure("creating the window surface", r));
        }
        if (auto r = pick_device(); !r) return r;
        if (auto r = create_device(); !r) return r;
        if (auto r = create_descriptor_pool(); !r) return r;
        if (auto r = create_swapchain(); !r) return r;
        // The true makes the back end install its own GLFW input callbacks, which call those
        // already set on the window.
        if (!ImGui_ImplGlfw_InitForVulkan(window_, true)) {
            return std::unexpected(std::string("the window's input could not be attached"));
        }
        input_attached_ = true;
        ImGui_ImplVulkan_InitInfo info{};
        info.Instance = instance_;
        info.PhysicalDevice = physical_;
        info.Device = device_;
        info.QueueFamily = queue_family_;
        info.Queue = queue_;
        info.PipelineCache = VK_NULL_HANDLE;
        info.DescriptorPool = pool_;
        info.Subpass = 0;
        info.MinImageCount = min_image_count_;
        // Known only once the swapchain exists, which is why create_swapchain() runs first. It may
        // be higher than the minimum asked for.
        info.ImageCount = window_data_.ImageCount;
        info.MSAASamples = VK_SAMPLE_COUNT_1_BIT;
        info.Allocator = nullptr;
        info.CheckVkResultFn = record_backend_result;
        // The back end builds its pipeline for this render pass, the same one draw() begins.
        if (!ImGui_ImplVulkan_Init(&info, window_data_.RenderPass)) {
            return std::unexpected(std::string("the Vulkan back end could not start"));
        }
        renderer_started_ = true;
        // Pictures share this object's device, queue and descriptor pool, so they have to be shut
        // down before those are destroyed.
        pictures_ = std::make_unique<VulkanPictures>(
            VulkanDevice{physical_, device_, queue_, queue_family_, pool_});
        // The font atlas may still be baking: the first frame uploads it.
        return {};
    }

    // Gives a null handle while there is no picture path, that is until init() has reached its
    // end.
    TextureHandle upload_texture(std::uint32_t width, std::uint32_t height,
                                 std::span<const std::uint8_t> rgba) override {
        return pictures_ ? pictures_->upload(width, height, rgba) : nullptr;
    }

    void new_frame() override { ImGui_ImplVulkan_NewFrame(); }

    bool captures_after_render() const override { return true; }

    // Takes the format and size from the current swapchain, so it refuses while a rebuild is
    // pending or before the fonts are on the device. The lambda captures nothing and lets pictures
    // bind to the capture's command buffer instead of the frame's.
    std::expected<WindowPicture, std::string> capture(ImDrawData* data, ImVec4 clear) override {
        if (!fonts_uploaded_ || rebuild_) return std::unexpected(std::string("the window has not been drawn yet"));
        return capture_vulkan_frame({physical_, device_, queue_, queue_family_, window_data_.SurfaceFormat.format,
                                     static_cast<std::uint32_t>(window_data_.Width),
                                     static_cast<std::uint32_t>(window_data_.Height),
                                     [](VkCommandBuffer commands) { VulkanPictures::bind_into(commands); }},
                                    data, clear);
    }

    std::expected<void, std::string> render(ImDrawData* data, ImVec4 clear) override {
        int width = 0, height = 0;
        glfwGetFramebufferSize(window_, &width, &height);
        // A swapchain cannot have a zero extent. A pending rebuild_ stays set and is served once
        // the window has a size again.
        if (width <= 0 || height <= 0) return {};  // minimised: nothing to draw
        // Also catches resizes the driver did not report: a framebuffer going from 800 to 1024
        // pixels wide rebuilds here even when neither acquire nor present complained.
        if (rebuild_ || width != window_data_.Width || height != window_data_.Height) {
            ImGui_ImplVulkan_SetMinImageCount(min_image_count_);
            ImGui_ImplVulkanH_CreateOrResizeWindow(instance_, physical_, device_, &window_data_, queue_family_, nullptr,
                                                   width, height, min_image_count_);
            // The frames are new and there may be fewer of them. upload_fonts() uses this index
            // before draw() acquires an image, so an old index of 2 would lie past the end of two
            // frames.
            window_data_.FrameIndex = 0;
            rebuild_ = false;
        }
        window_data_.ClearValue.color.float32[0] = clear.x;
        window_data_.ClearValue.color.float32[1] = clear.y;
        window_data_.ClearValue.color.float32[2] = clear.z;
        window_data_.ClearValue.color.float32[3] = clear.w;
        // Has to follow the rebuild, which replaces the frames' command buffers, and precede
        // draw(), which records commands that sample the font texture.
        if (!fonts_uploaded_) {
            if (auto r = upload_fonts(); !r) return r;
        }
        if (auto r = draw(data); !r) return r;
        // draw() returns only its own failures; those inside ImGui's calls show up here.
        if (last_backend_result < 0) return std::unexpected(vulkan_failure("drawing the frame", last_backend_result));
        return {};
    }

    // Borrows the current frame's command buffer for the copy and waits for the device to finish,
    // so draw() can record into the same buffer afterwards. Called again after the first upload,
    // it replaces the font texture.
    std::expected<void, std::string> upload_fonts() override {
        ImGui_ImplVulkanH_Frame& frame = window_data_.Frames[window_data_.FrameIndex];
        VkResult r = vkResetCommandPool(device_, frame.CommandPool, 0);
        VkCommandBufferBeginInfo begin{};
        begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        if (r == VK_SUCCESS) r = vkBeginCommandBuffer(frame.CommandBuffer, &begin);
        if (r != VK_SUCCESS) return std::unexpected(vulkan_failure("preparing the font upload", r));
        // Other frames may still use the old font texture.
        vkDeviceWaitIdle(device_);
        // The device objects are made again, the old font texture with them.
        if (fonts_uploaded_) remake_backend_device_objects(device_, pool_);
        // The first upload needs no remake, because ImGui_ImplVulkan_Init has just made the device
        // objects. From here on, another call does.
        fonts_uploaded_ = true;
        ImGui_ImplVulkan_CreateFontsTexture(frame.CommandBuffer);
        VkSubmitInfo submit{};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &frame.CommandBuffer;
        r = vkEndCommandBuffer(frame.CommandBuffer);
        // No fence is passed: the wait for the idle device on the next line covers this
        // submission. It must finish before the staging buffer the copy reads from is destroyed
        // below.
        if (r == VK_SUCCESS) r = vkQueueSubmit(queue_, 1, &submit, VK_NULL_HANDLE);
        if (r == VK_SUCCESS) r = vkDeviceWaitIdle(device_);
        if (r != VK_SUCCESS) return std::unexpected(vulkan_failure("uploading the fonts", r));
        ImGui_ImplVulkan_DestroyFontUploadObjects();
        // The device objects are new: pictures follow the new set layout. When
        // they cannot, the window goes on without pictures.
        if (pictures_) {
            if (auto bound = pictures_->bind_to_backend(); !bound) {
                append_log_line("figures are not shown under Vulkan: " + bound.error());
            }
        }
        return {};
    }

private:
    // The first device of the preferred type that can draw and present.
    std::expected<void, std::string> pick_device() {
        uint32_t count = 0;
        vkEnumeratePhysicalDevices(instance_, &count, nullptr);
        std::vector<VkPhysicalDevice> devices(count);
        if (count > 0) vkEnumeratePhysicalDevices(instance_, &count, devices.data());
        // Type is the outer loop, so preference beats the order in which the driver lists devices:
        // with a discrete GPU listed first and an integrated one second, the integrated one is
        // chosen. Within a type the first usable device wins.
        for (VkPhysicalDeviceType wanted : {VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU, VK_PHYSICAL_DEVICE_TYPE_CPU,
                                            VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU,
                                            VK_PHYSICAL_DEVICE_TYPE_OTHER}) {
            for (VkPhysicalDevice device : devices) {
                VkPhysicalDeviceProperties properties;
                vkGetPhysicalDeviceProperties(device, &properties);
                if (properties.deviceType != wanted) continue;
                uint32_t families = 0;
                vkGetPhysicalDeviceQueueFamilyProperties(device, &families, nullptr);
                std::vector<VkQueueFamilyProperties> family(families);
                vkGetPhysicalDeviceQueueFamilyProperties(device, &families, family.data());
                for (uint32_t i = 0; i < families; ++i) {
                    VkBool32 present = VK_FALSE;
                    vkGetPhysicalDeviceSurfaceSupportKHR(device, i, surface_, &present);
                    // One family must do both, because create_device() makes a single queue. If
                    // family 0 only transfers and family 1 draws and presents, the answer is 1.
                    if ((family[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) && present) {
                        physical_ = device;
                        queue_family_ = i;
                        return {};
                    }
                }
            }
        }
        return std::unexpected(std::string("no Vulkan device can draw into the window"));
    }

    // The one queue made here carries frames, presentation and font uploads, and is also handed to
    // the pictures and the capture.
    std::expected<void, std::string> create_device() {
        const float priority = 1.0f;
        VkDeviceQueueCreateInfo queue{};
        queue.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
        queue.queueFamilyIndex = queue_family_;
        queue.queueCount = 1;
        queue.pQueuePriorities = &priority;
        // pick_device() does not ask for this extension, so a device without it fails in
        // vkCreateDevice and ends the start with that error.
        const char* extensions[] = {VK_KHR_SWAPCHAIN_EXTENSION_NAME};
        VkDeviceCreateInfo create{};
        create.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
        create.queueCreateInfoCount = 1;
        create.pQueueCreateInfos = &queue;
        create.enabledExtensionCount = 1;
        create.ppEnabledExtensionNames = extensions;
        if (VkResult r = vkCreateDevice(physical_, &create, nullptr, &device_); r != VK_SUCCESS) {
            // The output is not to be relied on after a failure; null keeps shutdown() from
            // waiting on or destroying it.
            device_ = VK_NULL_HANDLE;
            return std::unexpected(vulkan_failure("creating the Vulkan device", r));
        }
        vkGetDeviceQueue(device_, queue_family_, 0, &queue_);
        return {};
    }

    std::expected<void, std::string> create_descriptor_pool() {
        // Room for 1000 sets of one image with its sampler each, shared by the font texture and
        // the pictures.
        VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1000};
        VkDescriptorPoolCreateInfo create{};
        create.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        // Without this flag sets could not be freed one by one, as free_backend_font_set() does
        // whenever the font texture is replaced.
        create.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
        create.maxSets = 1000;
        create.poolSizeCount = 1;
        create.pPoolSizes = &size;
        if (VkResult r = vkCreateDescriptorPool(device_, &create, nullptr, &pool_); r != VK_SUCCESS) {
            pool_ = VK_NULL_HANDLE;
            return std::unexpected(vulkan_failure("creating the descriptor pool", r));
        }
        return {};
    }

    std::expected<void, std::string> create_swapchain() {
        window_data_.Surface = surface_;
        // In order of preference. The UNORM formats store ImGui's colours as they are, with no
        // sRGB conversion on write. If the surface offers none of them, the helper falls back to a
        // format it does offer.
        const VkFormat formats[] = {VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_B8G8R8_UNORM,
                                    VK_FORMAT_R8G8B8_UNORM};
        window_data_.SurfaceFormat = ImGui_ImplVulkanH_SelectSurfaceFormat(physical_, surface_, formats, 4,
                                                                           VK_COLORSPACE_SRGB_NONLINEAR_KHR);
        // FIFO is the one mode every Vulkan surface must support. It shows images at the display's
        // refresh, so frames do not tear.
        const VkPresentModeKHR modes[] = {VK_PRESENT_MODE_FIFO_KHR};
        window_data_.PresentMode = ImGui_ImplVulkanH_SelectPresentMode(physical_, surface_, modes, 1);
        int width = 0, height = 0;
        glfwGetFramebufferSize(window_, &width, &height);
        ImGui_ImplVulkanH_CreateOrResizeWindow(instance_, physical_, device_, &window_data_, queue_family_, nullptr,
                                               width, height, min_image_count_);
        // Set before the check, so that even a half-made swapchain goes through ImGui's own
        // teardown, which also destroys the surface.
        swapchain_made_ = true;
        if (window_data_.Swapchain == VK_NULL_HANDLE || window_data_.ImageCount == 0) {
            return std::unexpected(std::string("the swapchain could not be created"));
        }
        return {};
    }

    std::expected<void, std::string> draw(ImDrawData* data) {
        ImGui_ImplVulkanH_Window* wd = &window_data_;
        // Semaphores have an index of their own because the image's index is known only after the
        // acquire, which already needs one of them.
        VkSemaphore acquired = wd->FrameSemaphores[wd->SemaphoreIndex].ImageAcquiredSemaphore;
        VkSemaphore complete = wd->FrameSemaphores[wd->SemaphoreIndex].RenderCompleteSemaphore;
        VkResult r = vkAcquireNextImageKHR(device_, wd->Swapchain, UINT64_MAX, acquired, VK_NULL_HANDLE, &wd->FrameIndex);
        if (r == VK_ERROR_OUT_OF_DATE_KHR || r == VK_SUBOPTIMAL_KHR) {
            rebuild_ = true;
            return {};
        }
        if (r != VK_SUCCESS) return std::unexpected(vulkan_failure("acquiring the next image", r));
        ImGui_ImplVulkanH_Frame* frame = &wd->Frames[wd->FrameIndex];
        // This image's command buffer may still be running from its last use, and its pool must
        // not be reset until that ends. The submission below signals the fence again.
        r = vkWaitForFences(device_, 1, &frame->Fence, VK_TRUE, UINT64_MAX);
        if (r == VK_SUCCESS) r = vkResetFences(device_, 1, &frame->Fence);
        if (r == VK_SUCCESS) r = vkResetCommandPool(device_, frame->CommandPool, 0);
        VkCommandBufferBeginInfo begin{};
        begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        if (r == VK_SUCCESS) r = vkBeginCommandBuffer(frame->CommandBuffer, &begin);
        if (r != VK_SUCCESS) return std::unexpected(vulkan_failure("preparing the frame", r));
        VkRenderPassBeginInfo pass{};
        pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
        pass.renderPass = wd->RenderPass;
        pass.framebuffer = frame->Framebuffer;
        pass.renderArea.extent.width = static_cast<uint32_t>(wd->Width);
        pass.renderArea.extent.height = static_cast<uint32_t>(wd->Height);
        pass.clearValueCount = 1;
        pass.pClearValues = &wd->ClearValue;
        vkCmdBeginRenderPass(frame->CommandBuffer, &pass, VK_SUBPASS_CONTENTS_INLINE);
        // Pictures get the command buffer before the draw data is recorded into it.
        if (pictures_) pictures_->begin_frame(frame->CommandBuffer, wd->ImageCount);
        ImGui_ImplVulkan_RenderDrawData(data, frame->CommandBuffer);
        vkCmdEndRenderPass(frame->CommandBuffer);
        // Only colour output waits for the acquired image; earlier stages such as vertex work may
        // start before it is available.
        const VkPipelineStageFlags stage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        VkSubmitInfo submit{};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        submit.waitSemaphoreCount = 1;
        submit.pWaitSemaphores = &acquired;
        submit.pWaitDstStageMask = &stage;
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &frame->CommandBuffer;
        submit.signalSemaphoreCount = 1;
        submit.pSignalSemaphores = &complete;
        r = vkEndCommandBuffer(frame->CommandBuffer);
        // The fence signals when this frame's commands are done, which is what draw() waits for
        // when the same image comes round again.
        if (r == VK_SUCCESS) r = vkQueueSubmit(queue_, 1, &submit, frame->Fence);
        if (r != VK_SUCCESS) return std::unexpected(vulkan_failure("submitting the frame", r));

        VkPresentInfoKHR present{};
        present.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
        // Presentation waits for the drawing to complete, so an unfinished image is never shown.
        present.waitSemaphoreCount = 1;
        present.pWaitSemaphores = &complete;
        present.swapchainCount = 1;
        present.pSwapchains = &wd->Swapchain;
        present.pImageIndices = &wd->FrameIndex;
        r = vkQueuePresentKHR(queue_, &present);
        if (r == VK_ERROR_OUT_OF_DATE_KHR || r == VK_SUBOPTIMAL_KHR) {
            // Not treated as an error: the next render() with a visible window makes the swapchain
            // anew.
            rebuild_ = true;
            return {};
        }
        if (r != VK_SUCCESS) return std::unexpected(vulkan_failure("presenting the frame", r));
        // Moves on to the next pair of semaphores; with three images the index runs 0, 1, 2, 0.
        wd->SemaphoreIndex = (wd->SemaphoreIndex + 1) % wd->ImageCount;
        return {};
    }

    // Takes things down in reverse order of dependence, after the device has gone idle: users of
    // the pool before the pool, the device's objects before the device, and the surface and device
    // before the instance.
    void shutdown() {
        if (device_ != VK_NULL_HANDLE) vkDeviceWaitIdle(device_);
        if (pictures_) pictures_->shutdown();
        if (renderer_started_) {
            // The font set is found through the back end's record, which ImGui_ImplVulkan_Shutdown
            // frees, so this has to come first.
            free_backend_font_set(device_, pool_);
            ImGui_ImplVulkan_Shutdown();
        }
        if (input_attached_) ImGui_ImplGlfw_Shutdown();
        if (swapchain_made_) {
            // Destroys the surface too.
            ImGui_ImplVulkanH_DestroyWindow(instance_, device_, &window_data_, nullptr);
            surface_ = VK_NULL_HANDLE;
        }
        if (pool_ != VK_NULL_HANDLE) vkDestroyDescriptorPool(device_, pool_, nullptr);
        if (device_ != VK_NULL_HANDLE) vkDestroyDevice(device_, nullptr);
        // Reached with a surface only when the start failed before the swapchain step; otherwise
        // the window's teardown has destroyed it.
        if (surface_ != VK_NULL_HANDLE) vkDestroySurfaceKHR(instance_, surface_, nullptr);
        if (instance_ != VK_NULL_HANDLE) vkDestroyInstance(instance_, nullptr);
        renderer_started_ = input_attached_ = swapchain_made_ = false;
        pool_ = VK_NULL_HANDLE;
        device_ = VK_NULL_HANDLE;
        instance_ = VK_NULL_HANDLE;
    }

    GLFWwindow* window_;
    VkInstance instance_ = VK_NULL_HANDLE;
    VkSurfaceKHR surface_ = VK_NULL_HANDLE;
    VkPhysicalDevice physical_ = VK_NULL_HANDLE;
    // Meaningful only after pick_device() has succeeded, since 0 is also a valid family.
    uint32_t queue_family_ = 0;
    VkDevice device_ = VK_NULL_HANDLE;
    VkQueue queue_ = VK_NULL_HANDLE;
    VkDescriptorPool pool_ = VK_NULL_HANDLE;
    ImGui_ImplVulkanH_Window window_data_;
    // ImGui's back end insists on at least two.
    uint32_t min_image_count_ = 2;
    bool swapchain_made_ = false;
    bool input_attached_ = false;
    bool renderer_started_ = false;
    // Set by draw() when the swapchain no longer fits the surface, and cleared by render() after
    // making a new one.
    bool rebuild_ = false;
    bool fonts_uploaded_ = false;
    std::unique_ptr<VulkanPictures> pictures_;
};

}  // namespace

std::expected<std::unique_ptr<RenderBackend>, std::string> make_vulkan_backend(GLFWwindow* window,
                                                                             VulkanInstanceStart& instance) {
    // A failure left by an earlier back end on this thread would otherwise fail the first frame of
    // this one.
    last_backend_result = VK_SUCCESS;
    auto backend = std::make_unique<VulkanBackend>(window);
    // On failure the half-started object is destroyed on return, which releases whatever it had
    // made.
    if (auto started = backend->init(instance); !started) return std::unexpected(started.error());
    return backend;
}

}  // namespace qorvel
