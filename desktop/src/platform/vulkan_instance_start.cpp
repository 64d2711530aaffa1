// Making the Vulkan instance, on a thread of its own or on the caller's.
#include "platform/vulkan_instance_start.h"

#define GLFW_INCLUDE_VULKAN
#include <GLFW/glfw3.h>

#include <memory>

#include "platform/thread_start.h"
#include "platform/vulkan_basics.h"

namespace qorvel {

std::expected<VkInstance, std::string> create_vulkan_instance() {
    if (!glfwVulkanSupported()) return std::unexpected(std::string("no Vulkan loader or driver was found"));
    uint32_t count = 0;
    // The array belongs to GLFW and must not be freed here.
    const char** extensions = glfwGetRequiredInstanceExtensions(&count);
    if (!extensions) return std::unexpected(std::string("the window system offers no Vulkan surface"));
    VkApplicationInfo app{};
    app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    app.pApplicationName = "qorvel";
    app.apiVersion = VK_API_VERSION_1_0;
    VkInstanceCreateInfo create{};
    create.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    create.pApplicationInfo = &app;
    create.enabledExtensionCount = count;
    create.ppEnabledExtensionNames = extensions;
    VkInstance instance = VK_NULL_HANDLE;
    if (VkResult r = vkCreateInstance(&create, nullptr, &instance); r != VK_SUCCESS) {
        return std::unexpected(vulkan_failure("creating the Vulkan instance", r));
    }
    return instance;
}

void VulkanInstanceStart::begin() {
    if (begun_) return;
    begun_ = true;
    // Shared because std::function needs a copyable closure and a promise can only be moved.
    auto promise = std::make_shared<std::promise<std::expected<VkInstance, std::string>>>();
    made_ = promise->get_future();
    const bool started = start_detached_thread({"vulkan start", 0, ThreadRole::worker}, [promise] {
        try {
            promise->set_value(create_vulkan_instance());
        } catch (...) {
            // Stored so that a waiting take() or destructor wakes up, then thrown on so that the
            // thread's top-level catch sees it as well.
            promise->set_exception(std::current_exception());
            throw;
        }
    });
    // No thread will fulfil the promise, so the future is emptied; take() then makes the instance
    // itself instead of waiting on it.
    if (!started) made_ = {};
}

std::expected<VkInstance, std::string> VulkanInstanceStart::take() {
    if (taken_) return std::unexpected(std::string("the Vulkan instance was taken already"));
    taken_ = true;
    // Covers both a begin() that was never called and a thread that could not start.
    if (!made_.valid()) return create_vulkan_instance();
    try {
        return made_.get();
    } catch (...) {
        return std::unexpected(std::string("creating the Vulkan instance failed on its thread"));
    }
}

VulkanInstanceStart::~VulkanInstanceStart() {
    if (taken_ || !made_.valid()) return;
    try {
        // Waits even though nobody wants the result, because the thread may still be making an
        // instance that would then have no owner. After take() this is skipped, as the caller owns
        // it.
        if (auto instance = made_.get()) vkDestroyInstance(*instance, nullptr);
    } catch (...) {
        // The thread reported its failure already.
    }
}

}  // namespace qorvel
