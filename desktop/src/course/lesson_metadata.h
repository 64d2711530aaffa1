// A recorded lesson's publishing data: the metadata file's object (upload
// fields, the recording's facts, file names, render time) and the short
// summary the course run prints and collects.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "qo/json/json_value.h"

namespace qorvel {

struct LessonFacts {
    const qo::json::Value& lesson;
    const qo::json::Value& course;
    std::string name;
    std::uint64_t number = 1;
    std::uint64_t count = 1;
    std::filesystem::path folder;
    const qo::json::Value& report;  // the child's video report
    double video_seconds = 0;
    double elapsed = 0;  // seconds of the child run
};

// The trimmed description, then a chapter block when asked for and there
// are chapters, then the trimmed footer when it is not blank.
std::string lesson_description(std::string_view description, std::string_view chapters, bool include_chapters,
                               std::string_view footer);

// The file name when folder/name exists, else null.
qo::json::Value file_entry_if_exists(const std::filesystem::path& folder, const std::string& name);

// The lesson's title: its "title" text, else its name.
std::string lesson_title(const LessonFacts& facts);

// The video report's "/chapters/youtube_ok" when it is a boolean, else false.
bool chapters_youtube_ok(const qo::json::Value& report);

qo::json::Value lesson_metadata(const LessonFacts& facts, std::uint64_t thumbnail_bytes,
                                std::string_view chapters_text);

qo::json::Value lesson_summary(const LessonFacts& facts, const qo::json::Value& metadata);

}  // namespace qorvel
