// Frame grabs through ffmpeg and PNG files of lesson pictures.
#include "course/frame_grab.h"

#include <fmt/format.h>
#include <png.h>

#include "automation/output_files.h"
#include "platform/child_process.h"
#include "qo/text/utf8.h"

namespace qorvel {

// Builds ffmpeg's argument list, runs it as a child process, and moves pixels between PNG files
// and RGBA buffers. A grab takes three calls in order: frame_grab_arguments, grab_frame, then
// take_frame_file on the same frame path.
std::vector<std::string> frame_grab_arguments(double seconds, const std::filesystem::path& video,
                                              const std::string& scale, const std::filesystem::path& frame) {
    // "-ss" stands before "-i" so that ffmpeg seeks in the input instead of decoding everything up
    // to that time; "-y" lets it overwrite a leftover frame file without asking.
    return {"-y",           "-hide_banner", "-loglevel", "error", "-ss", fmt::format("{:.3f}", seconds), "-i",
            video.string(), "-frames:v",    "1",         "-vf",   scale, frame.string()};
}

std::string last_error_line(std::string_view error_output) {
    const std::string text = qo::utf8::lossy(error_output);
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\n' ||
                       text[end - 1] == '\r' || text[end - 1] == '\f' || text[end - 1] == '\v'))
        --end;
    // Searches back from the last kept character: "a\nb\n" is trimmed to end = 3, the line break
    // at 1 is found, and "b" is returned.
    const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    // The test for end == 0 matters for blank output such as "\n", where a line break is found at
    // 0 and the length below would wrap around.
    if (start == std::string::npos || end == 0) return text.substr(0, end);
    return text.substr(start + 1, end - start - 1);
}

std::expected<void, std::string> grab_frame(const std::string& ffmpeg, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{ffmpeg};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto ran = run_child(argv, {}, ChildStreams{ChildStream::discard, ChildStream::discard, ChildStream::pipe});
    if (!ran) return std::unexpected("could not start ffmpeg: " + ran.error());
    if (exited_cleanly(ran->status)) return {};
    return std::unexpected("ffmpeg failed: " + last_error_line(ran->error));
}

std::expected<RgbaPicture, std::string> read_png(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Takes the message by value, so the text is copied out of the image before the image is
    // freed.
    auto failed = [&](std::string message) {
        png_image_free(&image);
        return std::unexpected("could not read " + path.string() + ": " + message);
    };
    if (!png_image_begin_read_from_file(&image, path.c_str())) return failed(image.message);
    // Must be set between the begin and finish calls: it makes libpng convert to four 8-bit
    // channels, and PNG_IMAGE_SIZE computes the buffer from it.
    image.format = PNG_FORMAT_RGBA;
    // Frames are at most a few megapixels; anything far larger is no frame.
    if (image.width == 0 || image.height == 0 || std::size_t{image.width} * image.height > (64u << 20))
        return failed("the picture is too large");
    RgbaPicture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) return failed(image.message);
    return picture;
}

std::expected<RgbaPicture, std::string> take_frame_file(const std::filesystem::path& path) {
    auto picture = read_png(path);
    // A file that could not be read stays on disk.
    if (picture) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return picture;
}

std::expected<void, std::string> save_png(const RgbaPicture& picture, const std::filesystem::path& path) {
    // Widened before multiplying so that large sizes do not wrap in 32 bits; a buffer longer than
    // needed passes.
    if (picture.pixels.size() < std::size_t{picture.width} * picture.height * 4)
        return std::unexpected(std::string("picture size"));
    if (auto saved = save_picture(picture, path); !saved) return std::unexpected(write_error_text(path, saved.error()));
    return {};
}

}  // namespace qorvel
