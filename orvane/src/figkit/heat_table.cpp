// heat_table: layout, cells, path, ring and headers.
#include "orvane/figkit/heat_table.h"

#include <algorithm>
#include <cmath>

#include "figkit/number_text.h"
#include "figkit/svg_text.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {
namespace {

using qo::svg_fixed1;

// Draws a table of optional numbers as SVG text, shading each value by its size against the
// largest magnitude in the table. layout_of first fixes the cell side, grid origin and font sizes,
// and all later coordinates are computed from that one Layout. heat_table then appends titles,
// cells, path frames, ring and headers in that order; SVG paints later elements over earlier ones,
// so the frames lie on top of the cells.
struct Layout {
    double c = 0;   // cell side
    double x0 = 0;  // grid left
    double y0 = 0;  // grid top
    double f = 0;   // value font size
    double h = 0;   // header font size
    // The most characters a value may have before heat_value_text shortens it.
    std::size_t limit = 0;
};

// Both rows and columns must be above 0, as they are divided by; heat_table returns early for an
// empty table.
Layout layout_of(std::size_t rows, std::size_t columns, std::span<const std::string> row_labels,
                 std::string_view column_axis_label, std::string_view title) {
    std::size_t longest = 0;
    for (const std::string& label : row_labels) longest = std::max(longest, char_count(label));
    const double left = row_labels.empty() ? 60 : 8.0 * static_cast<double>(longest) + 52;
    const double n_rows = static_cast<double>(rows);
    const double n_cols = static_cast<double>(columns);
    Layout l;
    // The tightest of the width, the height and 52 sets the side, but never below 14. For 20 rows
    // and columns with one-character labels, left is 60 and the side is min(52, 22, 28) = 22.
    l.c = std::max(14.0, std::min({52.0, (500 - left) / n_cols, 560 / n_rows}));
    // Centres the grid between left and 500: three cells of 52 with left 60 start at 60 + (440 -
    // 156) / 2 = 202.
    l.x0 = left + (500 - left - n_cols * l.c) / 2;
    // The last 18 is the strip for the column headers. With a title and an axis label the grid
    // starts at 70, with neither at 38.
    l.y0 = (title.empty() ? 20 : 34) + (column_axis_label.empty() ? 0 : 18) + 18;
    l.f = std::min(13.0, std::max(8.0, 0.36 * l.c));
    // A side of 52 gives font 13 and floor(50 / 8.06) = 6 characters; a side of 14 gives font 8
    // and 2 characters.
    l.limit = static_cast<std::size_t>(std::max(2.0, std::floor((l.c - 2) / (0.62 * l.f))));
    l.h = std::min(13.0, std::max(9.0, 0.5 * l.c));
    return l;
}

void draw_cell(std::string& svg, const Layout& l, double x, double y, double v, double largest, unsigned digits) {
    // Opacity runs from 0.06 for zero to 0.76 for the largest magnitude; the sign shows only in
    // the class. A table of zeros has largest 0, and the test avoids dividing by it.
    const double alpha = largest > 0 ? 0.06 + 0.7 * std::fabs(v) / largest : 0.06;
    svg += "<rect class=\"" + std::string(v < 0 ? "qop-hn" : "qop-hp") + "\" x=\"" + svg_fixed1(x) + "\" y=\"" +
           svg_fixed1(y) + "\" width=\"" + svg_fixed1(l.c - 1) + "\" height=\"" + svg_fixed1(l.c - 1) +
           "\" fill-opacity=\"" + qo::svg_fixed2(alpha) + "\"/>";
    const std::string text = heat_value_text(v, digits, l.limit);
    // A text still wider than its cell gets a smaller font, down to 7.
    const double chars = static_cast<double>(char_count(text));
    // Eight characters in a cell of 52 give floor(48 / 4.96) = 9.
    const double f = std::max(7.0, std::min(l.f, std::floor((l.c - 4) / (0.62 * chars))));
    svg += "<text class=\"qop-ht\" x=\"" + svg_fixed1(x + l.c / 2) + "\" y=\"" + svg_fixed1(y + l.c / 2 + 0.35 * f) +
           "\" text-anchor=\"middle\"" + qo::svg_font_size(f) + ">" + xml_escape(text) + "</text>";
}

}  // namespace

// The two-digit form is returned even if it is still over the limit; draw_cell then shrinks the
// font.
std::string heat_value_text(double v, unsigned digits, std::size_t limit) {
    std::string text = number_text(v, digits);
    if (char_count(text) > limit) text = qo::format_sig(v, 2);
    return text;
}

