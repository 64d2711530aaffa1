// The typesetter's box model. A laid-out formula is a `MathBox`: drawing
// items placed relative to the left end of its baseline (x to the right,
// y downward), with a width, an ascent above the baseline and a descent
// below it, all in points. Every distance of the typesetter is a multiple
// of the current font size F; the math axis lies at y = -0.3 F.
#pragma once

#include <imgui.h>

#include <string>
#include <variant>
#include <vector>

#include "fonts/font_book.h"

namespace qorvel {

struct MathPoint {
    float x = 0;
    float y = 0;
};

// A text run: drawn from a baked font scaled to `size` points, its top-left
// corner at `at`.
struct MathText {
    ImFont* font = nullptr;
    float size = 0;
    ImU32 colour = 0;
    std::string text;
    MathPoint at;
};

struct MathRule {  // a filled rectangle
    MathPoint min, max;
};

struct MathPolyline {  // an open stroked line
    std::vector<MathPoint> points;
    float width = 0;
};

struct MathDot {  // a filled circle
    MathPoint centre;
    float radius = 0;
};

struct MathRing {  // a circle outline
    MathPoint centre;
    float radius = 0;
    float width = 0;
};

using MathItem = std::variant<MathText, MathRule, MathPolyline, MathDot, MathRing>;

struct MathBox {
    std::vector<MathItem> items;
    float width = 0;
    float ascent = 0;
    float descent = 0;
    bool single_letter = false;  // an italic identifier of one character
};

struct MathStyle {
    float size = 0;       // F
    float base_size = 0;  // B, the formula's top-level size
    bool display = false;
};

// What layout reads besides the tree: where text runs get their fonts, and
// the colours fixed into text runs (formula text, and prose "t" runs).
struct MathContext {
    FontBook* fonts = nullptr;
    ImU32 math_colour = IM_COL32_WHITE;
    ImU32 text_colour = IM_COL32_WHITE;
};

// NaN-ignoring maximum: a NaN operand yields the other one.
float math_max(float a, float b);

// The script size: 0.71 F, never below half the base size.
float script_size(float size, float base_size);

// Moves the child's items by (dx, dy) onto the parent and widens the
// parent's ascent and descent; the parent's width is the caller's.
void append_box(MathBox& parent, MathBox child, float dx, float dy);

}  // namespace qorvel
