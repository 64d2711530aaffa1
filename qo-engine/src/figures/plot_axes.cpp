// Plot axes, ticks, note line and the top-right legend.
#include "qo/figures/plot_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "qo/core/number_format.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

// Places values on a fixed 520 unit wide canvas and writes the frame, grid lines, tick texts,
// labels, note and legend around them as SVG text. Ticks are chosen in data units, linear or by
// powers of ten, and axis_position turns them into canvas units, so grid lines and plotted data
// agree when they use the same axis. Text widths are estimated per character, and the estimates
// are used to shift or cut texts that would leave the canvas.
std::vector<double> linear_ticks(double lo, double hi) {
    const double span = hi - lo;
    if (!(span > 0) || !std::isfinite(span)) return {lo};
    const double raw = span / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double ratio = raw / magnitude;
    // Rounds a fifth of the span to 1, 2, 5 or 10 times a power of ten. For 3 to 20 the raw step
    // 3.4 becomes 5, giving the ticks 5, 10, 15 and 20.
    const double step = magnitude * (ratio < 1.5 ? 1 : ratio < 3 ? 2 : ratio < 7 ? 5 : 10);
    std::vector<double> ticks;
    const double first = std::ceil(lo / step) * step;
    // Rounding makes the step no smaller than span / 7.5, so about eight ticks are the normal most
    // and 12 is only a stop.
    for (int i = 0; i < 12; ++i) {
        const double t = first + i * step;
        // The small tolerance keeps a last tick that rounding has pushed just past hi.
        if (!(t <= hi + step * 1e-9)) break;
        // Snaps a rounding remainder near zero to 0, which would otherwise be written as a tiny
        // number.
        ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
    }
    if (ticks.empty()) ticks.push_back(lo);
    return ticks;
}

// Both ends must be positive, since their logarithms are taken.
std::vector<double> log_ticks(double lo, double hi) {
    // Exponents saturate at 32 bits; the count is taken in 64 bits so that an
    // infinite end cannot overflow it.
    constexpr int64_t i32_min = std::numeric_limits<int32_t>::min();
    constexpr int64_t i32_max = std::numeric_limits<int32_t>::max();
    const int64_t first = saturating_int(std::ceil(std::log10(lo)), i32_min, i32_max);
    const int64_t last = saturating_int(std::floor(std::log10(hi)), i32_min, i32_max);
    // With no whole power of ten in range, one tick goes to the geometric middle: 2 to 8 gives 4.
    if (last < first) return {lo * std::sqrt(hi / lo)};
    int64_t n = last - first + 1;
    if (n < 1) n = 1;
    // Rounds n / 6 up, so at most six ticks appear. From 1 to 1e12 there are 13 powers and the
    // stride is 3: exponents 0, 3, 6, 9 and 12.
    int64_t stride = (n + 5) / 6;
    if (stride < 1) stride = 1;
    std::vector<double> ticks;
    for (int64_t k = first; k <= last; k += stride) ticks.push_back(std::pow(10.0, static_cast<double>(k)));
    return ticks;
}

// What one character of the monospace texts takes across, with room to
// spare: tick texts (14px) and the note (15px, semi-bold). Texts keep `edge`
// units off the canvas sides, the note also clear of the turned y label.
constexpr double tick_char = 8.5;
constexpr double note_char = 9.1;
constexpr double canvas_width = 520;
constexpr double edge = 2;
constexpr double note_left = 22;

double monospace_width(std::string_view text, double per_char) {
    return per_char * static_cast<double>(utf8::length(text));
}

// The x label cut to 62 characters, and further until the canvas holds it.
std::string fitted_x_label(std::string_view label) {
    std::string text = shorten_text(label, 62);
    // Each round cuts the original label again, not the text already cut, and stops at four
    // characters even if that is still too wide.
    for (std::size_t n = utf8::length(text); n > 4 && sans_text_width(text, 15) > canvas_width - 2 * edge; --n)
        text = shorten_text(label, n - 1);
    return text;
}

}  // namespace

// Estimates the width from four classes of characters. "Time" at size 15 is 0.8 + 0.42 + 1.12 +
// 0.68 = 3.02 ems, or 45.3 units. The narrow and wide classes are tested before the capitals
// because I, M and W belong to them.
double sans_text_width(std::string_view text, double size) {
    double ems = 0;
    for (char32_t c : utf8::CodePoints(text)) {
        if (c == U' ' || std::u32string_view(U"iljtfI.,;:'|!()[]-").find(c) != std::u32string_view::npos)
            ems += 0.42;
        else if (c == U'm' || c == U'w' || c == U'M' || c == U'W')
            ems += 1.12;
        else if (c >= U'A' && c <= U'Z')
            ems += 0.8;
        else
            ems += 0.68;
    }
    return size * ems;
}

// Returns the middle nearest to x that keeps the text on the canvas: a text 40 wide at 504 moves
// to 498. If the text is wider than the canvas, the left side wins and the rest runs out on the
// right.
double centred_on_canvas(double x, double width) {
    return std::max(edge + width / 2, std::min(x, canvas_width - edge - width / 2));
}

