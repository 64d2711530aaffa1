// Text made of runs of different fonts, sizes and colours, wrapped at a
// width and drawn as one item: the answer's value with its unit, wrapped
// sentences, and the formula's plain-text runs with raised and lowered
// scripts.
//
//   layout_runs   runs, wrap width (pixels) -> pieces placed on lines
//   draw_runs     lays out and draws at the cursor as one item
//   wrapped_text  one run, wrapped at the available width
//
// Lines break at spaces; a word wider than the whole line breaks between
// characters, so long sequences without spaces still wrap. "\n" breaks a
// line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "fonts/font_families.h"
#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

// Where a run sits on its line: on the shared baseline, or against the
// line's top, bottom or middle.
enum class RunAlign { baseline, top, bottom, centre };

struct TextRun {
    ImFont* font = nullptr;  // null: the current font
    float size = 0;          // pixels
    ImU32 colour = 0;
    std::string text;
    RunAlign align = RunAlign::baseline;
};

// A part of one run on one line; `offset` is relative to the layout's
// top-left corner (pixels).
struct PlacedPiece {
    std::size_t run = 0;
    std::size_t begin = 0, end = 0;  // bytes of the run's text
    ImVec2 offset;
};

struct RunsLayout {
    std::vector<PlacedPiece> pieces;
    ImVec2 size;  // pixels
    std::size_t lines = 0;
};

RunsLayout layout_runs(const std::vector<TextRun>& runs, float wrap_width);

// Paints a layout of `runs` with its top-left corner at `at` (pixels),
// reserving nothing.
void paint_layout(const RunsLayout& layout, const std::vector<TextRun>& runs, ImVec2 at);

// Draws the runs at the cursor and reserves their rectangle as one item;
// returns that rectangle's top-left and bottom-right (pixels).
std::pair<ImVec2, ImVec2> draw_runs(const std::vector<TextRun>& runs, float wrap_width);

// A run of `text` in `family` at `size_points`.
TextRun make_run(UiContext& context, FontFamily family, float size_points, Rgba colour, std::string_view text,
                 RunAlign align = RunAlign::baseline);

// One run wrapped at the available width (at least 1 pixel).
void wrapped_text(UiContext& context, FontFamily family, float size_points, Rgba colour, std::string_view text);

// The first `count` characters of UTF-8 text.
std::string_view first_characters(std::string_view text, std::size_t count);

}  // namespace qorvel
