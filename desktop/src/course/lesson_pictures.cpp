// Thumbnails and contact sheets of lesson videos.
#include "course/lesson_pictures.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "course/contact_sheet_layout.h"
#include "course/frame_grab.h"
#include "course/svg_over_picture.h"

namespace qorvel {

namespace {

// Copies a picture into the canvas at (x, y), source-over.
void place(RgbaPicture& canvas, const RgbaPicture& frame, unsigned x, unsigned y) {
    // Both bounds clip the frame at the canvas's right and bottom edges, so a frame larger than
    // its cell never writes past the pixel buffer.
    for (std::uint32_t row = 0; row < frame.height && y + row < canvas.height; ++row) {
        for (std::uint32_t col = 0; col < frame.width && x + col < canvas.width; ++col) {
            const std::uint8_t* s = &frame.pixels[(std::size_t{row} * frame.width + col) * 4];
            std::uint8_t* d = &canvas.pixels[(std::size_t{y + row} * canvas.width + x + col) * 4];
            const unsigned a = s[3];
            // Adding 127 before dividing by 255 rounds to nearest: source 200 at alpha 128 over 11
            // gives (25600 + 1397 + 127) / 255 = 106. At alpha 255 the source byte comes through
            // unchanged. The colour mix does not divide by the resulting alpha, so it relies on an
            // opaque canvas, which make_contact_sheet prepares.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
            d[3] = static_cast<std::uint8_t>(a + (d[3] * (255 - a) + 127) / 255);
        }
    }
}

// Reads the number from its JSON text and accepts it only when from_chars uses up the whole text.
// A missing value, another type or a number outside double's range gives none.
std::optional<double> number_of(const qo::json::Value* value) {
    if (!value || !value->is_number()) return std::nullopt;
    const std::string& text = value->number_text();
    double out = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return out;
}

}  // namespace

std::optional<double> last_frame_seconds(const qo::json::Value& report) {
    const auto frames = number_of(report.find("frames"));
    const auto fps = number_of(report.find("fps"));
    // Writing the test as !(fps > 0) also turns away NaN, which a plain fps <= 0 would let through
    // to the division.
    if (!frames || !fps || *frames < 1 || !(*fps > 0)) return std::nullopt;
    // The last of n frames starts n - 1 frame lengths in: 101 frames at 30 fps give 100 / 30 =
    // 3.3333, floored to 3.333. Rounding up could ask for a time after that frame's start.
    const double t = std::floor((*frames - 1) / *fps * 1000.0) / 1000.0;
    // A tiny fps can overflow the division to infinity, which is reported as none.
    return std::isfinite(t) ? std::optional<double>(t) : std::nullopt;
}

// Grabs one frame through a file in the request's folder, draws the fitted title over it and saves
// the result. Each step returns its error at once, so the output is written only after the drawing
// has succeeded.
std::expected<void, std::string> make_thumbnail(const ThumbnailRequest& request, const WrapText& wrap,
                                                const MeasureText& measure) {
    const auto frame_file = request.folder / "thumb-frame.png";
    if (auto grabbed = grab_frame(request.ffmpeg, frame_grab_arguments(request.at, request.video, "scale=1280:720",
                                                                       frame_file));
        !grabbed)
        return grabbed;
    auto frame = take_frame_file(frame_file);
    if (!frame) return std::unexpected(frame.error());
    const auto svg = thumbnail_svg(fit_thumbnail_title(request.title, wrap, measure), request.kicker);
    // The SVG is laid out for exactly this size, so a frame of other dimensions is refused before
    // the drawing is tried.
    if (frame->width != thumbnail_width || frame->height != thumbnail_height || !draw_svg_over(*frame, svg))
        return std::unexpected(std::string("the thumbnail could not be drawn"));
    return save_png(*frame, request.output);
}

std::expected<void, std::string> make_contact_sheet(const std::string& ffmpeg, const std::filesystem::path& video,
                                                    double video_seconds, std::optional<double> last_frame,
                                                    const std::filesystem::path& folder,
                                                    const std::filesystem::path& output) {
    RgbaPicture canvas;
    canvas.width = sheet_width;
    canvas.height = sheet_height;
    canvas.pixels.resize(std::size_t{sheet_width} * sheet_height * 4);
    // The background is filled with alpha 255 first, because resize leaves the pixels transparent
    // and place() needs an opaque backdrop.
    for (std::size_t i = 0; i < canvas.pixels.size(); i += 4) {
        canvas.pixels[i] = 0x0b;
        canvas.pixels[i + 1] = 0x0b;
        canvas.pixels[i + 2] = 0x10;
        canvas.pixels[i + 3] = 0xff;
    }
    const std::string scale = fmt::format("scale={}:{}", sheet_frame_width, sheet_frame_height);
    for (unsigned k = 0; k < sheet_frames; ++k) {
        // Two digits keep the files in order by name: k = 7 gives sheet07.png.
        const auto frame_file = folder / fmt::format("sheet{:02}.png", k);
        const double at = contact_time(k, video_seconds, last_frame);
        // One failed frame ends the whole sheet; no sheet with a gap is saved.
        if (auto grabbed = grab_frame(ffmpeg, frame_grab_arguments(at, video, scale, frame_file)); !grabbed)
            return grabbed;
        auto frame = take_frame_file(frame_file);
        if (!frame) return std::unexpected(frame.error());
        place(canvas, *frame, sheet_x(k), sheet_y(k));
    }
    // The labels are drawn once, after all the frames, since a frame placed later would cover
    // them. They get the same duration and last-frame limit as contact_time, so both work from the
    // same inputs.
    if (!draw_svg_over(canvas, contact_labels_svg(video_seconds, last_frame)))
        return std::unexpected(std::string("the labels could not be drawn"));
    return save_png(canvas, output);
}

}  // namespace qorvel
