// One line of text painted at a place, cut with an ellipsis past a width.
#include "theme/text_line.h"

#include <algorithm>
#include <cfloat>
#include <vector>

namespace qorvel {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

float text_width(const ImFont& font, float size, std::string_view text) {
    return font.CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

bool continuation_byte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string fit_text_line(const ImFont& font, float size, std::string_view text, float width) {
    if (text_width(font, size, text) <= width) return std::string(text);
    // The byte lengths of the prefixes that end on a character boundary.
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!continuation_byte(text[i])) ends.push_back(i);
    }
    // Widths grow with the prefix, so the longest prefix that fits with the
    // ellipsis is found by bisection: ends[0, low) fit, ends[high, size) do not.
    std::size_t low = 0;
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        std::string candidate(text.substr(0, ends[middle]));
        candidate += kEllipsis;
        if (text_width(font, size, candidate) <= width) low = middle + 1;
        else high = middle;
    }
    std::string cut(text.substr(0, low == 0 ? 0 : ends[low - 1]));
    cut += kEllipsis;
    return cut;
}

void paint_line(UiContext& context, ImVec2 at, std::string_view text, float size_points, Rgba colour,
                float width_limit_points, bool bold) {
    if (text.empty()) return;
    const float ppp = context.pixels_per_point();
    ImFont* font = context.fonts().font(bold ? FontFamily::bold : FontFamily::proportional, size_points);
    if (font == nullptr) font = ImGui::GetFont();
    // The book may lend a nearby baked size for a frame; drawing at the asked
    // pixel size keeps the layout exact meanwhile.
    const float size = size_points * ppp;
    const float width = std::max(width_limit_points, kLeastLineWidth) * ppp;
    const std::string line = fit_text_line(*font, size, text, width);
    ImGui::GetWindowDrawList()->AddText(font, size, at, to_imgui(colour), line.data(), line.data() + line.size());
}

}  // namespace qorvel
