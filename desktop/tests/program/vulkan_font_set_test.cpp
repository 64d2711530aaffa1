// The Vulkan back end's font descriptor set is freed when the back end's
// device objects are made again and before it shuts down, so remaking them
// never runs its descriptor pool dry. Headless: any Vulkan device (Mesa's
// software one here) without a window, under the Khronos validation layer,
// which counts a pool's sets where drivers need not; skipped without them.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_vulkan.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/vulkan_backend_record.h"

namespace qorvel {
namespace {

// Holds the last error for the tests to read, since the back end's result callback takes no user
// data. It outlives a test, so SetUp puts it back to VK_SUCCESS before starting the back end.
thread_local VkResult last_failure = VK_SUCCESS;
// Errors are the negative VkResult values; positive ones such as VK_INCOMPLETE are plain statuses
// and are passed over. A later success does not wipe an earlier error.
void record_failure(VkResult result) {
    if (result < 0) last_failure = result;
}

constexpr const char* kValidation = "VK_LAYER_KHRONOS_validation";

// Asked before an instance is made, because vkCreateInstance fails when a named layer is missing,
// and SetUp would then blame the driver in its skip message.
bool validation_layer_present() {
    uint32_t count = 0;
    vkEnumerateInstanceLayerProperties(&count, nullptr);
    std::vector<VkLayerProperties> layers(count);
    // The first call only gives the number of layers; this one fills the array. With no layers
    // there is nothing to fill.
    if (count > 0) vkEnumerateInstanceLayerProperties(&count, layers.data());
    for (const VkLayerProperties& layer : layers) {
        if (std::strcmp(layer.layerName, kValidation) == 0) return true;
    }
    return false;
}

// Shared by the whole process: SetUp empties it before each instance is made, note_error adds to
// it, and pool_has_room cuts off what its own trial added.
std::vector<std::string> validation_errors;
// Copies the message text, which the layer owns only for the length of the call. Returning
// VK_FALSE lets the Vulkan call that caused the message go on as it would without the messenger.
VKAPI_ATTR VkBool32 VKAPI_CALL note_error(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                          VkDebugUtilsMessageTypeFlagsEXT,
                                          const VkDebugUtilsMessengerCallbackDataEXT* data, void*) {
    if (severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) validation_errors.emplace_back(data->pMessage);
    return VK_FALSE;
}

// An instance, a device with a graphics queue, a descriptor pool of exactly
// one set, a one-attachment render pass and an ImGui context whose Vulkan
// back end has made its device objects (its font set takes the pool's one).
class OneSetPool : public ::testing::Test {
protected:
    // A skip or a failed ASSERT leaves SetUp at once, yet TearDown still runs, so each step stores
    // its handle in a member that starts out null. Later steps need the earlier ones: the
    // instance, messenger, device, pool and render pass come before the back end that is given
    // them.
    void SetUp() override {
        if (!validation_layer_present()) GTEST_SKIP() << "no Vulkan loader or no validation layer (Debian: vulkan-validationlayers)";
        // Vulkan 1.0 without maintenance1: a pool gives no more sets than it holds.
        VkApplicationInfo app{};
        app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
        app.apiVersion = VK_API_VERSION_1_0;
        VkDebugUtilsMessengerCreateInfoEXT messenger{};
        messenger.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT;
        messenger.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
        messenger.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT;
        messenger.pfnUserCallback = note_error;
        const char* extension = VK_EXT_DEBUG_UTILS_EXTENSION_NAME;
        VkInstanceCreateInfo create{};
        create.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
        // A messenger object can exist only within an instance. Chaining its settings here also
        // reports errors made while the instance itself is created and destroyed.
        create.pNext = &messenger;
        create.pApplicationInfo = &app;
        create.enabledLayerCount = 1;
        create.ppEnabledLayerNames = &kValidation;
        create.enabledExtensionCount = 1;
        create.ppEnabledExtensionNames = &extension;
        validation_errors.clear();
        if (vkCreateInstance(&create, nullptr, &instance_) != VK_SUCCESS) {
            // Puts the handle back to null after a failure, so that TearDown does not destroy an
            // instance that was never made.
            instance_ = VK_NULL_HANDLE;
            GTEST_SKIP() << "no Vulkan driver";
        }
        // The function belongs to an extension, so its address is asked of the instance instead of
        // being linked directly.
        const auto make_messenger = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(instance_, "vkCreateDebugUtilsMessengerEXT"));
        ASSERT_NE(make_messenger, nullptr);
        ASSERT_EQ(make_messenger(instance_, &messenger, nullptr, &messenger_), VK_SUCCESS);
        if (!pick_device()) GTEST_SKIP() << "no Vulkan device with a graphics queue";
        ASSERT_TRUE(make_device());
        // One descriptor and, below, one set: the font set uses up both, so a second allocation
        // has nothing left to draw on.
        VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1};
        VkDescriptorPoolCreateInfo pool{};
        pool.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        // Without this flag sets cannot be freed one by one, and both free_backend_font_set and
        // the trial in pool_has_room depend on that.
        pool.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
        pool.maxSets = 1;
        pool.poolSizeCount = 1;
        pool.pPoolSizes = &size;
        ASSERT_EQ(vkCreateDescriptorPool(device_, &pool, nullptr, &pool_), VK_SUCCESS);
        ASSERT_TRUE(make_render_pass());
        // The back end keeps its data in the current ImGui context, so the context has to exist
        // before ImGui_ImplVulkan_Init.
        ImGui::CreateContext();
        ImGui_ImplVulkan_InitInfo info{};
        info.Instance = instance_;
        info.PhysicalDevice = physical_;
        info.Device = device_;
        info.QueueFamily = family_;
        info.Queue = queue_;
        info.DescriptorPool = pool_;
        // The back end requires at least two images, and an image count no lower than the minimum.
        // No swapchain is made here, so the numbers only satisfy that check.
        info.MinImageCount = 2;
        info.ImageCount = 2;
        info.MSAASamples = VK_SAMPLE_COUNT_1_BIT;
        info.CheckVkResultFn = record_failure;
        last_failure = VK_SUCCESS;
        ASSERT_TRUE(ImGui_ImplVulkan_Init(&info, render_pass_));
        // Set right after the start and before the next checks, so that TearDown still shuts the
        // back end down if one of them fails.
        backend_started_ = true;
        ASSERT_EQ(last_failure, VK_SUCCESS);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty vector.
        ASSERT_TRUE(validation_errors.empty()) << validation_errors.front();
    }

