// Finishing a recorded lesson.
#include "course/finish_lesson.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "automation/output_files.h"
#include "course/lesson_pictures.h"
#include "qo/json/json_writer.h"
#include "record/card_text.h"
#include "record/find_ffmpeg.h"

namespace qorvel {

using qo::json::Value;

namespace {

// Chooses a frame time, has the thumbnail and contact sheet made from the lesson's video, then
// writes the metadata file and returns the summary drawn from it. The pictures must come first,
// because the metadata records the thumbnail's size and which files exist. The first failing step
// ends the work with its error, and nothing here removes the files made before it.
const Value* thumbnail_key(const Value& lesson, std::string_view key) {
    const Value* thumbnail = lesson.find("thumbnail");
    return thumbnail ? thumbnail->find(key) : nullptr;
}

// A file that cannot be opened counts as empty, so a lesson without a chapters file still gets its
// metadata, just with no chapter block.
std::string read_text_or_empty(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

double thumbnail_time(const Value& lesson, double video_seconds, std::optional<double> last_frame) {
    double at = 0.4 * video_seconds;
    if (const Value* given = thumbnail_key(lesson, "at"); given && given->is_number()) {
        const std::string& text = given->number_text();
        double read = 0;
        // A number that does not fit a double leaves the default of 0.4 x the length in place.
        if (std::from_chars(text.data(), text.data() + text.size(), read).ec == std::errc()) at = read;
    }
    // For a 60 s video an "at" of 90 is cut to 59.9, or to 59.5 when the last frame is at 59.5.
    double latest = std::max(video_seconds - 0.1, 0.0);
    if (last_frame) latest = std::min(latest, *last_frame);
    // Written as a negation so that NaN, which fails every comparison, becomes 0 as well.
    if (!(at >= 0)) at = 0;
    // std::clamp needs an upper bound no lower than the lower one, so a negative last frame is
    // raised to 0 here.
    return std::clamp(at, 0.0, std::max(latest, 0.0));
}

std::expected<Value, std::string> finish_lesson(const LessonFacts& facts) {
    const auto ffmpeg = find_ffmpeg();
    if (!ffmpeg) return std::unexpected(std::string("ffmpeg is needed for a course (thumbnails, contact sheets)"));
    const std::string& n = facts.name;
    const std::string title = lesson_title(facts);
    const auto last_frame = last_frame_seconds(facts.report);
    ThumbnailRequest thumb;
    thumb.ffmpeg = *ffmpeg;
    thumb.video = facts.folder / (n + ".mp4");
    thumb.at = thumbnail_time(facts.lesson, facts.video_seconds, last_frame);
    const Value* own_title = thumbnail_key(facts.lesson, "title");
    thumb.title = own_title && own_title->is_string() ? own_title->as_string() : title;
    const Value* kicker = thumbnail_key(facts.lesson, "kicker");
    thumb.kicker = kicker && kicker->is_string() ? kicker->as_string()
                                                 : fmt::format("Lesson {} of {}", facts.number, facts.count);
    thumb.folder = facts.folder;
    thumb.output = facts.folder / (n + ".thumbnail.png");
    const WrapText wrap = [](std::string_view text, float size) { return wrap_text(text, size, true, 700); };
    const MeasureText measure = [](std::string_view text, float size) { return measure_text_width(text, size, true); };
    if (auto made = make_thumbnail(thumb, wrap, measure); !made)
        return std::unexpected(made.error());
    if (auto made = make_contact_sheet(*ffmpeg, thumb.video, facts.video_seconds, last_frame, facts.folder,
                                       facts.folder / (n + ".contact.png"));
        !made)
        return std::unexpected(made.error());
    std::error_code ec;
    // A size that cannot be read is recorded as 0 instead of failing the lesson.
    const auto bytes = std::filesystem::file_size(thumb.output, ec);
    const Value metadata =
        lesson_metadata(facts, ec ? 0 : bytes, read_text_or_empty(facts.folder / (n + ".chapters.txt")));
    if (auto written = write_text_file(facts.folder / (n + ".metadata.json"), qo::json::to_pretty_file_text(metadata));
        !written)
        return std::unexpected(written.error());
    return lesson_summary(facts, metadata);
}

}  // namespace qorvel
