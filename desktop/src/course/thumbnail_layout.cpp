// Laying out a thumbnail's title, kicker and name.
#include "course/thumbnail_layout.h"

#include <fmt/format.h>

#include <cmath>

#include "qo/text/unicode.h"
#include "record/card_text.h"

namespace qorvel {

namespace {

// In pixels. The title starts at x = 64, so a fitting line ends by 764 and leaves the right of the
// picture free.
constexpr float title_width = 700;
constexpr const char* font = "Liberation Sans";

bool fits(const TitleFit& fit, const MeasureText& measure) {
    if (fit.lines.size() > 3) return false;
    for (const auto& line : fit.lines)
        if (measure(line, fit.size) > title_width) return false;
    return true;
}

// Rounds to whole pixels, so the SVG text holds no decimals.
long whole(double value) { return std::lround(value); }

}  // namespace

TitleFit fit_thumbnail_title(std::string_view title, const WrapText& wrap, const MeasureText& measure) {
    TitleFit fit{84, wrap(title, 84)};
    // Wrapping is repeated at each size because smaller type moves the line breaks. The tests stop
    // at 44 after at most ten steps, even if the title is still too long.
    while (!fits(fit, measure) && fit.size > 44) {
        fit.size -= 4;
        fit.lines = wrap(title, fit.size);
    }
    return fit;
}

// Centres the block of lines around the picture's middle and hangs the other parts on it. For two
// lines at size 84, h = 92.4 and t = 16.8 + (720 - 184.8) / 2 = 284.4, which puts the kicker at
// 250, the baselines at 360 and 452, and the bar at 495.
std::string thumbnail_svg(const TitleFit& title, std::string_view kicker) {
    const double s = title.size, n = static_cast<double>(title.lines.size());
    const double h = 1.1 * s;
    const double t = 0.2 * s + (720.0 - n * h) / 2.0;
    // The kicker is upper-cased before escaping; the other order would turn "&amp;" into "&AMP;",
    // which is not an XML entity.
    std::string body = fmt::format(
        "<text x=\"64\" y=\"{}\" font-family=\"{}\" font-size=\"32\" font-weight=\"700\" fill=\"#f0347a\" "
        "letter-spacing=\"1\">{}</text>",
        whole(t - 34), font, escape_markup(qo::unicode::to_upper(kicker)));
    for (std::size_t i = 0; i < title.lines.size(); ++i)
        body += fmt::format(
            "<text x=\"64\" y=\"{}\" font-family=\"{}\" font-size=\"{}\" font-weight=\"700\" fill=\"#ffffff\">{}</text>",
            whole(t + 0.9 * s + static_cast<double>(i) * h), font, title.size, escape_markup(title.lines[i]));
    body += fmt::format("<rect x=\"64\" y=\"{}\" width=\"120\" height=\"8\" rx=\"4\" fill=\"#f0347a\"/>",
                        whole(t + n * h + 26));
    body += fmt::format(
        "<text x=\"64\" y=\"664\" font-family=\"{}\" font-size=\"34\" font-weight=\"700\" fill=\"#eeedf3\">QORVEL</text>",
        font);
    // The gradient rectangle comes before the body, so it darkens the picture's left side but not
    // the text.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1280\" height=\"720\"><defs>"
           "<linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">"
           "<stop offset=\"0\" stop-color=\"#0b0b10\" stop-opacity=\"0.96\"/>"
           "<stop offset=\"0.55\" stop-color=\"#0b0b10\" stop-opacity=\"0.88\"/>"
           "<stop offset=\"0.8\" stop-color=\"#0b0b10\" stop-opacity=\"0.25\"/>"
           "<stop offset=\"1\" stop-color=\"#0b0b10\" stop-opacity=\"0\"/>"
           "</linearGradient></defs><rect width=\"1280\" height=\"720\" fill=\"url(#g)\"/>" +
           body + "</svg>";
}

}  // namespace qorvel
