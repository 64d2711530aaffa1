// The files a run writes into its output folder: where a name goes, saving
// a picture (PNG by its extension) and writing a text file whole, and the
// small outcome objects that name them.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "automation/runner_pictures.h"
#include "qo/json/json_value.h"

namespace qorvel {

// An absolute name unchanged, any other joined onto the folder; the parent
// folders are created (a failure shows when the file is written).
std::filesystem::path output_path(const std::filesystem::path& folder, std::string_view name);

// "could not write {}: {}"
std::string write_error_text(const std::filesystem::path& path, std::string_view error);

// Saves the picture in the format the extension names (".png", any case);
// the failure is the writer's message.
std::expected<void, std::string> save_picture(const RgbaPicture& picture, const std::filesystem::path& path);

// Writes the text through a file beside the target that then replaces it,
// so a failed write leaves neither an empty nor a half file. The failure
// is write_error_text.
std::expected<void, std::string> write_text_file(const std::filesystem::path& path, std::string_view text);

qo::json::Value file_object(const std::filesystem::path& path);
qo::json::Value recording_object(qo::json::Value value);

}  // namespace qorvel