// The axis may run backwards, as y does from 278 up to 44: on 0 to 10 the value 5 lands at 161.
// Values outside lo to hi are not clamped and fall outside the box. lo and hi must differ, and a
// log axis needs positive numbers.
double axis_position(const PlotAxis& axis, double value) {
    double f = 0;
    if (axis.log)
        f = (std::log10(value) - std::log10(axis.lo)) / (std::log10(axis.hi) - std::log10(axis.lo));
    else
        f = (value - axis.lo) / (axis.hi - axis.lo);
    return axis.from + f * (axis.to - axis.from);
}

std::vector<double> plot_axis_ticks(const PlotAxis& axis) {
    return axis.log ? log_ticks(axis.lo, axis.hi) : linear_ticks(axis.lo, axis.hi);
}

void draw_plot_axes(std::string& svg, const std::optional<PlotAxis>& x, const std::optional<PlotAxis>& y,
                    std::string_view x_label, std::string_view y_label, std::string_view note) {
    // An axis left out gets no grid lines or ticks; the frame is drawn in any case.
    if (x) {
        for (double t : plot_axis_ticks(*x)) {
            const double at = axis_position(*x, t);
            const std::string px = svg_fixed1(at);
            const std::string tick = format_sig(t, 4);
            // Only the tick text is shifted to stay on the canvas; its grid line keeps the true
            // position.
            svg += "<line class=\"qop-g\" x1=\"" + px + "\" y1=\"44\" x2=\"" + px + "\" y2=\"278\"/><text class=\"qop-t\" x=\"" +
                   svg_fixed1(centred_on_canvas(at, monospace_width(tick, tick_char))) +
                   "\" y=\"298\" text-anchor=\"middle\">" + svg_escape(tick) + "</text>";
        }
    }
    if (y) {
        for (double t : plot_axis_ticks(*y)) {
            const double py = axis_position(*y, t);
            svg += "<line class=\"qop-g\" x1=\"96\" y1=\"" + svg_fixed1(py) + "\" x2=\"504\" y2=\"" + svg_fixed1(py) +
                   "\"/><text class=\"qop-t\" x=\"90\" y=\"" + svg_fixed1(py + 5) + "\" text-anchor=\"end\">" +
                   svg_escape(format_sig(t, 4)) + "</text>";
        }
    }
    svg += "<rect class=\"qop-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>";
    if (!x_label.empty()) {
        // Moved left of the plot's middle, or cut, where it would leave the canvas.
        const std::string label = fitted_x_label(x_label);
        svg += "<text class=\"qop-l\" x=\"" + svg_fixed1(centred_on_canvas(300, sans_text_width(label, 15))) +
               "\" y=\"326\" text-anchor=\"middle\">" + svg_escape(label) + "</text>";
    }
    // 161 is the middle of the plot box between 44 and 278, where the turned label is centred.
    if (!y_label.empty())
        svg += "<text class=\"qop-l\" transform=\"translate(16,161.0) rotate(-90)\" text-anchor=\"middle\">" +
               svg_escape(shorten_text(y_label, 34)) + "</text>";
    plot_note(svg, note);
}

void plot_note(std::string& svg, std::string_view note) {
    if (note.empty()) return;
    // From x 96, or further left for a long note; cut where even that is short.
    const auto fits = static_cast<std::size_t>((canvas_width - edge - note_left) / note_char);
    const std::string text = shorten_text(note, fits);
    // A note of 40 characters starts at 96; one of 50 needs 455 units and starts at 63, so that it
    // still ends at 518.
    const double x = std::max(note_left, std::min(96.0, canvas_width - edge - monospace_width(text, note_char)));
    svg += "<text class=\"qop-mt\" x=\"" + (x == 96.0 ? std::string("96") : svg_fixed1(x)) + "\" y=\"20\">" +
           svg_escape(text) + "</text>";
}

void right_legend(std::string& svg, std::span<const LegendItem> items) {
    double x = 504;
    int drawn = 0;
    // Goes from the last item back, so the legend ends at the right side and still reads in the
    // given order. When more than four items have a label, the first ones are left out; items
    // without a label take no place.
    for (auto it = items.rbegin(); it != items.rend() && drawn < 4; ++it) {
        if (it->label.empty()) continue;
        const std::string label = shorten_text(it->label, 22);
        // Each entry takes 7 units per character plus 22 for its box and gaps: "mean" needs 50, so
        // as the last entry it starts at 454.
        x -= 7.0 * static_cast<double>(utf8::length(label)) + 22;
        svg += "<rect class=\"" + it->box_class + "\" x=\"" + svg_fixed1(x) +
               "\" y=\"28\" width=\"12\" height=\"10\"/><text class=\"qop-lt\" x=\"" + svg_fixed1(x + 16) +
               "\" y=\"37\">" + svg_escape(label) + "</text>";
        ++drawn;
    }
}

}  // namespace qo
