// The two ends of the typesetter the window and the self-test use:
//
//   measure_formula   checks and lays a tree out without drawing: its
//                     width, ascent and descent, or why it cannot be set
//   paint_math_items  draws a laid-out box into an ImGui draw list with the
//                     left end of its baseline at a screen position
//   layout_formula    check-free layout of a whole formula at a style
#pragma once

#include <array>
#include <expected>
#include <string>

#include <imgui.h>

#include "qo/json/json_value.h"
#include "math/math_box.h"

namespace qorvel {

using FormulaSize = std::array<float, 3>;  // width, ascent, descent (points)

std::expected<FormulaSize, std::string> measure_formula(FontBook& fonts, const qo::json::Value& tree, float size);

MathBox layout_formula(FontBook& fonts, ImU32 colour, const qo::json::Value& tree, const MathStyle& style);

// `origin` is in screen pixels; items are in points, scaled by
// `pixels_per_point`. Shapes take `colour`; text runs keep their own.
void paint_math_items(ImDrawList& painter, ImVec2 origin, float pixels_per_point, const MathBox& box, ImU32 colour);

// A float in its shortest decimal text that reads back the same ("0",
// "12.5", "NaN", "inf").
std::string shortest_float_text(float x);

}  // namespace qorvel
