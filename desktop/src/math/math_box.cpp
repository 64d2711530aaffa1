// The typesetter's boxes: drawing items placed on a baseline, with their extents.
#include "math/math_box.h"

#include <cmath>

namespace qorvel {

// Gives the typesetter its size rules and the one operation that combines boxes. Layout code
// builds a child box around its own baseline and hands it to append_box, which shifts each item
// into the parent's coordinates and grows the parent's vertical extents.
float math_max(float a, float b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return a > b ? a : b;
}

float script_size(float size, float base_size) { return math_max(0.71f * size, 0.5f * base_size); }

namespace {

// Has one overload per MathItem alternative; a new alternative needs one too, or std::visit will
// not compile.
struct Shift {
    float dx, dy;
    void operator()(MathText& t) const { t.at = {t.at.x + dx, t.at.y + dy}; }
    void operator()(MathRule& r) const {
        r.min = {r.min.x + dx, r.min.y + dy};
        r.max = {r.max.x + dx, r.max.y + dy};
    }
    void operator()(MathPolyline& p) const {
        for (MathPoint& point : p.points) point = {point.x + dx, point.y + dy};
    }
    void operator()(MathDot& d) const { d.centre = {d.centre.x + dx, d.centre.y + dy}; }
    void operator()(MathRing& r) const { r.centre = {r.centre.x + dx, r.centre.y + dy}; }
};

}  // namespace

void append_box(MathBox& parent, MathBox child, float dx, float dy) {
    const Shift shift{dx, dy};
    parent.items.reserve(parent.items.size() + child.items.size());
    for (MathItem& item : child.items) {
        std::visit(shift, item);
        parent.items.push_back(std::move(item));
    }
    // y grows downward, so a child with ascent 5 placed at dy = -10 reaches 15 above the parent's
    // baseline.
    parent.ascent = math_max(parent.ascent, child.ascent - dy);
    parent.descent = math_max(parent.descent, child.descent + dy);
}

}  // namespace qorvel
