// bar_chart, classed_bar_chart and the pieces around them.
#include "orvane/figkit/bar_charts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "orvane/figkit/plot_frame.h"
#include "figkit/svg_text.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {
namespace {

using qo::svg_fixed1;

// Builds two kinds of bar chart as SVG text, plus small legend and label pieces for them. Both
// charts refuse unusable data first, then derive a value axis that includes zero, divide the 416
// units between x = 84 and x = 500 into equal slots, and append grid, bars, labels and lastly the
// frame to one string. The order of appending is the painting order, so the frame and zero line
// lie over the bars. The plain chart can highlight chosen bars, while the classed one takes a
// style per bar and allows labels of several lines.
struct Slots {
    double width = 0;  // L
    double bar = 0;    // w
    // Four bars have slots 104 wide, so the first is centred at 84 + 52 = 136.
    double center(std::size_t i) const { return 84 + (static_cast<double>(i) + 0.5) * width; }
};

// Both charts call this before anything else: the later steps divide by the number of bars, write
// must[0] and dereference min_element, all of which need at least one bar.
bool refused(std::span<const std::string> labels, std::span<const double> values) {
    if (labels.empty() || labels.size() != values.size()) return true;
    return std::any_of(values.begin(), values.end(), [](double v) { return !std::isfinite(v); });
}

// The value axis over pixels 280 (lo) to 44 (hi); classed charts first make
// room above the highest bar (and below the lowest negative one) for its label.
Axis value_axis(std::span<const double> values, bool headroom) {
    const auto [a, b] = finite_range(values);
    // Zero is drawn into the range because each bar grows from the pixel of zero.
    double lo = std::min(a, 0.0);
    double hi = std::max(b, 0.0);
    if (headroom) {
        const double span = hi - lo;
        // The span is taken before either end moves, so both sides get equal room: values from 0
        // to 10 reach 10.6 here, and the margin below makes that -0.53 to 11.13.
        const double top = hi + 0.06 * span;
        // A bar below zero needs the same room under it for its label.
        if (lo < 0) lo -= 0.06 * span;
        lo = std::min(lo, top);
        hi = std::max(top, lo);
    }
    // When every value is zero the range is empty, and it opens to -1 to 1 before the margin is
    // added.
    if (!(hi > lo) || !std::isfinite(hi - lo)) {
        const double h = lo == 0 ? 1 : 0.1 * std::fabs(lo);
        lo -= h;
        hi += h;
    }
    const double d = 0.05 * (hi - lo);
    return Axis{lo - d, hi + d, 280, 44, false};
}

void grid(std::string& svg, const Axis& axis) {
    for (double t : axis_ticks(axis)) {
        const double y = axis.to_pixel(t);
        svg += "<line class=\"qop-g\" x1=\"84\" y1=\"" + svg_fixed1(y) + "\" x2=\"500\" y2=\"" + svg_fixed1(y) +
               "\"/><text class=\"qop-t\" x=\"78\" y=\"" + svg_fixed1(y + 5) + "\" text-anchor=\"end\">" +
               xml_escape(qo::format_sig(t, 4)) + "</text>";
    }
}

void bar_rect(std::string& svg, std::string_view class_name, double cx, double w, double yv, double y0) {
    // Pixel y grows downwards, so the smaller of the two y values is the top edge for positive and
    // negative bars alike. The minimum height of 0.5 keeps a zero value visible as a thin line.
    svg += "<rect class=\"" + std::string(class_name) + "\" x=\"" + svg_fixed1(cx - w / 2) + "\" y=\"" +
           svg_fixed1(std::min(yv, y0)) + "\" width=\"" + svg_fixed1(w) + "\" height=\"" +
           svg_fixed1(std::max(std::fabs(yv - y0), 0.5)) + "\"/>";
}

// A category label hanging down to the left from (cx, 294), cut to at most
// 14 characters and to what reaches no lower than 4 units above the bottom
// of the 340-high figure (a character at 12 units runs 7.3 along the line).
void turned_label(std::string& svg, double cx, std::string_view text, int degrees) {
    // The drop is how far one character descends: about 4.19 at 35 degrees, so 42 / 4.19 allows 10
    // characters, and 3.65 at 30 degrees, which allows 11.
    const double drop = 7.3 * std::sin(static_cast<double>(degrees) * std::numbers::pi / 180);
    const auto limit = std::min<std::size_t>(14, static_cast<std::size_t>((340 - 4 - 294) / drop));
    svg += "<text class=\"qop-t\" transform=\"translate(" + svg_fixed1(cx) + ",294.0) rotate(-" +
           std::to_string(degrees) + ")\" text-anchor=\"end\"" + qo::svg_font_size(12) + ">" +
           xml_escape(truncate_text(text, limit)) + "</text>";
}

void closing(std::string& svg, std::span<const double> values, double y0, std::string_view axis_title,
             std::string_view chart_title) {
    // The zero line is drawn only when some bar hangs below it. The values must not be empty here.
    if (*std::min_element(values.begin(), values.end()) < 0)
        svg += "<path class=\"qop-c4\" d=\"M84," + svg_fixed1(y0) + " L500," + svg_fixed1(y0) + "\"/>";
    svg += "<rect class=\"qop-f\" x=\"84\" y=\"44\" width=\"416\" height=\"236\"/>";
    svg += "<text class=\"qop-l\" transform=\"translate(16,162.0) rotate(-90)\" text-anchor=\"middle\">" +
           xml_escape(truncate_text(axis_title, 32)) + "</text>";
    if (!chart_title.empty())
        svg += "<text class=\"qop-mt\" x=\"84\" y=\"22\">" + xml_escape(truncate_text(chart_title, 46)) + "</text>";
}

// Which bars write a turned category label. Neighbouring turned labels of
// size 12 overlap when their baselines lie closer than the ink of a line, a
// capital's height plus a descender's depth (about 0.97 of the size); then
// only every k-th bar (k the smallest step that clears them) writes its
// label, the first bar and the `kept` ones always do, and a stepped label too
// near a kept one is left out. Where the labels do not crowd, every bar
// writes its own.
std::vector<bool> turned_labels_written(std::size_t n, double pitch, int degrees,
                                        std::span<const std::size_t> kept) {
    constexpr double ink = 0.97 * 12;
    // The distance between neighbouring baselines is measured across the text, not along the axis.
    // At 35 degrees, 20 bars are 20.8 apart, which gives 11.93 against an ink of 11.64, so all are
    // written; 21 bars give 11.36 and a step of 2.
    const double apart = pitch * std::sin(static_cast<double>(degrees) * std::numbers::pi / 180);
    if (apart >= ink) return std::vector<bool>(n, true);
    const auto step = static_cast<std::size_t>(std::ceil(ink / apart));
    std::vector<bool> must(n, false);
    must[0] = true;
    for (std::size_t i : kept)
        if (i < n) must[i] = true;
    std::vector<bool> written = must;
    for (std::size_t i = step; i < n; i += step) {
        bool clear = true;
        // The window covers step - 1 bars on either side of i. With step 3 and bar 7 kept, bars 6
        // and 9 both have 7 in their window and are left out. A bar that is itself kept does not
        // block itself.
        for (std::size_t j = i - std::min(i, step - 1); j < std::min(n, i + step) && clear; ++j)
            clear = !must[j] || j == i;
        if (clear) written[i] = true;
    }
    return written;
}

Slots slots_of(std::size_t n) {
    const double width = 416.0 / static_cast<double>(n);
    // Bars fill 70 percent of the slot up to 70 units: five bars are 58.24 wide, while four would
    // be 72.8 and are capped.
    return {width, std::min(0.7 * width, 70.0)};
}

std::vector<std::string> split_lines(std::string_view label) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The result has one more line than there are line feeds, so an empty label gives one empty
    // line and a trailing feed an empty last line.
    while (true) {
        const std::size_t feed = label.find('\n', start);
        lines.emplace_back(label.substr(start, feed == std::string_view::npos ? feed : feed - start));
        if (feed == std::string_view::npos) return lines;
        start = feed + 1;
    }
}

}  // namespace

