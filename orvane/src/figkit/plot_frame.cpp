// plot_frame, log_bar_frame, their labels and PlotFrame::label.
#include "orvane/figkit/plot_frame.h"

#include <algorithm>

#include "figkit/svg_text.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {
namespace {

using qo::svg_fixed1;

// Builds the SVG text of an empty plot: axes, grid lines, border, titles and clip path, all on one
// fixed area from x 84 to 500 and y 44 to 280. plot_frame and log_bar_frame first set the two axes
// and then append to body, so the grid lies under the border and later marks lie over both. The
// same pixel limits are written out in each helper and in the code that draws marks and legend, so
// they must change together.
constexpr std::string_view frame_rect = "<rect class=\"qop-f\" x=\"84\" y=\"44\" width=\"416\" height=\"236\"/>";
constexpr std::string_view clip_path =
    "<clipPath id=\"CLIPID\"><rect x=\"84\" y=\"44\" width=\"416\" height=\"236\"/></clipPath>";

// The y axes pass 280 as from and 44 as to, because SVG y grows downward and larger values must
// sit higher.
Axis make_axis(double a, double b, bool log, bool padded, double from, double to) {
    const auto [lo, hi] = axis_range(a, b, log, padded);
    return Axis{lo, hi, from, to, log};
}

std::string tick_text(double t) { return xml_escape(qo::format_sig(t, 4)); }

void x_grid(std::string& body, const Axis& x) {
    for (double t : axis_ticks(x)) {
        const std::string px = svg_fixed1(x.to_pixel(t));
        body += "<line class=\"qop-g\" x1=\"" + px + "\" y1=\"44\" x2=\"" + px +
                "\" y2=\"280\"/><text class=\"qop-t\" x=\"" + px + "\" y=\"300\" text-anchor=\"middle\">" +
                tick_text(t) + "</text>";
    }
}

void y_grid(std::string& body, const Axis& y) {
    for (double t : axis_ticks(y)) {
        const double py = y.to_pixel(t);
        // The tick text's baseline is 5 px below its grid line, which centres the digits on the
        // line by eye.
        body += "<line class=\"qop-g\" x1=\"84\" y1=\"" + svg_fixed1(py) + "\" x2=\"500\" y2=\"" + svg_fixed1(py) +
                "\"/><text class=\"qop-t\" x=\"78\" y=\"" + svg_fixed1(py + 5) + "\" text-anchor=\"end\">" +
                tick_text(t) + "</text>";
    }
}

void y_title_text(std::string& body, std::string_view title) {
    // The anchor 162 is the middle of the plot height, (44 + 280) / 2.
    body += "<text class=\"qop-l\" transform=\"translate(16,162.0) rotate(-90)\" text-anchor=\"middle\">" +
            xml_escape(truncate_text(title, 32)) + "</text>";
}

void figure_title(std::string& body, std::string_view title) {
    if (title.empty()) return;
    body += "<text class=\"qop-mt\" x=\"84\" y=\"22\">" + xml_escape(truncate_text(title, 46)) + "</text>";
}

// Estimated pixels per character for each text class. mark_answer assumes the same 9 px for
// "qop-mt", so both must agree.
double char_width(std::string_view class_name) {
    if (class_name == "qop-mt") return 9;
    if (class_name == "qop-vt" || class_name == "qop-t") return 8;
    return 7.6;
}

}  // namespace

PlotFrame plot_frame(double xa, double xb, double ya, double yb, bool x_log, bool y_log, bool x_padded,
                     bool y_padded, std::string_view x_title, std::string_view y_title, std::string_view title) {
    PlotFrame frame;
    frame.x = make_axis(xa, xb, x_log, x_padded, 84, 500);
    frame.y = make_axis(ya, yb, y_log, y_padded, 280, 44);
    x_grid(frame.body, frame.x);
    y_grid(frame.body, frame.y);
    frame.body += frame_rect;
    frame.body += "<text class=\"qop-l\" x=\"292.0\" y=\"326\" text-anchor=\"middle\">" +
                  xml_escape(truncate_text(x_title, 60)) + "</text>";
    y_title_text(frame.body, y_title);
    figure_title(frame.body, title);
    frame.body += clip_path;
    return frame;
}

PlotFrame log_bar_frame(std::size_t n, double a, double b, std::string_view y_title, std::string_view title) {
    PlotFrame frame;
    // Bars share a linear axis from 0 to n, so with n = 4 one unit is 104 px wide. An n of 0 is
    // taken as 1 to keep the axis from having no length.
    frame.x = Axis{0, static_cast<double>(n == 0 ? 1 : n), 84, 500, false};
    frame.y = make_axis(a, b, true, true, 280, 44);
    y_grid(frame.body, frame.y);
    frame.body += frame_rect;
    frame.body += clip_path;
    y_title_text(frame.body, y_title);
    figure_title(frame.body, title);
    return frame;
}

// Positions are in axis units, not pixels, so a bar drawn at 0.5 takes its label at 0.5 too.
void log_bar_labels(PlotFrame& frame, std::span<const std::pair<double, std::string>> items) {
    for (const auto& [position, text] : items)
        frame.body += "<text class=\"qop-t\" x=\"" + svg_fixed1(frame.x.to_pixel(position)) +
                      "\" y=\"296\" text-anchor=\"middle\"" + qo::svg_font_size(12) + ">" + xml_escape(truncate_text(text, 10)) +
                      "</text>";
}

void PlotFrame::label(double px, double py, std::string_view anchor, std::string_view class_name,
                      std::string_view text) {
    if (text.empty()) return;
    // The width is an estimate from characters, not bytes, so multi-byte letters count once.
    const double w = char_width(class_name) * static_cast<double>(char_count(text));
    const double left = anchor == "end" ? px - w : anchor == "middle" ? px - w / 2 : px;
    // Moves the text sideways to stay within 4 to 516. A "qop-t" text of 10 characters starting at
    // 480 would end at 560, so it shifts by -44 to 436. The left edge is tested first, so a text
    // too wide for the span begins at 4 if it would start before that.
    const double shift = left < 4 ? 4 - left : left + w > 516 ? 516 - (left + w) : 0;
    const double at_y = std::clamp(py, 14.0, height - 4);
    body += "<text class=\"" + std::string(class_name) + "\" x=\"" + svg_fixed1(px + shift) + "\" y=\"" +
            svg_fixed1(at_y) + "\" text-anchor=\"" + std::string(anchor) + "\">" + xml_escape(text) + "</text>";
}

}  // namespace orvane::figkit
