// The kit's x-y plot under construction: plot area x 84..500, y 280 up to 44
// in a figure 520 wide and 340 high. plot_frame and log_bar_frame start one
// with its grid, frame, titles and the clip path "CLIPID"; the marks add to
// its body (later marks lie over earlier ones) and record the pixels they
// cover, which finish() keeps the legend off.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/figkit/axis.h"
#include "orvane/figkit/point_helpers.h"
#include "orvane/figkit/text_blocks.h"

namespace orvane::figkit {

struct PlotFrame {
    std::string body;
    std::vector<LegendEntry> legend;
    std::vector<Point> occupied;  // pixels
    Axis x;
    Axis y;
    double height = 340;

    // A text kept inside the figure by its estimated width; nothing for an
    // empty text. Records nothing as occupied.
    void label(double px, double py, std::string_view anchor, std::string_view class_name, std::string_view text);

    // A clipped polyline through the drawable points (a gap where one is not);
    // a non-empty label adds a legend entry once something was drawn.
    void curve(std::span<const Point> points, std::string_view class_name, std::string_view legend_label,
               bool dashed);
    // Circles at the drawable points inside both ranges.
    void markers(std::span<const Point> points, std::string_view class_name, double radius);
    // A bar at data x from y_from to y_to, clamped to the plot area, at least half a unit high.
    void bar(double at_x, double y_from, double y_to, double width, std::string_view class_name);
    // Dashed reference lines at a data value inside the range, with an optional label.
    void vline(double at_x, std::string_view text);
    void hline(double at_y, std::string_view text);
    // The ring around the answer and its label beside (or below) it.
    void mark_answer(double at_x, double at_y, std::string_view text);

    // The body with the legend placed where it covers the fewest marks: a box
    // in one of four corners, or one row above the plot when every corner
    // covers more than two marks and the row fits. The frame is unchanged.
    std::string finish() const;
};

PlotFrame plot_frame(double xa, double xb, double ya, double yb, bool x_log, bool y_log, bool x_padded,
                     bool y_padded, std::string_view x_title, std::string_view y_title, std::string_view title);

// Bars of n categories (slot i centred at i + 0.5) on a padded log value axis.
PlotFrame log_bar_frame(std::size_t n, double a, double b, std::string_view y_title, std::string_view title);

// Category labels under a log_bar_frame, cut to 10 characters.
void log_bar_labels(PlotFrame& frame, std::span<const std::pair<double, std::string>> items);
inline void log_bars(PlotFrame& frame, std::span<const std::pair<double, std::string>> items) {
    log_bar_labels(frame, items);
}

}  // namespace orvane::figkit
