// Output paths, PNG saving and whole-file writes.
#include "automation/output_files.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "automation/action_args.h"

namespace qorvel {

// Turns the names a run gives into paths and puts pictures and text on disk there. output_path
// prepares the path and its parent folders; save_picture chooses by extension and passes the
// pixels to save_png, while write_text_file goes through a partial file. Failures to write come
// back as text: save_picture gives the bare reason, whereas write_text_file has already wrapped
// its own in write_error_text, so wrapping that again would repeat the path.
std::filesystem::path output_path(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path path(name);
    if (!path.is_absolute()) path = folder / path;
    if (path.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    return path;
}

std::string write_error_text(const std::filesystem::path& path, std::string_view error) {
    return "could not write " + path.string() + ": " + std::string(error);
}

namespace {

std::expected<void, std::string> save_png(const RgbaPicture& picture, const std::filesystem::path& path) {
    if (picture.width == 0 || picture.height == 0) return std::unexpected(std::string("the picture is empty"));
    // The writer gets a bare pointer and cannot see the vector's length, so a short buffer must
    // stop here. A 100 x 50 picture needs 20000 bytes.
    if (picture.pixels.size() < std::size_t{picture.width} * picture.height * 4) {
        return std::unexpected(std::string("the picture is smaller than its size"));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGBA;
    // The simplified API reports failures in image.message, never by longjmp.
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, nullptr)) {
        std::string message = image.message[0] ? image.message : "the PNG writer failed";
        png_image_free(&image);
        // errno is added only for a message about opening, where the system's reason says more
        // than the library's text.
        if (errno != 0 && message.find("open") != std::string::npos) message += " (" + std::string(std::strerror(errno)) + ")";
        return std::unexpected(std::move(message));
    }
    return {};
}

}  // namespace

std::expected<void, std::string> save_picture(const RgbaPicture& picture, const std::filesystem::path& path) {
    const std::string extension = ascii_lower(path.extension().string());
    if (extension == ".png") {
        // Cleared so that a value left by an earlier call is not added to save_png's message.
        errno = 0;
        return save_png(picture, path);
    }
    if (extension.empty()) return std::unexpected(std::string("the file name has no extension (give .png)"));
    return std::unexpected("pictures cannot be saved as " + extension + " (give .png)");
}

std::expected<void, std::string> write_text_file(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path partial = path;
    // Appending keeps the partial file in the target's folder, so the rename needs no move between
    // folders: out.txt is first written as out.txt.partial.
    partial += ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) return std::unexpected(write_error_text(path, std::strerror(errno)));
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Taken before fclose, which may change errno.
    int error = written ? 0 : errno;
    // fclose flushes the buffered bytes, so a full disk may show only here. When fwrite has
    // already failed, its error is the one kept.
    if (std::fclose(file) != 0 && written) written = false, error = errno;
    std::error_code code;
    if (written) {
        std::filesystem::rename(partial, path, code);
        if (!code) return {};
    }
    std::error_code ignored;
    // Reached after a failed write or a failed rename. The removal has its own error code so that
    // the first failure is still the one reported.
    std::filesystem::remove(partial, ignored);
    if (!written) return std::unexpected(write_error_text(path, std::strerror(error ? error : EIO)));
    return std::unexpected(write_error_text(path, code.message()));
}

qo::json::Value file_object(const std::filesystem::path& path) {
    return qo::json::Value::object({{"file", qo::json::Value::string(path.string())}});
}

qo::json::Value recording_object(qo::json::Value value) {
    return qo::json::Value::object({{"recording", std::move(value)}});
}

}  // namespace qorvel
