// What the toolkit layer remembers between frames for the current ImGui
// context: side-panel slides and widths, the content heights of panels that
// size to their contents, and the modal views shown in the last frame and
// in this one.
//
// Kept apart from ImGui's own storage because it is keyed by our panel ids,
// not by windows; a context created anew (at a reused address) starts with
// empty memory.
#pragma once

#include <imgui.h>

#include <unordered_map>
#include <vector>

namespace qorvel {

struct SlideMemory {
    float progress = 0;    // 0 hidden .. 1 fully out
    float width = 0;       // points; 0 while the panel has never been drawn
};

struct ToolkitMemory {
    std::unordered_map<ImGuiID, SlideMemory> slides;
    std::unordered_map<ImGuiID, float> content_heights;  // points
    std::vector<ImGuiID> modals_previous;  // in drawing order, last on top
    std::vector<ImGuiID> modals_current;
    int frame = -1;
};

// The memory of the current ImGui context; rolls the modal lists over when
// a new frame has begun.
ToolkitMemory& toolkit_memory();

}  // namespace qorvel
