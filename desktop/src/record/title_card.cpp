// The full-frame title card: its SVG, its frames fading in (from black at
// the video's start, else over the window) and the fade-out it leaves.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "raster/rasterise_svg.h"
#include "record/card_overlays.h"
#include "record/card_layout.h"
#include "record/card_text.h"
#include "record/frame_digest.h"
#include "record/video_recording.h"

namespace qorvel {

namespace {

// Draws the title card once as SVG, rasterises it, and writes it as a run of frames blended over a
// base at rising opacity. The layout scales with the frame height and is centred from measured
// text, so wrapping, measuring and drawing must agree on font size and weight. The frames go
// straight to write_frame with keys of their own, past add_frame, so the pointer, highlight and
// caption overlays are not drawn on them. At the end the picture moves into card_fade, from which
// later add_frame calls blend it away.
struct Palette {
    const char *background, *title, *subtitle, *accent;
};
Palette card_palette(bool dark) {
    return dark ? Palette{"#0b0b10", "#eeedf3", "#a4a1ad", "#f0347a"} : Palette{"#f6f4ef", "#19171f", "#57545f", "#c8155a"};
}

double nearest(double x) { return std::round(x); }

// Here y is the text baseline, not the top of the line. The line is escaped because a title with
// "&" or "<" would otherwise break the SVG.
std::string text_line(double x, double y, double size, bool bold, const char* fill, const std::string& line) {
    return fmt::format(
        "<text x=\"{}\" y=\"{}\" font-family=\"Liberation Sans, DejaVu Sans\" font-size=\"{}\"{} fill=\"{}\">{}</text>",
        one_decimal(x), one_decimal(y), svg_size(size), bold ? " font-weight=\"700\"" : "", fill, escape_markup(line));
}

}  // namespace

std::string title_card_svg(std::uint32_t width, std::uint32_t height, bool dark, const std::string& title,
                           const std::string& subtitle) {
    // Sizes are given for a frame 1080 high and scaled by height alone; the width affects just
    // wrapping and centring. At 720 high s is 0.667, so the title font is 46.67 rounded to 47 and
    // the subtitle font is 24.
    const double W = width, H = height, s = H / 1080.0;
    const double f1 = nearest(70 * s), f2 = nearest(36 * s);
    const Palette palette = card_palette(dark);
    const auto title_lines = wrap_text(title, static_cast<float>(f1), true, static_cast<float>(0.8 * W));
    const auto subtitle_lines = wrap_text(subtitle, static_cast<float>(f2), false, static_cast<float>(0.8 * W));
    // The block is the height of all lines plus a 40 * s gap for the accent bar. At 1080 high with
    // one title and one subtitle line it is 82.6 + 48.6 + 40 = 171.2, so y starts at 454.4.
    double block = static_cast<double>(title_lines.size()) * f1 * 1.18;
    if (!subtitle_lines.empty()) block += static_cast<double>(subtitle_lines.size()) * f2 * 1.35 + 40 * s;
    double y = (H - block) / 2;
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\"><rect width=\"{}\" height=\"{}\" "
        "fill=\"{}\"/>",
        width, height, width, height, palette.background);
    for (const std::string& line : title_lines) {
        const double x = (W - measure_text_width(line, static_cast<float>(f1), true)) / 2;
        // y is the top of the line, and the baseline sits 0.95 of the font size below it: 454.4 +
        // 66.5 = 520.9 in the example above.
        svg += text_line(x, y + 0.95 * f1, f1, true, palette.title, line);
        y += 1.18 * f1;
    }
    // Without a subtitle the bar is left out too, matching the block height, which then has no
    // gap.
    if (!subtitle_lines.empty()) {
        svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"{}\" fill=\"{}\"/>",
                           one_decimal((W - 120 * s) / 2), one_decimal(y + 14 * s), one_decimal(120 * s),
                           one_decimal(6 * s), one_decimal(3 * s), palette.accent);
        // The bar fills 14 * s to 20 * s of the gap, and the subtitle starts where the gap ends.
        // This 40 * s must equal the one added to block, or the card is no longer centred.
        double line_y = y + 40 * s;
        for (const std::string& line : subtitle_lines) {
            const double x = (W - measure_text_width(line, static_cast<float>(f2), false)) / 2;
            svg += text_line(x, line_y + 0.95 * f2, f2, false, palette.subtitle, line);
            line_y += 1.35 * f2;
        }
    }
    return svg + "</svg>";
}

