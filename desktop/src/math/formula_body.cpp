// Typeset formulas in the explanation pane: the formula card and the "Holds when" conditions.
#include "math/formula_body.h"

#include <algorithm>

#include "math/formula_lines.h"
#include "math/math_paint.h"
#include "model/math_node_check.h"

namespace qorvel {

// Connects the point-based typesetter to ImGui's pixel-based layout. Lines are first typeset for a
// given room, can then be measured for the height of their card, and are finally drawn at the
// cursor. Room goes in divided by the pixels per point, and box extents are multiplied by it again
// when they come back. The measuring and drawing functions share the same padding and must change
// together.
std::optional<std::vector<MathBox>> typeset_formula(UiContext& context, const qo::json::Value* tree, Rgba colour,
                                                    float room_pixels) {
    if (!tree || !check_math_node(*tree)) return std::nullopt;
    const float ppp = context.pixels_per_point();
    return formula_lines(context.fonts(), to_imgui(colour), *tree, room_pixels / ppp);
}

float formula_lines_height(UiContext& context, const std::vector<MathBox>& lines) {
    const float ppp = context.pixels_per_point();
    float height = 0;
    // The extra 4 points are the padding draw_formula_lines adds: 2 above the ascent and 2 below
    // the descent.
    for (const MathBox& line : lines) height += (line.ascent + line.descent + 4) * ppp;
    if (lines.size() > 1) height += static_cast<float>(lines.size() - 1) * ImGui::GetStyle().ItemSpacing.y;
    return height;
}

namespace {

// Paints a box whose baseline starts `baseline_down` points below the top
// of the rectangle at `min`, clipped 2 points around the rectangle.
void paint_in_rect(UiContext& context, const MathBox& box, ImVec2 min, ImVec2 max, float baseline_down, Rgba colour) {
    // Skipping the paint does not disturb the layout, because callers have already reserved the
    // space with Dummy.
    if (!ImGui::IsRectVisible(min, max)) return;
    const float ppp = context.pixels_per_point();
    ImDrawList& list = *ImGui::GetWindowDrawList();
    list.PushClipRect({min.x - 2 * ppp, min.y - 2 * ppp}, {max.x + 2 * ppp, max.y + 2 * ppp}, true);
    paint_math_items(list, {min.x, min.y + baseline_down * ppp}, ppp, box, to_imgui(colour));
    list.PopClipRect();
}

}  // namespace

void draw_formula_lines(UiContext& context, const std::vector<MathBox>& lines, float room_pixels, Rgba colour) {
    const float ppp = context.pixels_per_point();
    // The same 80-point floor that formula_lines applies, so a line fitted to that minimum is not
    // cut narrower here.
    const float room = std::max(room_pixels, 80 * ppp);
    for (const MathBox& line : lines) {
        // A line that is still too wide after shrinking gets a rectangle of the room's width, and
        // its overhang is clipped.
        const ImVec2 size{std::min(line.width * ppp, room), (line.ascent + line.descent + 4) * ppp};
        // The position is read before Dummy, which moves the cursor to the next line.
        const ImVec2 min = ImGui::GetCursorScreenPos();
        const ImVec2 max{min.x + size.x, min.y + size.y};
        ImGui::Dummy(size);
        paint_in_rect(context, line, min, max, 2 + line.ascent, colour);
    }
}

void condition_row_formula(UiContext& context, Rgba text, Rgba accent, const qo::json::Value& tree,
                           float row_pixels) {
    const float ppp = context.pixels_per_point();
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float row_height = ImGui::GetFrameHeight();
    const float gap = ImGui::GetStyle().ItemSpacing.x;

    ImFont* font = ImGui::GetFont();
    const char* bullet = "\xE2\x80\xA2";
    const ImVec2 bullet_size = ImGui::CalcTextSize(bullet);
    // The bullet and one item gap come off the row before the formula is fitted, again with at
    // least 80 points left.
    const float room = std::max(row_pixels - bullet_size.x - gap, 80 * ppp);
    const MathBox box = condition_formula(context.fonts(), to_imgui(text), tree, room / ppp);
    const ImVec2 size{std::min(box.width * ppp, room), (box.ascent + box.descent + 2) * ppp};
    // The taller of a normal frame row and the formula sets the height; bullet and formula are
    // each centred in it.
    const float height = std::max(row_height, size.y);

    ImGui::GetWindowDrawList()->AddText(font, ImGui::GetFontSize(),
                                        {start.x, start.y + (height - bullet_size.y) * 0.5f}, to_imgui(accent),
                                        bullet);
    const ImVec2 min{start.x + bullet_size.x + gap, start.y + (height - size.y) * 0.5f};
    const ImVec2 max{min.x + size.x, min.y + size.y};
    ImGui::Dummy({bullet_size.x + gap + size.x, height});
    // The baseline offset of 1 point matches the 2 points of padding in size.y, one above and one
    // below.
    paint_in_rect(context, box, min, max, 1 + box.ascent, text);
}

}  // namespace qorvel
