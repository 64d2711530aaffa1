// The fixed layout of the engine's x-y plots: plot area x 96..504, y 44..278
// in a 520 by 340 frame.
//
//   PlotAxis         data range, pixel range, logarithmic flag
//   axis_position    the pixel of a data value
//   plot_axis_ticks  at most 12 linear ticks, at most 6 powers of ten
//   draw_plot_axes   grid, tick labels, frame, axis labels, note
//   plot_note        the note line at the top left
//   right_legend     boxes with labels at the top right
//   sans_text_width  a semi-bold sans text's width, a little over
//   centred_on_canvas  a centred text's x, moved in off the sides
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

struct PlotAxis {
    double lo = 0;
    double hi = 1;
    double from = 0;
    double to = 1;
    bool log = false;
};
// The other pieces' name for the same record.
using PlotScale = PlotAxis;

struct LegendItem {
    std::string label;
    std::string box_class;
};

double axis_position(const PlotAxis& axis, double value);
std::vector<double> plot_axis_ticks(const PlotAxis& axis);
void draw_plot_axes(std::string& svg, const std::optional<PlotAxis>& x, const std::optional<PlotAxis>& y,
                    std::string_view x_label, std::string_view y_label, std::string_view note);
void plot_note(std::string& svg, std::string_view note);
void right_legend(std::string& svg, std::span<const LegendItem> items);
// The width of a text in the semi-bold sans of axis labels and bar values at
// a font size, by the kind of each character, a little over what the common
// faces draw.
double sans_text_width(std::string_view text, double size);
// The x of a text centred at x and `width` wide, moved in to keep two units
// off either side of the 520-wide canvas.
double centred_on_canvas(double x, double width);

}  // namespace qo