    // Takes things down in the reverse order of SetUp: the font set goes while its pool and device
    // still live, the device goes after the objects made from it, and the instance goes last. Each
    // step is guarded, as SetUp may have stopped at any point.
    void TearDown() override {
        if (backend_started_) {
            // Must come before the shutdown, which discards the back end's data and with it the
            // handle of the set to free.
            free_backend_font_set(device_, pool_);
            ImGui_ImplVulkan_Shutdown();
        }
        if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
        if (render_pass_ != VK_NULL_HANDLE) vkDestroyRenderPass(device_, render_pass_, nullptr);
        if (pool_ != VK_NULL_HANDLE) vkDestroyDescriptorPool(device_, pool_, nullptr);
        if (device_ != VK_NULL_HANDLE) vkDestroyDevice(device_, nullptr);
        if (messenger_ != VK_NULL_HANDLE) {
            const auto drop_messenger = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
                vkGetInstanceProcAddr(instance_, "vkDestroyDebugUtilsMessengerEXT"));
            if (drop_messenger) drop_messenger(instance_, messenger_, nullptr);
        }
        if (instance_ != VK_NULL_HANDLE) vkDestroyInstance(instance_, nullptr);
    }

    // Whether the pool has a set to give; the set is given back at once.
    bool pool_has_room() {
        // A missing record also answers false, so a test that expects a full pool first asserts
        // that the record is there.
        const BackendRecordPrefix* record = backend_record(device_, pool_);
        if (!record) return false;
        VkDescriptorSetAllocateInfo allocate{};
        allocate.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
        allocate.descriptorPool = pool_;
        allocate.descriptorSetCount = 1;
        // The back end's own layout gives the trial set the same shape as the font set.
        allocate.pSetLayouts = &record->descriptor_set_layout;
        const std::size_t errors = validation_errors.size();
        VkDescriptorSet set = VK_NULL_HANDLE;
        const VkResult made = vkAllocateDescriptorSets(device_, &allocate, &set);
        if (made == VK_SUCCESS && set != VK_NULL_HANDLE) vkFreeDescriptorSets(device_, pool_, 1, &set);
        // Both signs are needed: a driver may hand out a set beyond the pool's size and return
        // success, while the layer reports the excess as an error.
        const bool room = made == VK_SUCCESS && validation_errors.size() == errors;
        // Drops the messages the trial caused, so that a deliberate allocation from a full pool
        // does not fail a later check that validation_errors is empty.
        validation_errors.resize(errors);
        return room;
    }

    VkDevice device_ = VK_NULL_HANDLE;
    VkDescriptorPool pool_ = VK_NULL_HANDLE;

