// The toolkit's memory between frames for the current ImGui context.
#include "ui/toolkit_memory.h"

#include <map>

namespace qorvel {

ToolkitMemory& toolkit_memory() {
    // Window thread only, like every ImGui call.
    static std::map<ImGuiContext*, ToolkitMemory> memories;
    ToolkitMemory& memory = memories[ImGui::GetCurrentContext()];
    const int frame = ImGui::GetFrameCount();
    if (frame < memory.frame) memory = ToolkitMemory{};  // a new context at an old address
    if (frame != memory.frame) {
        // The last frame's list only when that frame called in: otherwise it
        // drew no modal view.
        if (frame == memory.frame + 1) {
            memory.modals_previous = std::move(memory.modals_current);
        } else {
            memory.modals_previous.clear();
        }
        memory.modals_current.clear();
        memory.frame = frame;
    }
    return memory;
}

}  // namespace qorvel
