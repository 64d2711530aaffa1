// The window's memory of the last drawn frame, for automation and for the
// named scroll areas: regions by name, scroll offsets, navigation entries,
// the layout chosen, and one pending scroll request.
//
// The records roll over at the start of every frame: what a panel recorded
// is `previous` during the whole next frame.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorvel {

struct Rect {
    float left = 0, top = 0, right = 0, bottom = 0;  // points
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// The part of `rect` inside `clip`, or none when it has no area.
std::optional<Rect> clipped(const Rect& rect, const Rect& clip);

// One navigation entry drawn in a frame.
struct NavItem {
    std::string kind;    // "overview", "topic", "capability", "search hit"
    std::string label;
    std::string target;  // "orvane" or "orvane/<key>"
    std::optional<bool> expanded;
    bool selected = false;
    Rect rect;             // points
    bool visible = false;  // the rectangle touches the visible part of its list
};

// One item the content panels list for the screen-state snapshot.
struct ItemRecord {
    std::string text;
    std::string second;
    std::string_view name;
    Rect rect;
    bool flag_a = false;
    bool flag_b = false;
    bool fully_visible = false;
};

struct FrameRecord {
    std::vector<ItemRecord> items;
    std::unordered_map<std::string, float> scroll_offsets;
    std::map<std::string, Rect, std::less<>> regions;
    bool figures_as_tabs = false;
    std::vector<NavItem> nav_items;
    std::string layout_name;

    // Stores the part of `rect` inside `clip` under the name, when it has area.
    void record_region(std::string_view name, const Rect& rect, const Rect& clip);
};

enum class ScrollKind : std::uint32_t { By = 0, Top = 1, Bottom = 2 };

struct ScrollRequest {
    std::string target;
    ScrollKind kind = ScrollKind::By;
    float amount = 0;
};

struct FrameBookkeeping {
    FrameRecord current;
    FrameRecord previous;
    std::optional<ScrollRequest> scroll_request;
    bool automation_mode = false;

    void roll_over();
};

// The vertical offset a scroll area named `name` must take this frame, when
// the pending request names it (the request is then used up).
std::optional<float> apply_pending_scroll(FrameBookkeeping& bookkeeping, std::string_view name);

void record_scroll_offset(FrameRecord& record, std::string_view name, float offset);

}  // namespace qorvel