private:
    // Takes the first graphics queue family of the first device that has one. physical_ and
    // family_ are set together, and only on success.
    bool pick_device() {
        uint32_t count = 0;
        vkEnumeratePhysicalDevices(instance_, &count, nullptr);
        std::vector<VkPhysicalDevice> devices(count);
        if (count > 0) vkEnumeratePhysicalDevices(instance_, &count, devices.data());
        for (VkPhysicalDevice device : devices) {
            uint32_t families = 0;
            vkGetPhysicalDeviceQueueFamilyProperties(device, &families, nullptr);
            std::vector<VkQueueFamilyProperties> family(families);
            vkGetPhysicalDeviceQueueFamilyProperties(device, &families, family.data());
            for (uint32_t i = 0; i < families; ++i) {
                if (family[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
                    physical_ = device;
                    family_ = i;
                    return true;
                }
            }
        }
        return false;
    }

    // Asks for one queue and no extensions, as nothing is presented to a window. A failed creation
    // leaves device_ null for TearDown.
    bool make_device() {
        const float priority = 1.0f;
        VkDeviceQueueCreateInfo queue{};
        queue.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
        queue.queueFamilyIndex = family_;
        queue.queueCount = 1;
        queue.pQueuePriorities = &priority;
        VkDeviceCreateInfo create{};
        create.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
        create.queueCreateInfoCount = 1;
        create.pQueueCreateInfos = &queue;
        if (vkCreateDevice(physical_, &create, nullptr, &device_) != VK_SUCCESS) {
            device_ = VK_NULL_HANDLE;
            return false;
        }
        vkGetDeviceQueue(device_, family_, 0, &queue_);
        return true;
    }

    // The tests draw no frame; the back end needs the render pass to build its pipeline against.
    // The sample count here has to agree with MSAASamples in SetUp.
    bool make_render_pass() {
        VkAttachmentDescription colour{};
        colour.format = VK_FORMAT_B8G8R8A8_UNORM;
        colour.samples = VK_SAMPLE_COUNT_1_BIT;
        colour.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        colour.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        colour.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        colour.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        colour.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        colour.finalLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
        VkAttachmentReference reference{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        VkSubpassDescription subpass{};
        subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
        subpass.colorAttachmentCount = 1;
        subpass.pColorAttachments = &reference;
        VkRenderPassCreateInfo create{};
        create.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
        create.attachmentCount = 1;
        create.pAttachments = &colour;
        create.subpassCount = 1;
        create.pSubpasses = &subpass;
        return vkCreateRenderPass(device_, &create, nullptr, &render_pass_) == VK_SUCCESS;
    }

    VkInstance instance_ = VK_NULL_HANDLE;
    VkDebugUtilsMessengerEXT messenger_ = VK_NULL_HANDLE;
    VkPhysicalDevice physical_ = VK_NULL_HANDLE;
    uint32_t family_ = 0;
    VkQueue queue_ = VK_NULL_HANDLE;
    VkRenderPass render_pass_ = VK_NULL_HANDLE;
    // True once the back end has started; without it TearDown would free the font set and call the
    // shutdown for a back end that does not exist.
    bool backend_started_ = false;
};

// With a pool of one, even the first remake would fail if the old font set were still held. Each
// round must end with a font set in place and the pool full again, which shows that the one set
// was given back and taken anew.
TEST_F(OneSetPool, RemakingTheDeviceObjectsReusesTheFontSet) {
    const BackendRecordPrefix* record = backend_record(device_, pool_);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->font_set, VK_NULL_HANDLE);
    EXPECT_FALSE(pool_has_room());
    for (int i = 0; i < 3; ++i) {
        remake_backend_device_objects(device_, pool_);
        EXPECT_EQ(last_failure, VK_SUCCESS) << "remake " << i;
        EXPECT_TRUE(validation_errors.empty()) << validation_errors.front();
        // Fetched again each round instead of relying on a pointer obtained before the remake.
        record = backend_record(device_, pool_);
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->font_set, VK_NULL_HANDLE) << "remake " << i;
        EXPECT_FALSE(pool_has_room()) << "remake " << i;
    }
}

// The first call clears font_set, which is how the second finds nothing to do. TearDown then makes
// a third call on the same emptied record.
TEST_F(OneSetPool, FreeingTheFontSetGivesItBackOnce) {
    free_backend_font_set(device_, pool_);
    EXPECT_EQ(backend_record(device_, pool_)->font_set, VK_NULL_HANDLE);
    EXPECT_TRUE(pool_has_room());
    free_backend_font_set(device_, pool_);  // nothing left to free
    EXPECT_TRUE(pool_has_room());
}

// The record is given only when both handles match those the back end was started with. A free
// with the wrong pool therefore leaves the font set as it was.
TEST_F(OneSetPool, ARecordOfAnotherDeviceOrPoolIsNotTouched) {
    EXPECT_EQ(backend_record(device_, VK_NULL_HANDLE), nullptr);
    EXPECT_EQ(backend_record(VK_NULL_HANDLE, pool_), nullptr);
    free_backend_font_set(device_, VK_NULL_HANDLE);
    EXPECT_NE(backend_record(device_, pool_)->font_set, VK_NULL_HANDLE);
}

}  // namespace
}  // namespace qorvel
