// The caption box: its SVG near the bottom of the frame, stored in the
// recording and drawn over the frames that follow.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "qo/text/unicode.h"
#include "raster/rasterise_svg.h"
#include "record/card_layout.h"
#include "record/card_text.h"
#include "record/frame_digest.h"
#include "record/video_recording.h"

namespace qorvel {

// Lays a caption out as a rounded box of centred text lines in SVG, then turns it into an overlay
// with a start and end frame and a matching cue. Sizes scale with the frame height, taking 1080 as
// 1. Text that wraps to no lines yields a layout without SVG, which caption_card reports as an
// error.
CaptionLayout caption_layout(std::uint32_t width, std::uint32_t height, const std::string& text) {
    const double W = width, H = height, s = H / 1080.0;
    CaptionLayout layout;
    // At height 720 this is 22.67, rounded to 23; at 240 it would be 8, so the floor of 12
    // applies.
    layout.font = std::max(std::round(34 * s), 12.0);
    const double p = std::round(30 * s), v = std::round(18 * s), l = std::round(1.3 * layout.font);
    // The wrap width leaves out the side padding: at 1920 x 1080, 0.78 x 1920 - 60 = 1437.6.
    layout.lines = wrap_text(text, static_cast<float>(layout.font), false, static_cast<float>(0.78 * W - 2 * p));
    if (layout.lines.empty()) return layout;
    std::vector<double> widths;
    double widest = 0;
    for (const std::string& line : layout.lines) {
        widths.push_back(measure_text_width(line, static_cast<float>(layout.font), false));
        widest = std::max(widest, widths.back());
    }
    const double box_w = std::min(std::ceil(2 * p + widest), W - 8);
    // Two lines at height 1080 give 2 x 18 + 2 x 44 = 124.
    const double box_h = std::ceil(2 * v + static_cast<double>(layout.lines.size()) * l);
    layout.box_width = static_cast<std::uint32_t>(std::max(box_w, 1.0));
    layout.box_height = static_cast<std::uint32_t>(std::max(box_h, 1.0));
    layout.svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\"><rect x=\"0\" y=\"0\" width=\"{}\" "
        "height=\"{}\" rx=\"{}\" fill=\"#0b0b10\" fill-opacity=\"0.86\" stroke=\"#f0347a\" stroke-opacity=\"0.55\" "
        "stroke-width=\"{}\"/>",
        svg_size(box_w), svg_size(box_h), svg_size(box_w), svg_size(box_h), svg_size(std::round(14 * s)),
        svg_size(std::max(2 * s, 1.0)));
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        // Centres each line by its measured width, but never starts it closer to the left edge
        // than half the padding.
        const double x = std::max((box_w - widths[i]) / 2, p / 2);
        // SVG places text by its baseline, hence the 0.98 of the font size: 18 + 33.32 gives 51.3
        // for the first line at height 1080.
        const double y = v + static_cast<double>(i) * l + 0.98 * layout.font;
        layout.svg += fmt::format(
            "<text x=\"{}\" y=\"{}\" font-family=\"Liberation Sans, DejaVu Sans\" font-size=\"{}\" "
            "fill=\"#ffffff\">{}</text>",
            one_decimal(x), one_decimal(y), svg_size(layout.font), escape_markup(layout.lines[i]));
    }
    layout.svg += "</svg>";
    layout.x = static_cast<std::int32_t>(std::round((W - box_w) / 2));
    // For that 124 high box, 1080 - 124 - 54 = 902; a box too tall for the frame starts at 0.
    layout.normal_y = static_cast<float>(std::max(std::round(H - box_h - 0.05 * H), 0.0));
    layout.moved_y = static_cast<float>(std::round(0.06 * H));
    return layout;
}

RecordResult VideoRecording::caption_card(const std::string& text, float seconds) {
    // The previous caption is run to its end before being replaced, even when the new text is
    // blank and adds nothing.
    if (caption_overlay) {
        if (auto written = frames_until(caption_overlay->end); !written) return written;
        caption_overlay.reset();
    }
    const std::string trimmed(qo::unicode::trim_white_space(text));
    if (trimmed.empty()) return {};
    const CaptionLayout layout = caption_layout(frame_width, frame_height, trimmed);
    if (layout.lines.empty()) return std::unexpected(std::string("the caption could not be drawn"));
    auto picture = rasterise_svg(layout.svg, layout.box_width, layout.box_height);
    if (!picture) return std::unexpected(std::string("the caption could not be drawn"));
    const std::uint64_t start = frames_written;
    // At least one frame, so a duration of zero still gives a caption with end after start.
    const std::uint64_t end = start + std::max<std::uint64_t>(1, frames_for_seconds(fps, seconds));
    caption_overlay = CaptionOverlay{std::move(*picture), start, end, layout.x, layout.normal_y, layout.moved_y, 0};
    caption_overlay->move = pointer_near_caption() ? 1.0f : 0.0f;
    caption_cues.push_back({start, end, trimmed});
    return {};
}

}  // namespace qorvel