std::optional<std::string> bar_chart(std::span<const std::string> labels, std::span<const double> values,
                                     std::span<const std::size_t> highlighted, std::string_view axis_title,
                                     std::string_view chart_title) {
    if (refused(labels, values)) return std::nullopt;
    const std::size_t n = labels.size();
    // Value labels go through a frame's label placement; only its text is kept.
    PlotFrame placer;
    placer.x = Axis{0, 1, 84, 500, false};
    // The axis is shared with the placer, so its label placement sees the same scale as the bars.
    placer.y = value_axis(values, false);
    const Axis& axis = placer.y;
    const double y0 = axis.to_pixel(0);
    const Slots slots = slots_of(n);
    std::size_t widest = 0;
    for (const std::string& label : labels) widest = std::max(widest, char_count(label));
    // Labels stay horizontal only if the longest fits its slot at 7.4 units a character: a slot of
    // 83.2 takes 11 characters (81.4) but not 12 (88.8). One label that is too long turns them
    // all.
    const bool flat = 7.4 * static_cast<double>(widest) <= slots.width;
    const std::vector<bool> written = turned_labels_written(n, slots.width, 35, highlighted);

    std::string svg;
    grid(svg, axis);
    for (std::size_t i = 0; i < n; ++i) {
        const double v = values[i];
        const double cx = slots.center(i);
        const double yv = axis.to_pixel(v);
        // An empty list of highlights means that every bar is lit, not that none is.
        const bool lit =
            highlighted.empty() || std::find(highlighted.begin(), highlighted.end(), i) != highlighted.end();
        bar_rect(svg, lit ? "qop-b" : "qop-b4", cx, slots.bar, yv, y0);
        // Only the text is cleared for each bar, since it is appended to svg below and would
        // otherwise be repeated; the placer itself lives through the whole loop.
        placer.body.clear();
        if (n < 13) {
            const std::string text = qo::format_sig(v, 4);
            // Values are written for up to 12 bars, and only where the text fits: 12 bars have
            // slots of 34.67, so with the 4 extra units five characters (35) pass and six (42) do
            // not.
            if (slots.width + 4 >= 7 * static_cast<double>(char_count(text)))
                placer.label(cx, std::max(v >= 0 ? yv - 5 : yv + 15, 56.0), "middle", "qop-vt", text);
        }
        if (flat)
            placer.label(cx, 298, "middle", "qop-t", labels[i]);
        svg += placer.body;
        if (!flat && written[i]) turned_label(svg, cx, labels[i], 35);
    }
    closing(svg, values, y0, axis_title, chart_title);
    return svg;
}

