// The start of ImGui 1.86's own Vulkan back-end record (imgui_impl_vulkan.cpp),
// which the back end keeps behind BackendRendererUserData, up to its font
// descriptor set: the handles the program reaches that the back end's
// header does not give.
#pragma once

#include <imgui_impl_vulkan.h>

#include <cstddef>

namespace qorvel {

struct BackendRecordPrefix {
    ImGui_ImplVulkan_InitInfo init_info;
    VkRenderPass render_pass;
    VkDeviceSize buffer_memory_alignment;
    VkPipelineCreateFlags pipeline_create_flags;
    VkDescriptorSetLayout descriptor_set_layout;
    VkPipelineLayout pipeline_layout;
    VkDescriptorSet font_set;
};

// The record's own layout, as Debian's static ImGui 1.86 builds it.
#if defined(__x86_64__)
static_assert(offsetof(BackendRecordPrefix, descriptor_set_layout) == 112);
static_assert(offsetof(BackendRecordPrefix, font_set) == 128);
#endif

// The current ImGui context's back-end record, trusted only when its start
// holds the device and pool this program gave it (a back end built
// otherwise gives none, rather than a wrong handle).
BackendRecordPrefix* backend_record(VkDevice device, VkDescriptorPool pool);

// ImGui 1.86's back end allocates its font texture's descriptor set from the
// pool each time it makes its device objects and never frees it. This
// frees it (the device must be idle); nothing when it cannot be found.
void free_backend_font_set(VkDevice device, VkDescriptorPool pool);

// The back end's device objects destroyed and made again, the old font set
// freed first (the device must be idle).
void remake_backend_device_objects(VkDevice device, VkDescriptorPool pool);

}  // namespace qorvel
