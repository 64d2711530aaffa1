// Reaching into ImGui's Vulkan back-end record for its set layout and font set.
#include "platform/vulkan_backend_record.h"

#include <imgui.h>

// Part of the back end's library though not of its header.
bool ImGui_ImplVulkan_CreateDeviceObjects();
void ImGui_ImplVulkan_DestroyDeviceObjects();

namespace qorvel {

BackendRecordPrefix* backend_record(VkDevice device, VkDescriptorPool pool) {
    if (!ImGui::GetCurrentContext()) return nullptr;
    auto* record = static_cast<BackendRecordPrefix*>(ImGui::GetIO().BackendRendererUserData);
    if (!record || record->init_info.Device != device || record->init_info.DescriptorPool != pool) return nullptr;
    return record;
}

void free_backend_font_set(VkDevice device, VkDescriptorPool pool) {
    BackendRecordPrefix* record = backend_record(device, pool);
    if (!record || record->font_set == VK_NULL_HANDLE) return;
    vkFreeDescriptorSets(device, pool, 1, &record->font_set);
    record->font_set = VK_NULL_HANDLE;
}

void remake_backend_device_objects(VkDevice device, VkDescriptorPool pool) {
    free_backend_font_set(device, pool);
    ImGui_ImplVulkan_DestroyDeviceObjects();
    ImGui_ImplVulkan_CreateDeviceObjects();
}

}  // namespace qorvel
