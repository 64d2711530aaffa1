// heat_grid.
#include "figures/heat_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "qo/core/number_format.h"
#include "qo/figures/figure_text.h"
#include "qo/figures/plot_axes.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"

namespace qo {

// Draws a matrix as SVG squares, centred in an area 394 wide and 254 high whose corner is at (110,
// 52). The sizes of cell, font and label step are worked out first from the row and column counts,
// then the note, cells, row labels and column labels are appended in that order. The first row
// sets the column count for the layout, so the rows should be equally long. Colour class shows the
// sign, and opacity the size relative to the largest finite magnitude.
std::string heat_grid(std::span<const std::vector<double>> rows, std::span<const std::string> row_labels,
                      std::span<const std::string> column_labels, std::string_view note) {
    const double r = static_cast<double>(rows.size());
    const double k = rows.empty() ? 0 : static_cast<double>(rows[0].size());
    // Without columns the width sets no limit; infinity drops out of the minimum below and the
    // division by zero is avoided.
    const double across = k == 0 ? std::numeric_limits<double>::infinity() : 394 / k;
    // The tighter direction decides, up to 70. A 10 by 10 grid gets min(39.4, 25.4, 70) = 25.4,
    // and the next line then starts it at 110 + (394 - 254) / 2 = 180.
    const double c = std::min({across, r == 0 ? 70.0 : 254 / r, 70.0});
    const double x0 = 110 + (394 - c * k) / 2;
    double m = 0;
    // Non-finite cells are skipped here, since one infinity would push the other cells to the
    // faintest shade.
    for (const auto& row : rows)
        for (double v : row)
            if (std::isfinite(v)) m = std::max(m, std::fabs(v));
    const double fs = std::min(std::max(0.32 * c, 8.0), 14.0);
    const double lf = std::max(std::min(0.6 * c, 12.0), 8.0);
    // Label steps that keep at most 16 labels a side: 16 rows label each row, 17 rows every
    // second, 40 rows every third.
    const std::size_t p = std::max<std::size_t>(static_cast<std::size_t>(std::ceil(r / 16)), 1);
    const std::size_t q = std::max<std::size_t>(static_cast<std::size_t>(std::ceil(k / 16)), 1);
    // A column label may use the width of the q columns it stands for, at about 7.5 units a
    // character, within 2 to 8 characters. With c = 25.4 and q = 1 that is 3.
    const auto label_length =
        static_cast<std::size_t>(std::clamp(std::floor(c * static_cast<double>(q) / 7.5), 2.0, 8.0));
    // Values are written up to 144 cells, such as 12 by 12.
    const bool value_texts = r * k <= 144;

    std::string svg;
    plot_note(svg, note);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const double v = rows[i][j];
            const double x = x0 + static_cast<double>(j) * c;
            const double y = 52 + static_cast<double>(i) * c;
            // A missing cell is drawn at full size, without shade or value, before its number can
            // reach the opacity formula.
            if (!std::isfinite(v)) {
                svg += "<rect class=\"qop-f\" x=\"" + svg_fixed1(x) + "\" y=\"" + svg_fixed1(y) + "\" width=\"" +
                       svg_fixed1(c) + "\" height=\"" + svg_fixed1(c) + "\"/>";
                continue;
            }
            // Opacity runs from 0.12 to 0.90, so small values stay visible. With m = 10, -5 gets
            // 0.12 + 0.39 = 0.51. An all-zero grid takes 0.12 and avoids dividing by zero.
            const double o = m > 0 ? 0.12 + 0.78 * std::fabs(v) / m : 0.12;
            // One unit less than the cell pitch leaves a thin gap between neighbours.
            svg += std::string("<rect class=\"") + (v < 0 ? "qop-hn" : "qop-hp") + "\" x=\"" + svg_fixed1(x) +
                   "\" y=\"" + svg_fixed1(y) + "\" width=\"" + svg_fixed1(c - 1) + "\" height=\"" + svg_fixed1(c - 1) +
                   "\" fill-opacity=\"" + svg_fixed2(o) + "\"/>";
            if (value_texts)
                svg += "<text class=\"qop-ht\" x=\"" + svg_fixed1(x + c / 2) + "\" y=\"" +
                       svg_fixed1(y + c / 2 + 0.35 * fs) + "\" text-anchor=\"middle\"" + svg_font_size(fs) + ">" + svg_escape(format_sig(v, 3)) + "</text>";
        }
    }
    for (std::size_t i = 0; i < row_labels.size(); i += p)
        svg += "<text class=\"qop-lt\" x=\"" + svg_fixed1(x0 - 5) + "\" y=\"" +
               svg_fixed1(52 + (static_cast<double>(i) + 0.5) * c + 4) + "\" text-anchor=\"end\"" +
               svg_font_size(lf) + ">" + svg_escape(shorten_text(row_labels[i], 10)) + "</text>";
    for (std::size_t j = 0; j < column_labels.size(); j += q)
        svg += "<text class=\"qop-lt\" x=\"" + svg_fixed1(x0 + (static_cast<double>(j) + 0.5) * c) + "\" y=\"" +
               svg_fixed1(52 + r * c + 15) + "\" text-anchor=\"middle\"" + svg_font_size(lf) + ">" +
               svg_escape(tail_label(column_labels[j], label_length)) + "</text>";
    return svg;
}

}  // namespace qo
