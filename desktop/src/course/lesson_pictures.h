// A lesson's two pictures cut from its video: the titled 1280 x 720
// thumbnail and the contact sheet of 24 labelled frames.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "course/thumbnail_layout.h"
#include "qo/json/json_value.h"

namespace qorvel {

struct ThumbnailRequest {
    std::string ffmpeg;
    std::filesystem::path video;
    double at = 0;  // seconds
    std::string title;
    std::string kicker;
    std::filesystem::path folder;  // for the frame file
    std::filesystem::path output;
};

std::expected<void, std::string> make_thumbnail(const ThumbnailRequest& request, const WrapText& wrap,
                                                const MeasureText& measure);

// Frame times are no later than `last_frame` when given.
std::expected<void, std::string> make_contact_sheet(const std::string& ffmpeg, const std::filesystem::path& video,
                                                    double video_seconds, std::optional<double> last_frame,
                                                    const std::filesystem::path& folder,
                                                    const std::filesystem::path& output);

// The start of a video's last frame from its report ("frames", "fps"),
// rounded down to the millisecond; none without both.
std::optional<double> last_frame_seconds(const qo::json::Value& report);

}  // namespace qorvel
