// The Vulkan instance made on its own thread: handed over once, destroyed
// when nobody takes it, made on the caller's thread when never begun.
#define GLFW_INCLUDE_VULKAN
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "platform/vulkan_instance_start.h"

namespace qorvel {
namespace {

struct GlfwSession {
    bool up = glfwInit() == GLFW_TRUE;
    ~GlfwSession() {
        if (up) glfwTerminate();
    }
};

// CTest gives these tests a virtual X server; only a machine without Xvfb
// or without a Vulkan loader and driver skips them.
#define SKIP_WITHOUT_VULKAN(glfw)                                                             \
    if (!(glfw).up) GTEST_SKIP() << "no X display (Xvfb is not installed)";                  \
    if (!glfwVulkanSupported()) GTEST_SKIP() << "no Vulkan loader or driver on this machine"

TEST(VulkanInstanceStart, BegunInstanceIsHandedOverOnceAndWorks) {
    GlfwSession glfw;
    SKIP_WITHOUT_VULKAN(glfw);
    VulkanInstanceStart start;
    start.begin();
    start.begin();  // a second begin starts nothing more
    auto instance = start.take();
    ASSERT_TRUE(instance.has_value()) << instance.error();
    uint32_t devices = 0;
    EXPECT_EQ(vkEnumeratePhysicalDevices(*instance, &devices, nullptr), VK_SUCCESS);
    EXPECT_FALSE(start.take().has_value());
    vkDestroyInstance(*instance, nullptr);
}

TEST(VulkanInstanceStart, UntakenOrUnbegunInstancesNeedNoCare) {
    GlfwSession glfw;
    SKIP_WITHOUT_VULKAN(glfw);
    {
        VulkanInstanceStart dropped;
        dropped.begin();
    }  // waits for its thread and destroys the instance before GLFW ends
    VulkanInstanceStart unbegun;
    auto instance = unbegun.take();
    ASSERT_TRUE(instance.has_value()) << instance.error();
    vkDestroyInstance(*instance, nullptr);
}

}  // namespace
}  // namespace qorvel