// Builds a new buffer on each call, because the blend writes into it and write_frame then takes it
// over.
std::expected<std::vector<std::uint8_t>, std::string> VideoRecording::card_base(bool starts_video) const {
    if (!starts_video) return compose_base_frame(picture_, view_, frame_width, frame_height);
    // Widening the first factor keeps the product from being computed in 32 bits, where 65536 x
    // 65536 x 4 would wrap to 0 and pass for an empty frame.
    const std::uint64_t bytes = std::uint64_t{frame_width} * frame_height * 4;
    if (bytes == 0 || bytes > (std::uint64_t{1} << 32)) return std::unexpected(std::string("frame size"));
    std::vector<std::uint8_t> black(static_cast<std::size_t>(bytes), 0);
    // The buffer is already zero, so setting each fourth byte, the alpha, makes it opaque black.
    for (std::size_t i = 3; i < black.size(); i += 4) black[i] = 255;
    return black;
}

RecordResult VideoRecording::title_card(const std::string& title, const std::string& subtitle, float seconds,
                                        const std::optional<std::string>& chapter) {
    if (auto removed = caption_card("", 0); !removed) return removed;
    // A narration that starts on this very frame belongs to the card, so the card plays along with
    // it. With a cue starting at 300 and narration_end at 420, a card at frame 300 starts at once,
    // while one at frame 310 first waits until 420.
    const bool own_narration = !spoken_cues.empty() && spoken_cues.back().start == frames_written;
    if (!own_narration)
        if (auto written = frames_until(narration_end); !written) return written;
    // Marked after the wait, so that the chapter points at the card's first frame.
    if (chapter) add_chapter_mark(*chapter);
    card_fade.reset();
    auto card = rasterise_svg(title_card_svg(frame_width, frame_height, dark, title, subtitle), frame_width,
                              frame_height);
    if (!card) return std::unexpected(std::string("the title card could not be drawn"));
    const std::uint64_t n = std::max<std::uint64_t>(1, frames_for_seconds(fps, seconds));
    // The fade-in takes half a second but at most a third of the card, and at least one frame. At
    // 30 fps, 90 frames give min(15, 30) = 15, and 30 frames give min(15, 10) = 10.
    const std::uint64_t k = std::max<std::uint64_t>(1, std::min(frames_for_seconds(fps, 0.5), n / 3));
    // Read before the loop, since write_frame raises frames_written and the base would otherwise
    // switch from black to the window after the first frame.
    const bool starts_video = frames_written == 0;
    highlight.reset();
    click.reset();
    const std::uint64_t card_hash = frame_hash(card->pixels);
    for (std::uint64_t i = 0; i < n; ++i) {
        // Counting from i + 1 avoids an invisible first frame: with k = 15 the opacity runs from
        // 1/15 to exactly 1 at i = 14.
        const float a = i < k ? static_cast<float>(i + 1) / static_cast<float>(k) : 1.0f;
        auto base = card_base(starts_video);
        if (!base) return std::unexpected(base.error());
        blend_picture(*base, frame_width, frame_height, *card, 0, 0, a);
        // Once the fade-in is over the key stays the same, so write_frame reuses the cached hash
        // instead of hashing each frame again. The opacity is cut to thousandths, so 1/15 gives
        // 66.
        std::string key = fmt::format("title:{}:{}:{}", card_hash, static_cast<std::int64_t>(a * 1000),
                                      starts_video ? "true" : "false");
        if (auto written = write_frame(std::move(*base), std::move(key)); !written) return written;
    }
    // frames_written is now the first frame after the card, which is where the fade-out begins.
    card_fade = CardFade{std::move(*card), frames_written};
    return {};
}

}  // namespace qorvel
