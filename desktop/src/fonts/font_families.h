// The window's font families: ordered lists of font names, a glyph coming
// from the first font of the list that has it.
//
//   proportional  ui, sans, <toolkit defaults>
//   monospace     ui-mono, mono, <toolkit defaults>, sans
//   bold          ui-bold, bold, sans, <the whole proportional list>
//   math          serif, <proportional>
//   math-it       serif-it, serif, <proportional>
//   math-bf       serif-bf, serif, <proportional>
//
// "<toolkit defaults>" is Dear ImGui's own built-in face.
#pragma once

#include <string_view>
#include <vector>

namespace qorvel {

enum class FontFamily { proportional, monospace, bold, math, math_it, math_bf };

// The name the toolkit's built-in face has in these lists.
inline constexpr std::string_view kToolkitDefaultFont = "toolkit-default";

std::vector<std::string_view> font_family_list(FontFamily family);

}  // namespace qorvel
