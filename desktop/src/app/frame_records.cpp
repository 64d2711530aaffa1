// The last drawn frame's records: named regions, scroll offsets and
// navigation entries for automation and scroll areas.
#include "app/frame_records.h"

#include <algorithm>

namespace qorvel {

// Cuts rectangles to what is on screen and keeps them with the scroll offsets, one record for the
// frame being drawn and one for the frame before. Drawing code writes into a record as it goes;
// roll_over then makes that record the previous one and starts an empty one. apply_pending_scroll
// reads only the previous record, because the area being placed may not have recorded its own
// offset yet.
std::optional<Rect> clipped(const Rect& rect, const Rect& clip) {
    const Rect part{std::max(rect.left, clip.left), std::max(rect.top, clip.top), std::min(rect.right, clip.right),
                    std::min(rect.bottom, clip.bottom)};
    // Comparisons written so that NaN edges give no region.
    if (!(part.right > part.left) || !(part.bottom > part.top)) return std::nullopt;
    return part;
}

// The last visible rectangle under a name wins. One with no area left changes nothing, so an
// earlier entry of the same name stays.
void FrameRecord::record_region(std::string_view name, const Rect& rect, const Rect& clip) {
    const std::optional<Rect> part = clipped(rect, clip);
    if (!part) return;
    if (auto found = regions.find(name); found != regions.end()) {
        found->second = *part;
    } else {
        regions.emplace(std::string(name), *part);
    }
}

void FrameBookkeeping::roll_over() {
    previous = std::move(current);
    // A moved-from record has unspecified contents, so it is replaced by a fresh one; otherwise
    // old entries could mix with the new frame's.
    current = FrameRecord{};
}

std::optional<float> apply_pending_scroll(FrameBookkeeping& bookkeeping, std::string_view name) {
    // A request for another area is left pending until that area asks.
    if (!bookkeeping.scroll_request || bookkeeping.scroll_request->target != name) return std::nullopt;
    const ScrollRequest request = std::move(*bookkeeping.scroll_request);
    bookkeeping.scroll_request.reset();
    switch (request.kind) {
        case ScrollKind::Top: return 0.0f;
        case ScrollKind::Bottom: return 10'000'000.0f;  // the toolkit clamps it to the end
        case ScrollKind::By: break;
    }
    const auto& offsets = bookkeeping.previous.scroll_offsets;
    const auto found = offsets.find(std::string(name));
    const float offset = request.amount + (found == offsets.end() ? 0.0f : found->second);
    // With a previous offset of 120, an amount of -200 gives 0 and 50 gives 170. There is no upper
    // limit here.
    return offset > 0 ? offset : 0.0f;
}

void record_scroll_offset(FrameRecord& record, std::string_view name, float offset) {
    record.scroll_offsets.insert_or_assign(std::string(name), offset);
}

}  // namespace qorvel
