// Times, places and labels of contact-sheet frames.
#include "course/contact_sheet_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qorvel {

// Spreads the frame times over the middles of equal slices of the video and places the frames row
// by row. The labels document works out the same times again from its arguments, so labels match
// the pictures only when both get the same length and last frame.
double contact_time(unsigned k, double video_seconds, std::optional<double> last_frame) {
    double t = std::round((k + 0.5) * video_seconds / sheet_frames * 1000.0) / 1000.0;
    if (last_frame) t = std::min(t, *last_frame);
    return std::isfinite(t) ? std::max(t, 0.0) : 0.0;
}

std::string contact_label(double seconds) {
    // Rounds to whole milliseconds and then cuts to tenths: 65.27 s is 65270 ms and reads
    // "1:05.2".
    const double ms_rounded = std::round(std::max(seconds, 0.0) * 1000.0);
    const auto m = std::isfinite(ms_rounded) ? static_cast<std::uint64_t>(std::min(ms_rounded, 1e18)) : 0;
    return fmt::format("{}:{:02}.{}", m / 60000, m / 1000 % 60, m / 100 % 10);
}

// A step is the frame plus its gap, 384 + 8 across: k = 7 lands at x = 400, y = 262.
unsigned sheet_x(unsigned k) { return 392 * (k % sheet_columns) + 8; }
unsigned sheet_y(unsigned k) { return 254 * (k / sheet_columns) + 8; }

std::string contact_labels_svg(double video_seconds, std::optional<double> last_frame) {
    std::string svg = fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\">", sheet_width,
                                  sheet_height);
    for (unsigned k = 0; k < sheet_frames; ++k)
        svg += fmt::format(
            "<text x=\"{}\" y=\"{}\" font-family=\"Liberation Sans\" font-size=\"20\" fill=\"#d6d4dd\">{}</text>",
            sheet_x(k) + 4, 254 * (k / sheet_columns) + 246, contact_label(contact_time(k, video_seconds, last_frame)));
    return svg + "</svg>";
}

}  // namespace qorvel
