// After a lesson's child run: its thumbnail, contact sheet and metadata
// file, and the summary the course run collects.
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "course/lesson_metadata.h"

namespace qorvel {

// The thumbnail's time: the lesson's "/thumbnail/at" when a number, else
// 0.4 x the video's length; kept between 0 and 0.1 s before the end, and
// no later than the last frame when that is known.
double thumbnail_time(const qo::json::Value& lesson, double video_seconds, std::optional<double> last_frame);

std::expected<qo::json::Value, std::string> finish_lesson(const LessonFacts& facts);

}  // namespace qorvel
