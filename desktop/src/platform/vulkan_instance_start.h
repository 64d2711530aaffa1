// The Vulkan instance made on a thread of its own while the window opens:
// loading the drivers is most of a software renderer's start and needs no
// window, only an initialised GLFW.
#pragma once

#include <expected>
#include <future>
#include <string>

typedef struct VkInstance_T* VkInstance;

namespace qorvel {

class VulkanInstanceStart {
public:
    VulkanInstanceStart() = default;
    VulkanInstanceStart(const VulkanInstanceStart&) = delete;
    VulkanInstanceStart& operator=(const VulkanInstanceStart&) = delete;
    // Waits for the thread; an instance nobody took is destroyed.
    ~VulkanInstanceStart();

    // Starts making the instance (after glfwInit). Without a thread, take()
    // makes it on the calling thread.
    void begin();

    // The instance, now the caller's to destroy, or why there is none. Waits
    // for the thread; a second call finds nothing to take.
    std::expected<VkInstance, std::string> take();

private:
    std::future<std::expected<VkInstance, std::string>> made_;
    bool begun_ = false;
    bool taken_ = false;
};

// Makes the instance with the extensions GLFW's surfaces need.
std::expected<VkInstance, std::string> create_vulkan_instance();

}  // namespace qorvel
