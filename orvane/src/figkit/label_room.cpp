// Labels placed clear of what a figure has drawn and inside its canvas.
#include "orvane/figkit/label_room.h"

#include <algorithm>

namespace orvane::figkit {

namespace {

// A monospace character's advance and its digits' height, as parts of the
// font size; the margin kept off the canvas sides.
constexpr double advance = 0.61;
constexpr double rise = 0.76;
// Extra room on every side of a label's box.
constexpr double pad = 1;
constexpr double edge = 1;

// The comparisons are strict, so boxes that only share an edge do not meet.
bool meet(const InkBox& a, const InkBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

InkBox shifted(const InkBox& box, double dx) { return {box.left + dx, box.top, box.right + dx, box.bottom}; }

}  // namespace

// spot.y is the baseline. Five characters of size 10 anchored "middle" at x 100 are 30.5 wide and
// take 83.75 to 116.25 with the padding.
InkBox label_ink(const LabelSpot& spot, std::size_t chars, double size) {
    const double w = advance * size * static_cast<double>(chars);
    const double left = spot.anchor == "end" ? spot.x - w : spot.anchor == "middle" ? spot.x - w / 2 : spot.x;
    return {left - pad, spot.y - rise * size - pad, left + w + pad, spot.y + pad};
}

// Takes the bounding box, so a sloping line blocks its whole rectangle.
void LabelRoom::stroke(double x1, double y1, double x2, double y2) {
    constexpr double half = 1.5;
    taken.push_back({std::min(x1, x2) - half, std::min(y1, y2) - half, std::max(x1, x2) + half,
                     std::max(y1, y2) + half});
}

bool LabelRoom::on_canvas(const InkBox& box) const {
    return box.left >= edge && box.top >= edge && box.right <= width - edge && box.bottom <= height - edge;
}

bool LabelRoom::clear(const InkBox& box) const {
    return on_canvas(box) && std::none_of(taken.begin(), taken.end(), [&](const InkBox& t) { return meet(t, box); });
}

// Candidates stand in order of preference: the first clear one wins, then the first on the canvas
// even if it overlaps, then the first of all. The chosen box is recorded, so strokes must be added
// before the labels that should avoid them.
LabelSpot LabelRoom::place(std::span<const LabelSpot> candidates, std::size_t chars, double size) {
    if (candidates.empty()) return {};
    const auto fits = [&](auto&& test) {
        return std::find_if(candidates.begin(), candidates.end(),
                            [&](const LabelSpot& s) { return test(label_ink(s, chars, size)); });
    };
    auto chosen = fits([&](const InkBox& b) { return clear(b); });
    if (chosen == candidates.end()) chosen = fits([&](const InkBox& b) { return on_canvas(b); });
    LabelSpot spot = chosen == candidates.end() ? candidates.front() : *chosen;
    InkBox ink = label_ink(spot, chars, size);
    // The shift is sideways only: an ink.left of -4 moves the label by 5.
    const double dx = ink.left < edge ? edge - ink.left : ink.right > width - edge ? width - edge - ink.right : 0;
    spot.x += dx;
    taken.push_back(shifted(ink, dx));
    return spot;
}

}  // namespace orvane::figkit
