// A selectable row of the navigation lists.
#include "theme/list_row.h"

#include <algorithm>
#include <string>

#include "theme/text_line.h"

namespace qorvel {

ButtonResult list_row(UiContext& context, const Palette& palette, std::string_view label, bool selected,
                      bool emphasised) {
    const float ppp = context.pixels_per_point();
    const float width = ImGui::GetContentRegionAvail().x;
    const std::string id(label);
    // ImGui refuses an empty item; a panel squeezed to nothing still gets a
    // row one pixel wide.
    ButtonResult row;
    row.clicked = ImGui::InvisibleButton(id.empty() ? "##row" : id.c_str(), {std::max(width, 1.0f),
                                                                             kListRowHeight * ppp});
    row.hovered = ImGui::IsItemHovered();
    row.min = ImGui::GetItemRectMin();
    row.max = ImGui::GetItemRectMax();
    // A row scrolled out of view skips the painting but still takes its place in the layout and
    // returns its response.
    if (ImGui::IsItemVisible()) {
        ImDrawList* draw = ImGui::GetWindowDrawList();
        if (selected) {
            draw->AddRectFilled(row.min, row.max, to_imgui(palette.accent_soft), 7 * ppp);
            // The bar is centred in the row: 6 points above, 15 of bar and 6 below make the 27 of
            // kListRowHeight.
            const ImVec2 bar{row.min.x, row.min.y + 6 * ppp};
            draw->AddRectFilled(bar, {bar.x + 3 * ppp, bar.y + 15 * ppp}, to_imgui(palette.accent), 2 * ppp);
        } else if (row.hovered) {
            draw->AddRectFilled(row.min, row.max, to_imgui(palette.hover), 7 * ppp);
        }
        const float middle = (row.min.y + row.max.y) * 0.5f;
        // The 18 points are 10 on the left and 8 on the right: a 200-point row leaves 182 for the
        // label.
        paint_line(context, {row.min.x + 10 * ppp, middle - 9 * ppp}, label, 13.5f,
                   selected || emphasised ? palette.accent : palette.text, width / ppp - 18, false);
    }
    if (row.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    return row;
}

}  // namespace qorvel