std::string classed_value_text(double v) {
    const double m = std::fabs(v);
    // Plain notation serves from 0.001 up to but not including 100000; outside it 123456 becomes
    // 1.23e5 and 0.00012 becomes 1.20e-4.
    if (v == 0 || (m < 100000 && m >= 0.001)) return qo::format_sig(v, 3);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 2);
    std::string text(buf, res.ptr);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e + 1);
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-') sign = "-";
        exponent.erase(0, 1);
    }
    // to_chars writes at least two exponent digits, so the leading zeros are dropped here:
    // 1.23e+05 has already lost its plus sign and now ends in e5.
    const std::size_t digits = exponent.find_first_not_of('0');
    exponent = digits == std::string::npos ? "0" : exponent.substr(digits);
    return mantissa + sign + exponent;
}

std::optional<std::string> classed_bar_chart(std::span<const std::string> labels, std::span<const double> values,
                                             std::span<const std::string> classes, std::string_view axis_title,
                                             std::string_view chart_title) {
    if (refused(labels, values)) return std::nullopt;
    const std::size_t n = labels.size();
    const Axis axis = value_axis(values, true);
    const double y0 = axis.to_pixel(0);
    const Slots slots = slots_of(n);
    std::vector<std::vector<std::string>> lines;
    std::size_t widest = 0;
    for (const std::string& label : labels) {
        lines.push_back(split_lines(label));
        // The width test uses the longest single line, not the whole label, because flat labels
        // are drawn line by line.
        for (const std::string& line : lines.back()) widest = std::max(widest, char_count(line));
    }
    const bool flat = 7.4 * static_cast<double>(widest) <= slots.width;
    const std::vector<bool> written = turned_labels_written(n, slots.width, 30, {});

    std::string svg;
    grid(svg, axis);
    for (std::size_t i = 0; i < n; ++i) {
        const double v = values[i];
        const double cx = slots.center(i);
        const double yv = axis.to_pixel(v);
        // Bars beyond the end of the class list fall back to the default style.
        bar_rect(svg, i < classes.size() ? std::string_view(classes[i]) : "qop-b", cx, slots.bar, yv, y0);

        const std::string text = classed_value_text(v);
        const double c = static_cast<double>(char_count(text));
        // With ten bars the slot is 41.6: four characters need 31.2 of the 35.6 available and keep
        // size 13, while five need 39 and drop to 10.
        const double fs = 7.8 * c <= slots.width - 6 ? 13 : 10;
        // Crowded values are spread over two heights by moving every second one 12 units further
        // from its bar. In a slot of 41.6, six characters at size 10 take 37.2, more than 33.6,
        // and are staggered; five take 31 and are not.
        const double stagger = i % 2 == 1 && slots.width - 8 < fs * c * 0.62 ? 12 : 0;
        const double y = std::max(v >= 0 ? yv - 5 - stagger : yv + 15 + stagger, 16.0);
        // The cut lets a text run 10 units past its slot: 51.6 / 6 allows 8 characters at size 10.
        const auto limit = static_cast<std::size_t>(std::floor((slots.width + 10) / (0.6 * fs)));
        svg += "<text class=\"qop-vt\" x=\"" + svg_fixed1(cx) + "\" y=\"" + svg_fixed1(y) +
               "\" text-anchor=\"middle\"" + qo::svg_font_size(fs) + ">" +
               xml_escape(truncate_text(text, limit)) + "</text>";

        if (flat) {
            for (std::size_t k = 0; k < lines[i].size(); ++k)
                svg += "<text class=\"qop-t\" x=\"" + svg_fixed1(cx) + "\" y=\"" +
                       qo::svg_shortest(298 + 16.0 * static_cast<double>(k)) + "\" text-anchor=\"middle\">" +
                       xml_escape(lines[i][k]) + "</text>";
        } else if (written[i]) {
            // A turned label is a single line, so its line feeds become spaces.
            std::string joined = labels[i];
            std::replace(joined.begin(), joined.end(), '\n', ' ');
            turned_label(svg, cx, joined, 30);
        }
    }
    closing(svg, values, y0, axis_title, chart_title);
    return svg;
}

