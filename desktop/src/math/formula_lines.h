// Fitting a formula to its pane: a formula wider than the room is cut into
// pieces at its wide spaces (one em or more) at the top level, the pieces
// are filled greedily into lines joined by one-em spaces, and a line still
// too wide is shrunk once, to no less than 70 %.
#pragma once

#include <vector>

#include "qo/json/json_value.h"
#include "math/math_box.h"

namespace qorvel {

inline constexpr float kFormulaSize = 21.0f;     // a capability's formula
inline constexpr float kConditionSize = 15.5f;   // a "Holds when" condition
inline constexpr float kConditionLeast = 11.625f;

// The tree's pieces: a group is cut at each child ["s", w] with w >= 0.99
// that follows a non-empty piece (the space is dropped); any other tree is
// its only piece.
std::vector<qo::json::Value> formula_pieces(const qo::json::Value& tree);

// The laid-out lines of a checked tree for a room `room` points wide
// (measured as at least 80).
std::vector<MathBox> formula_lines(FontBook& fonts, ImU32 colour, const qo::json::Value& tree, float room);

// A checked condition tree laid out for a room `room` points wide (at least
// 80), shrunk to fit but not below 11.625 points.
MathBox condition_formula(FontBook& fonts, ImU32 colour, const qo::json::Value& tree, float room);

}  // namespace qorvel
