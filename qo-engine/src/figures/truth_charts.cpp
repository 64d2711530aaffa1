// truth_table_chart and karnaugh_map_chart.
#include "figures/truth_charts.h"

#include <algorithm>
#include <cmath>

#include "qo/core/number_format.h"
#include "qo/figures/plot_axes.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"

namespace qo {
namespace {

// Draws truth values as SVG fragments, either as a table with one row per assignment or as a
// Karnaugh map of a single column. Both charts number assignments alike, with the first variable
// as the highest bit, and use that number to look up values and to place the ring. Sizes are
// worked out first from the count of rows and columns, then the text and rectangles are appended
// in painting order.
const char* cell_class(double v) { return v == 0 ? "qop-b4" : "qop-b"; }

// Inserts `text` as it stands, so callers must escape names and formatted values before passing
// them.
std::string text_at(const char* cls, double x, double y, double f, std::string_view text) {
    return std::string("<text class=\"") + cls + "\" x=\"" + svg_fixed1(x) + "\" y=\"" + svg_fixed1(y) +
           "\" text-anchor=\"middle\"" + svg_font_size(f) + ">" + std::string(text) + "</text>";
}

std::string rect(const char* cls, double x, double y, double w, double h) {
    return std::string("<rect class=\"") + cls + "\" x=\"" + svg_fixed1(x) + "\" y=\"" + svg_fixed1(y) +
           "\" width=\"" + svg_fixed1(w) + "\" height=\"" + svg_fixed1(h) + "\"/>";
}

// A column shorter than the number of assignments reads as having no value there, instead of being
// indexed past its end.
std::optional<double> entry(std::span<const std::optional<double>> values, std::size_t k) {
    return k < values.size() ? values[k] : std::nullopt;
}

// Gives 0, 1, 3, 2 for 0 to 3: neighbouring positions differ in one bit, which is what lets
// adjacent map cells differ in one variable.
std::size_t gray(std::size_t i) { return i ^ (i / 2); }

}  // namespace

std::string bit_string(std::size_t value, std::size_t digits) {
    std::string out;
    // Testing before the decrement lets the unsigned index reach 0 and stop; zero digits give an
    // empty string.
    for (std::size_t i = digits; i-- > 0;) out += ((value >> i) & 1) != 0 ? '1' : '0';
    return out;
}

// For n = 3 and k = 5 this gives 1, 0, 1, so the first variable changes slowest down the table.
std::vector<int> assignment_bits(std::size_t n, std::size_t k) {
    std::vector<int> bits;
    for (std::size_t i = 0; i < n; ++i) bits.push_back(static_cast<int>((k >> (n - 1 - i)) & 1));
    return bits;
}

std::string truth_table_chart(std::span<const std::string> variables, std::span<const TruthColumn> columns,
                              std::optional<std::size_t> ring, std::string_view note) {
    const std::size_t n = variables.size();
    const std::size_t m = columns.size();
    const std::size_t rows = std::size_t{1} << n;
    // The extra row is the header. Four variables make 17 rows of about 17.6 each, filling the 300
    // units; three make 9 rows capped at 24, so the table is 216 high and `top` becomes 42 + 34 =
    // 76.
    const double h = std::min(300.0 / static_cast<double>(rows + 1), 24.0);
    const double w = std::min(440.0 / static_cast<double>(std::max<std::size_t>(n + m, 1)), 72.0);
    const double height = h * static_cast<double>(rows + 1);
    const double top = (300 - height) / 2 + 34;
    const double width = w * static_cast<double>(n + m);
    const double left = (520 - width) / 2;
    const double b = 0.72 * h;
    const double f = std::clamp(b, 8.0, 14.0);
    // Header names are cut to what the column width holds: a 72 wide column allows 10 characters,
    // and very narrow ones still get 3.
    const auto limit = static_cast<std::size_t>(std::max(std::floor(w / 6.8), 3.0));

    std::string svg;
    plot_note(svg, note);
    for (std::size_t c = 0; c < n + m; ++c) {
        const std::string& name = c < n ? variables[c] : columns[c - n].name;
        // Shortening comes before escaping, since cutting escaped text could split an entity and
        // break the SVG.
        svg += text_at("qop-bt", (static_cast<double>(c) + 0.5) * w + left, top + b, f,
                       svg_escape(shorten_text(name, limit)));
    }
    const double s = left + static_cast<double>(n) * w;
    svg += "<line class=\"qop-g\" x1=\"" + svg_fixed1(s) + "\" y1=\"" + svg_fixed1(top) + "\" x2=\"" + svg_fixed1(s) +
           "\" y2=\"" + svg_fixed1(top + height) + "\"/><line class=\"qop-g\" x1=\"" + svg_fixed1(left) + "\" y1=\"" +
           svg_fixed1(top + h) + "\" x2=\"" + svg_fixed1(left + width) + "\" y2=\"" + svg_fixed1(top + h) + "\"/>";
    for (std::size_t k = 0; k < rows; ++k) {
        const double y = top + static_cast<double>(k + 1) * h;
        const std::vector<int> bits = assignment_bits(n, k);
        for (std::size_t i = 0; i < n; ++i)
            svg += text_at("qop-t", (static_cast<double>(i) + 0.5) * w + left, y + b, f, bits[i] != 0 ? "1" : "0");
        for (std::size_t j = 0; j < m; ++j) {
            const double u = s + static_cast<double>(j) * w;
            // A missing value shows as a dash without a filled cell, which keeps it apart from a
            // computed 0.
            if (auto v = entry(columns[j].values, k)) {
                svg += rect(cell_class(*v), u + 3, y + 1, w - 6, h - 2);
                svg += text_at("qop-bt", u + w / 2, y + b, f, svg_escape(format_sig(*v, 4)));
            } else {
                svg += text_at("qop-t", u + w / 2, y + b, f, "-");
            }
        }
        // Appended after the row's cells because SVG paints later elements on top.
        if (ring && *ring == k) svg += rect("qop-k", left - 2, y, width + 4, h);
    }
    return svg;
}

std::string karnaugh_map_chart(std::span<const std::string> variables, std::span<const std::optional<double>> values,
                               std::optional<std::size_t> ring, std::string_view note) {
    const std::size_t n = variables.size();
    // The first half of the variables, rounded down, labels the rows and the rest the columns.
    // Five variables give 4 rows by 8 columns, six give 8 by 8.
    const std::size_t r = n / 2;
    const std::size_t c = n - r;
    const std::size_t rows = std::size_t{1} << r;
    const std::size_t cols = std::size_t{1} << c;
    // The tightest of width, height and the cap of 48 decides the cell side: 47.5 for five
    // variables, where the width binds, and 30 for six, where the height does.
    const double p = std::min({380.0 / static_cast<double>(cols), 240.0 / static_cast<double>(rows), 48.0});
    const double f = std::clamp(0.4 * p, 8.0, 14.0);
    const double x0 = (380 - static_cast<double>(cols) * p) / 2 + 120;
    auto names = [&](std::size_t from, std::size_t to) {
        std::string out;
        for (std::size_t i = from; i < to; ++i) out += (i > from ? " " : "") + variables[i];
        return svg_escape(out);
    };
    std::string svg;
    plot_note(svg, note);
    svg += "<text class=\"qop-l\" x=\"" + svg_fixed1(x0 + static_cast<double>(cols) * p / 2) +
           "\" y=\"48\" text-anchor=\"middle\">" + names(r, n) + "</text><text class=\"qop-l\" x=\"" +
           svg_fixed1(x0 - 40) + "\" y=\"68\" text-anchor=\"end\">" + names(0, r) + "</text>";
    for (std::size_t j = 0; j < cols; ++j)
        svg += "<text class=\"qop-lt\" x=\"" + svg_fixed1((static_cast<double>(j) + 0.5) * p + x0) +
               "\" y=\"68\" text-anchor=\"middle\">" + bit_string(gray(j), c) + "</text>";
    for (std::size_t i = 0; i < rows; ++i) {
        const double y = 74 + static_cast<double>(i) * p;
        const double ym = y + p / 2;
        svg += "<text class=\"qop-lt\" x=\"" + svg_fixed1(x0 - 6) + "\" y=\"" + svg_fixed1(ym + 4) +
               "\" text-anchor=\"end\">" + bit_string(gray(i), r) + "</text>";
        for (std::size_t j = 0; j < cols; ++j) {
            const double x = x0 + static_cast<double>(j) * p;
            // Turns the map position back into an assignment number, with the row variables as the
            // high bits. For five variables, row 2 and column 3 give gray codes 3 and 2, so a = 3
            // * 8 + 2 = 26, binary 11010.
            const std::size_t a = gray(j) + gray(i) * cols;
            if (auto v = entry(values, a)) {
                svg += rect(cell_class(*v), x, y, p - 2, p - 2);
                svg += text_at("qop-bt", x + p / 2 - 1, ym + 0.35 * f, f, svg_escape(format_sig(*v, 4)));
            } else {
                svg += rect("qop-f", x, y, p - 2, p - 2);
            }
            // The cell is p - 2 wide, so this leaves a margin of 2 on each side and ends where the
            // next cell begins.
            if (ring && *ring == a) svg += rect("qop-k", x - 2, y - 2, p + 2, p + 2);
        }
    }
    return svg;
}

}  // namespace qo