std::vector<std::string> value_labels(std::span<const std::string> names, std::span<const double> values) {
    std::vector<std::string> out;
    // The pairing stops at the shorter of the two lists.
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        out.push_back(names[i] + " " + qo::format_sig(values[i], 4));
    return out;
}

std::string box_legend_row(std::span<const LegendEntry> entries) {
    std::string svg;
    double x = 500;
    // The row is laid out from the right edge at 500, so the entries are walked backwards to read
    // in their given order. A five-letter last label takes 37 + 22 units, which puts its box at
    // 441 and its text at 457.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        x -= 7.4 * static_cast<double>(char_count(it->label)) + 22;
        svg += "<rect class=\"" + it->class_name + "\" x=\"" + svg_fixed1(x) +
               "\" y=\"28\" width=\"12\" height=\"10\"/><text class=\"qop-lt\" x=\"" + svg_fixed1(x + 16) +
               "\" y=\"38\">" + xml_escape(it->label) + "</text>";
    }
    return svg;
}

std::string growth_rate_note(double rate) {
    return "; growth settles to lambda = " + qo::format_sig(rate, 4) +
           " per step (the model's growth-rate capability)";
}

std::string pair_of_taxa_label() {
    // The x of 292 is the middle of the plot area from 84 to 500.
    return "<text class=\"qop-lt\" x=\"292\" y=\"326\" text-anchor=\"middle\">pair of taxa</text>";
}

}  // namespace orvane::figkit