HeatTable heat_table(std::span<const HeatRow> rows, std::span<const std::string> row_labels,
                     std::span<const std::string> column_labels, std::string_view row_axis_label,
                     std::string_view column_axis_label, std::string_view title, std::optional<CellIndex> ring,
                     std::span<const CellIndex> path, unsigned digits) {
    if (rows.empty() || rows.front().empty()) return {};
    // The first row alone sets the grid width, so the other rows should have the same length.
    const std::size_t columns = rows.front().size();
    const Layout l = layout_of(rows.size(), columns, row_labels, column_axis_label, title);
    const double grid_w = static_cast<double>(columns) * l.c;
    const double grid_h = static_cast<double>(rows.size()) * l.c;
    // A NaN cell leaves largest unchanged, because comparing with it is false.
    double largest = 0;
    for (const HeatRow& row : rows)
        for (const auto& cell : row)
            if (cell) largest = std::max(largest, std::fabs(*cell));

    HeatTable table;
    std::string& svg = table.svg;
    if (!title.empty())
        svg += "<text class=\"qop-mt\" x=\"16\" y=\"22\">" + xml_escape(truncate_text(title, 54)) + "</text>";
    if (!column_axis_label.empty())
        svg += "<text class=\"qop-lt\" x=\"" + svg_fixed1(l.x0 + grid_w / 2) + "\" y=\"" + svg_fixed1(l.y0 - 22) +
               "\" text-anchor=\"middle\">" + xml_escape(column_axis_label) + "</text>";
    svg += "<text class=\"qop-lt\" transform=\"translate(18," + svg_fixed1(l.y0 + grid_h / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">" + xml_escape(row_axis_label) + "</text>";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double y = l.y0 + static_cast<double>(i) * l.c;
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const double x = l.x0 + static_cast<double>(j) * l.c;
            if (rows[i][j]) {
                draw_cell(svg, l, x, y, *rows[i][j], largest, digits);
            } else if (!(j < column_labels.size() && column_labels[j].empty())) {
                // A missing value gets an outlined cell, unless its column has an empty header:
                // such a column stays blank and serves as a gap.
                svg += "<rect class=\"qop-f\" x=\"" + svg_fixed1(x) + "\" y=\"" + svg_fixed1(y) + "\" width=\"" +
                       svg_fixed1(l.c - 1) + "\" height=\"" + svg_fixed1(l.c - 1) + "\"/>";
            }
        }
    }
    // Pairs are row, then column. The frame lies half a unit inside the cell's rectangle on every
    // side.
    for (const auto& [r, k] : path)
        svg += "<rect class=\"qop-k\" x=\"" + svg_fixed1(l.x0 + static_cast<double>(k) * l.c + 0.5) + "\" y=\"" +
               svg_fixed1(l.y0 + static_cast<double>(r) * l.c + 0.5) + "\" width=\"" + svg_fixed1(l.c - 2) +
               "\" height=\"" + svg_fixed1(l.c - 2) + "\"/>";
    // One unit outside the cell's rectangle on every side, so the ring surrounds the shading.
    if (ring)
        svg += "<rect class=\"qop-c2\" x=\"" + svg_fixed1(l.x0 + static_cast<double>(ring->second) * l.c - 1) +
               "\" y=\"" + svg_fixed1(l.y0 + static_cast<double>(ring->first) * l.c - 1) + "\" width=\"" +
               svg_fixed1(l.c + 1) + "\" height=\"" + svg_fixed1(l.c + 1) + "\" style=\"stroke-width:3\"/>";
    const std::string header_size = qo::svg_font_size(l.h);
    for (std::size_t i = 0; i < row_labels.size(); ++i)
        svg += "<text class=\"qop-bt\" x=\"" + svg_fixed1(l.x0 - 6) + "\" y=\"" +
               svg_fixed1(l.y0 + (static_cast<double>(i) + 0.5) * l.c + 4) +
               "\" text-anchor=\"end\"" + header_size + ">" + xml_escape(row_labels[i]) + "</text>";
    for (std::size_t j = 0; j < column_labels.size(); ++j)
        svg += "<text class=\"qop-bt\" x=\"" + svg_fixed1(l.x0 + (static_cast<double>(j) + 0.5) * l.c) + "\" y=\"" +
               svg_fixed1(l.y0 - 6) + "\" text-anchor=\"middle\"" + header_size + ">" +
               xml_escape(column_labels[j]) + "</text>";
    table.height = l.y0 + grid_h + 16;
    return table;
}

}  // namespace orvane::figkit
