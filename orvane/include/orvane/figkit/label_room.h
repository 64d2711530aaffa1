// Room for value labels on a figure: what is already drawn (strokes, dots,
// texts) as boxes, and labels placed at the first of their candidate spots
// that stays on the canvas and clear of all of it.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace orvane::figkit {

// A box in figure units, x to the right and y downwards.
struct InkBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Where a label's baseline starts, ends or is centred, by its anchor:
// "start", "middle" or "end".
struct LabelSpot {
    double x = 0;
    double y = 0;
    std::string_view anchor = "start";
};

// The ink a monospace label of `chars` characters at font size `size`
// covers at that spot (digits, points and signs: nothing below the
// baseline), with a unit to spare all round.
InkBox label_ink(const LabelSpot& spot, std::size_t chars, double size);

struct LabelRoom {
    double width = 520;
    double height = 1e9;  // open below until the figure knows its height
    std::vector<InkBox> taken;

    // A stroke of width up to 3 from one point to another (axis-parallel
    // strokes are what the box of the two points holds exactly).
    void stroke(double x1, double y1, double x2, double y2);
    void take(const InkBox& box) { taken.push_back(box); }
    // Inside the canvas, a unit off its sides, and touching nothing taken.
    bool clear(const InkBox& box) const;
    bool on_canvas(const InkBox& box) const;

    // The first candidate whose label is clear; else the first that stays on
    // the canvas; else the first moved across onto it. Its ink is taken.
    LabelSpot place(std::span<const LabelSpot> candidates, std::size_t chars, double size);
};

}  // namespace orvane::figkit
