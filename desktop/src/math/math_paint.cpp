// Laying out and painting a formula, and measuring one without painting.
#include "math/math_paint.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "math/math_layout.h"
#include "model/math_node_check.h"

namespace qorvel {

// Runs a formula from tree to pixels. measure_formula checks the tree, lays it out through
// layout_formula and returns its extents or a reason for failure. paint_math_items takes a
// finished box and sends its items through Painter, which maps points to screen pixels.
std::string shortest_float_text(float x) {
    // Handled before to_chars so that NaN has one spelling whatever its sign.
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x);
    return error == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

MathBox layout_formula(FontBook& fonts, ImU32 colour, const qo::json::Value& tree, const MathStyle& style) {
    const MathContext context{&fonts, colour, colour};
    return layout_math_node(context, tree, style);
}

std::expected<FormulaSize, std::string> measure_formula(FontBook& fonts, const qo::json::Value& tree, float size) {
    // The check must come first, because layout assumes a tree that passed it.
    if (auto checked = check_math_node(tree); !checked) return std::unexpected(checked.error());
    // Only the extents are read, so the colour has no effect here. Size and base size are equal,
    // as at the top of a formula.
    const MathBox box = layout_formula(fonts, IM_COL32_WHITE, tree, {size, size, true});
    // A formula with no width is an error too, so an empty box is reported rather than returned as
    // a size.
    if (!std::isfinite(box.width) || !std::isfinite(box.ascent) || !std::isfinite(box.descent) || !(box.width > 0)) {
        return std::unexpected(fmt::format("empty or not finite: {} x {}+{}", shortest_float_text(box.width),
                                           shortest_float_text(box.ascent), shortest_float_text(box.descent)));
    }
    return FormulaSize{box.width, box.ascent, box.descent};
}

namespace {

struct Painter {
    ImDrawList& list;
    ImVec2 origin;
    float k;
    ImU32 colour;

    // With origin (100, 200) and k = 2, the point (3, -5) lands at (106, 190).
    ImVec2 at(MathPoint p) const { return {origin.x + p.x * k, origin.y + p.y * k}; }

    void operator()(const MathText& t) const {
        if (t.text.empty() || !t.font) return;
        list.AddText(t.font, t.size * k, at(t.at), t.colour, t.text.data(), t.text.data() + t.text.size());
    }
    void operator()(const MathRule& r) const { list.AddRectFilled(at(r.min), at(r.max), colour); }
    void operator()(const MathPolyline& p) const {
        if (p.width <= 0 || (colour & IM_COL32_A_MASK) == 0 || p.points.size() < 2) return;
        std::vector<ImVec2> points;
        points.reserve(p.points.size());
        for (const MathPoint& point : p.points) points.push_back(at(point));
        // Flags of 0 leave the path open, which the root sign needs.
        list.AddPolyline(points.data(), static_cast<int>(points.size()), colour, 0, p.width * k);
    }
    void operator()(const MathDot& d) const { list.AddCircleFilled(at(d.centre), d.radius * k, colour, 16); }
    void operator()(const MathRing& r) const { list.AddCircle(at(r.centre), r.radius * k, colour, 20, r.width * k); }
};

}  // namespace

void paint_math_items(ImDrawList& painter, ImVec2 origin, float pixels_per_point, const MathBox& box, ImU32 colour) {
    const Painter paint{painter, origin, pixels_per_point, colour};
    // Items are drawn in list order. Each kind of item needs its own overload in Painter, or this
    // does not compile.
    for (const MathItem& item : box.items) std::visit(paint, item);
}

}  // namespace qorvel
