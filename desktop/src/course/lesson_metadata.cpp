// The metadata and the summary of a recorded lesson.
#include "course/lesson_metadata.h"

#include <cmath>

#include "automation/action_args.h"
#include "identity/program_identity.h"
#include "qo/text/unicode.h"

namespace qorvel {

using qo::json::Value;

namespace {

// Gathers the publishing facts of a lesson from three JSON values, the lesson, its course and the
// child's report, and picks a short summary out of them. Missing values fall back to a default or
// null, so the metadata object has the same keys whatever the inputs lack. lesson_metadata runs
// before lesson_summary, which reads the title and render time back from its result. LessonFacts
// holds references to the JSON values, so they must outlive it.
const Value* at(const Value& value, std::initializer_list<std::string_view> keys) {
    const Value* v = &value;
    for (auto key : keys)
        if (!(v = v->find(key))) return nullptr;
    return v;
}

std::string text_or(const Value& value, std::string_view key, std::string fallback) {
    const Value* v = value.find(key);
    return v && v->is_string() ? v->as_string() : fallback;
}

// Only a missing value takes the fallback; one of an unexpected type, or a JSON null, is copied as
// it stands.
Value copy_or(const Value* value, Value fallback) { return value ? *value : fallback; }

// JSON has no way to write NaN or infinity, so those become null.
Value float_value(double value) {
    return std::isfinite(value) ? Value::number_text(json_float_text(value)) : Value::null();
}

std::string_view trim_end(std::string_view text) {
    const auto trimmed = qo::unicode::trim_white_space(text);
    if (trimmed.empty()) return trimmed;
    // Relies on the trimmed view pointing into the same text: for "  a " the offset 2 plus the
    // length 1 keeps "  a", leading space included.
    return text.substr(0, static_cast<std::size_t>(trimmed.data() - text.data()) + trimmed.size());
}

}  // namespace

std::string lesson_description(std::string_view description, std::string_view chapters, bool include_chapters,
                               std::string_view footer) {
    std::string out(qo::unicode::trim_white_space(description));
    // With "Intro", "0:00 Start\n" and the footer "Bye" the result is "Intro\n\nChapters\n0:00
    // Start\n\nBye". Chapters that are only white space add no heading.
    if (include_chapters && !qo::unicode::trim_white_space(chapters).empty())
        out += "\n\nChapters\n" + std::string(trim_end(chapters));
    if (const auto f = qo::unicode::trim_white_space(footer); !f.empty()) out += "\n\n" + std::string(f);
    return out;
}

Value file_entry_if_exists(const std::filesystem::path& folder, const std::string& name) {
    // The error-code overloads keep a failed lookup from throwing; an error counts as a missing
    // file and gives null.
    std::error_code ec;
    (void)std::filesystem::status(folder / name, ec);
    return !ec && std::filesystem::exists(folder / name, ec) ? Value::string(name) : Value::null();
}

std::string lesson_title(const LessonFacts& facts) { return text_or(facts.lesson, "title", facts.name); }

bool chapters_youtube_ok(const Value& report) {
    const Value* ok = at(report, {"chapters", "youtube_ok"});
    return ok && ok->is_bool() && ok->as_bool();
}

Value lesson_metadata(const LessonFacts& facts, std::uint64_t thumbnail_bytes, std::string_view chapters_text) {
    const std::string& n = facts.name;
    // Decides two things: whether the chapters go into the description, and the flag stored
    // further down. The chapter list and its problems are stored either way.
    const bool youtube_ok = chapters_youtube_ok(facts.report);
    Value meta = Value::object();
    meta.set("course", Value::string(text_or(facts.course, "course", "")));
    meta.set("lesson", Value::number_text(std::to_string(facts.number)));
    meta.set("of", Value::number_text(std::to_string(facts.count)));
    meta.set("id", Value::string(n));
    meta.set("title", Value::string(lesson_title(facts)));
    meta.set("description", Value::string(lesson_description(text_or(facts.lesson, "description", ""), chapters_text,
                                                             youtube_ok, text_or(facts.course, "footer", ""))));
    // The lesson's own text, untrimmed and without the chapters and footer that "description"
    // gains.
    meta.set("summary", Value::string(text_or(facts.lesson, "description", "")));
    const Value* tags = facts.lesson.find("tags");
    // The course's tags are used only when the lesson has no "tags" key. The two lists are not
    // joined, so an empty list in the lesson means no tags.
    if (!tags) tags = facts.course.find("tags");
    meta.set("tags", copy_or(tags, Value::array()));
    meta.set("language", Value::string(text_or(facts.course, "language", "en")));
    meta.set("category_id", Value::string(text_or(facts.course, "category_id", "27")));
    // This and the next value are fixed here; neither the lesson nor the course can change them.
    meta.set("privacy", Value::string("private"));
    meta.set("made_for_kids", Value::boolean(false));
    meta.set("duration_seconds", float_value(facts.video_seconds));
    Value files = Value::object();
    const std::pair<const char*, std::string> names[] = {
        {"video", n + ".mp4"},          {"subtitles_srt", n + ".srt"},
        {"subtitles_vtt", n + ".vtt"},  {"chapters", n + ".chapters.txt"},
        {"narration_script", n + ".narration.txt"}, {"thumbnail", n + ".thumbnail.png"},
        {"contact_sheet", n + ".contact.png"},      {"script", n + ".script.json"},
        {"log", n + ".log.jsonl"},
    };
    // A file the run did not make keeps its key with a null value. The check looks at the disk
    // now, so the files must be in place before this call.
    for (const auto& [key, file] : names) files.set(key, file_entry_if_exists(facts.folder, file));
    meta.set("files", std::move(files));
    meta.set("thumbnail_bytes", Value::number_text(std::to_string(thumbnail_bytes)));
    meta.set("chapters", copy_or(at(facts.report, {"chapters", "list"}), Value::array()));
    meta.set("chapters_youtube_ok", Value::boolean(youtube_ok));
    meta.set("chapter_problems", copy_or(at(facts.report, {"chapters", "problems"}), Value::array()));
    meta.set("narration", copy_or(facts.report.find("narration"), Value::null()));
    meta.set("audio", copy_or(facts.report.find("audio"), Value::null()));
    Value video = Value::object();
    for (const char* key : {"width", "height", "fps", "frames", "digest"})
        video.set(key, copy_or(facts.report.find(key), Value::null()));
    meta.set("video", std::move(video));
    // Rounded to tenths: 83.27 becomes 832.7, then 833, then 83.3.
    meta.set("render_seconds", float_value(std::round(facts.elapsed * 10.0) / 10.0));
    meta.set("made_with", Value::string(app_title() + " " + std::string(kProgramVersion)));
    return meta;
}

Value lesson_summary(const LessonFacts& facts, const Value& metadata) {
    Value summary = Value::object();
    summary.set("id", Value::string(facts.name));
    // Dereferenced without a check, as is the render time below, so the metadata must be an object
    // built by lesson_metadata, which sets both keys.
    summary.set("title", *metadata.find("title"));
    summary.set("seconds", float_value(facts.video_seconds));
    // Built from the name alone, not from the facts' folder: "intro" gives
    // "intro/intro.metadata.json".
    summary.set("metadata", Value::string(facts.name + "/" + facts.name + ".metadata.json"));
    summary.set("chapters_youtube_ok", Value::boolean(chapters_youtube_ok(facts.report)));
    summary.set("spoken", copy_or(at(facts.report, {"narration", "spoken"}), Value::null()));
    summary.set("loudness_lufs", copy_or(at(facts.report, {"audio", "loudness_lufs"}), Value::null()));
    summary.set("digest", copy_or(facts.report.find("digest"), Value::null()));
    summary.set("render_seconds", *metadata.find("render_seconds"));
    return summary;
}

}  // namespace qorvel
