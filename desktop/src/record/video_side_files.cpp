// Writing subtitles, chapters and the narration script beside a video.
#include "record/video_side_files.h"

#include <fmt/format.h>

#include <cmath>

#include "automation/action_args.h"
#include "automation/output_files.h"
#include "record/chapter_list.h"
#include "record/subtitle_cues.h"

namespace qorvel {

namespace {

using qo::json::Value;

// Converts the frame numbers of cues and chapters to seconds, writes the subtitle, chapter and
// narration files beside the video, and describes them in the JSON report. Subtitles come from the
// narration if there is any, else from the caption cards. Each report entry is set after its files
// are written. The first failed write ends the work, leaving earlier files and entries in place.
Value count_value(std::uint64_t n) { return Value::number_text(std::to_string(n)); }
Value path_value(const std::filesystem::path& path) { return Value::string(path.string()); }

// Rounds to three decimals, 12.34567 to 12.346. JSON has no infinity or NaN, so those become null.
Value millisecond_value(double seconds) {
    const double rounded = std::round(seconds * 1000.0) / 1000.0;
    if (!std::isfinite(rounded)) return Value::null();
    return Value::number_text(json_float_text(rounded));
}

// The rate must not be 0; write_video_side_files sees to that. Frames 45 to 120 at 30 fps become
// 1.5 to 4.0 seconds.
SubtitleCue timed(const CaptionCue& cue, double rate) {
    return SubtitleCue{cue.text, static_cast<double>(cue.start) / rate,
                       static_cast<double>(cue.end) / rate};
}

Value string_list(const std::vector<std::string>& texts) {
    Value list = Value::array();
    for (const auto& t : texts) list.push_back(Value::string(t));
    return list;
}

// Lists each narration, including those with an empty text, which the subtitles skip. Times are
// rounded down to whole seconds, so 1.5 to 4.0 prints as "[0:01 - 0:04]".
std::string narration_script(const SideFileSource& source, double rate) {
    std::string out;
    for (const auto& spoken : source.spoken_cues) {
        const auto cue = timed(spoken.cue, rate);
        out += fmt::format("[{} - {}] {}\n", clock_text(cue.start), clock_text(cue.end), cue.text);
        // The spoken wording gets a line of its own just where it differs from the cue text.
        if (spoken.spoken != spoken.cue.text) out += "    spoken: " + spoken.spoken + "\n";
    }
    return out;
}

// "texts" counts empty narrations too, so it can be larger than the "cues" number of the
// subtitles.
Value narration_entry(const SideFileSource& source, const std::filesystem::path& script) {
    Value entry = Value::object();
    entry.set("texts", count_value(source.spoken_cues.size()));
    entry.set("script", path_value(script));
    entry.set("spoken", count_value(source.narration_clips));
    // Without a single spoken clip the voice is null, even if a voice name is known.
    entry.set("voice", source.narration_clips > 0 && source.voice_name ? Value::string(*source.voice_name)
                                                                       : Value::null());
    // With 2 of 5 narrations silent and no reason given, the note begins "no text-to-speech
    // program: 2 of 5 texts were not spoken".
    if (source.silent_narrations > 0)
        entry.set("note", Value::string(fmt::format(
                              "{}: {} of {} texts were not spoken (their time is estimated from the words); the "
                              "subtitles and the narration script are written",
                              source.unavailable.value_or("no text-to-speech program"), source.silent_narrations,
                              source.spoken_cues.size())));
    return entry;
}

}  // namespace

// Just the last extension is replaced, and the suffix may hold dots: "demo.final.mp4" with
// "chapters.txt" gives "demo.final.chapters.txt". A path that ends in a separator has no file
// name, so "out/" with "srt" gives "out/video.srt".
std::filesystem::path side_file_path(const std::filesystem::path& video, const std::string& suffix) {
    const std::string stem = video.has_filename() ? video.stem().string() : std::string("video");
    const std::string name = stem + "." + suffix;
    return video.has_filename() ? video.parent_path() / name : video / name;
}

std::expected<void, std::string> write_video_side_files(const SideFileSource& source,
                                                        const std::filesystem::path& video, Value& report) {
    // A rate of 0 counts as 1, which keeps the divisions below finite.
    const double rate = source.fps == 0 ? 1.0 : static_cast<double>(source.fps);
    // Decided by the presence of narrations, not of their texts: if all of them are empty, the
    // captions still do not step in.
    const bool from_narration = !source.spoken_cues.empty();
    std::vector<SubtitleCue> texts;
    if (from_narration) {
        for (const auto& spoken : source.spoken_cues)
            if (!spoken.cue.text.empty()) texts.push_back(timed(spoken.cue, rate));
    } else {
        for (const auto& cue : source.caption_cues)
            if (!cue.text.empty()) texts.push_back(timed(cue, rate));
    }
    std::vector<Chapter> chapters;
    // A mark at frame 450 and 30 fps becomes a chapter at 15 seconds.
    for (const auto& [frame, title] : source.chapter_marks)
        chapters.push_back(Chapter{static_cast<double>(frame) / rate, title});

    if (!texts.empty()) {
        const auto srt = side_file_path(video, "srt"), vtt = side_file_path(video, "vtt");
        if (auto written = write_text_file(srt, srt_text(texts)); !written) return written;
        if (auto written = write_text_file(vtt, vtt_text(texts)); !written) return written;
        Value entry = Value::object();
        entry.set("srt", path_value(srt));
        entry.set("vtt", path_value(vtt));
        // Counts the source texts; srt_text and vtt_text may cut one of them into several cues.
        entry.set("cues", count_value(texts.size()));
        entry.set("from", Value::string(from_narration ? "narration" : "captions"));
        report.set("subtitles", std::move(entry));
    }
    if (!chapters.empty()) {
        const auto file = side_file_path(video, "chapters.txt");
        // The list also gets the length of the video in seconds, taken from the number of frames
        // written.
        const auto list = chapter_list(chapters, static_cast<double>(source.frames_written) / rate);
        if (auto written = write_text_file(file, list.text); !written) return written;
        Value items = Value::array();
        for (const auto& chapter : chapters) {
            Value item = Value::object();
            item.set("seconds", millisecond_value(chapter.start));
            item.set("time", Value::string(clock_text(chapter.start)));
            item.set("title", Value::string(chapter.title));
            items.push_back(std::move(item));
        }
        Value entry = Value::object();
        entry.set("file", path_value(file));
        entry.set("list", std::move(items));
        // Problems do not stop the list from being written; they are reported beside it, and this
        // flag is true when there are none.
        entry.set("youtube_ok", Value::boolean(list.problems.empty()));
        entry.set("problems", string_list(list.problems));
        report.set("chapters", std::move(entry));
    }
    // Does not depend on texts, so the script is written even when no narration had a text for the
    // subtitles.
    if (from_narration) {
        const auto file = side_file_path(video, "narration.txt");
        if (auto written = write_text_file(file, narration_script(source, rate)); !written) return written;
        report.set("narration", narration_entry(source, file));
    }
    return {};
}

}  // namespace qorvel
