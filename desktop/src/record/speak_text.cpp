// A narration in the recording: the clip (or a silent stand-in of the
// text's reading time), its subtitle cue, an optional caption, and the
// frames that make the video last as long as the speech.
#include <cmath>

#include <fmt/format.h>

#include "narrate/speech_clip.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"
#include "record/video_recording.h"

namespace qorvel {

namespace {

using qo::json::Value;

// Counts the changes from white space to text, so repeated, leading and trailing spaces add
// nothing. Text without any white space is one word.
std::size_t word_count(std::string_view text) {
    std::size_t words = 0;
    bool inside = false;
    for (const char32_t c : qo::utf8::code_points(text)) {
        const bool space = qo::unicode::is_white_space(c);
        if (!space && !inside) ++words;
        inside = !space;
    }
    return words;
}

// (seconds x fps) rounded half away from zero, at least 1.
std::uint64_t span_frames(float seconds, std::uint32_t fps) {
    float frames = seconds * static_cast<float>(fps);
    // Written as a negated test so that NaN becomes zero too.
    if (!(frames > 0)) frames = 0;
    const float rounded = std::round(frames);
    // The limit lies just under 2^64, beyond which the cast would be undefined.
    const auto count = rounded >= 1.8e19f ? std::uint64_t{0} - 1 : static_cast<std::uint64_t>(rounded);
    return count == 0 ? 1 : count;
}

// Rounds to thousandths in double, so a float 2.3 is written as 2.3 and not with its binary tail.
// JSON has no infinity or NaN, so those become null.
Value seconds_value(float seconds) {
    const double thousandths = std::round(static_cast<double>(seconds) * 1000.0);
    if (!std::isfinite(thousandths)) return Value::null();
    return Value::number_text(fmt::format("{}", thousandths / 1000.0));
}

}  // namespace

// Writes nothing when the target is already reached, and stops at the first frame that fails.
RecordResult VideoRecording::frames_until(std::uint64_t target) {
    while (frames_written < target)
        if (auto written = add_frame(); !written) return written;
    return {};
}

// The clip is made before any frame is written, so a failed synthesis leaves the recording's
// length unchanged. Then it waits out earlier speech and captions, and places the new narration at
// the frame reached.
RecordObject VideoRecording::speak_text(const std::string& text, const std::optional<std::string>& caption,
                                        bool block) {
    std::optional<SpeechClip> clip;
    if (narration.command) {
        auto made = make_speech_clip(narration, text);
        if (!made) return std::unexpected(made.error());
        clip = std::move(*made);
    }
    std::uint64_t target = narration_end;
    if (caption_overlay && caption_overlay->end > target) target = caption_overlay->end;
    if (auto written = frames_until(target); !written) return std::unexpected(written.error());

    const std::uint64_t first = frames_written;
    const float pad = narration.pad_seconds;
    float seconds = 0;
    if (clip) {
        seconds = static_cast<float>(clip->samples.size()) / static_cast<float>(clip->rate == 0 ? 1 : clip->rate);
    } else {
        ++silent_narrations;
        // Reading time at 2.5 words a second: ten words take 4 s, while one word gets the minimum
        // of 0.8 s.
        seconds = std::max(static_cast<float>(word_count(text)) / 2.5f, 0.8f);
    }
    // The speech holds the timeline for the full pad, but its cue stays for at most 0.3 s of it.
    // With 4 s, a pad of 0.5, 30 fps and first = 100, they end at frames 235 and 229.
    narration_end = first + span_frames(seconds + pad, fps);
    const std::uint64_t cue_end = first + span_frames(seconds + std::min(pad, 0.3f), fps);
    spoken_cues.push_back({first, cue_end, std::string(qo::unicode::trim_white_space(text))});
    // The samples are moved out here and must not be read afterwards; the optional itself stays
    // set, which the "spoken" field below relies on.
    if (clip) narration_clips.push_back({first, std::move(clip->samples), clip->rate});

    if (caption && !qo::unicode::trim_white_space(*caption).empty()) {
        if (auto shown = caption_card(*caption, seconds + pad); !shown) return std::unexpected(shown.error());
    }
    // Without block the frames are left to later calls; the next narration still waits for
    // narration_end.
    if (block)
        if (auto written = frames_until(narration_end); !written) return std::unexpected(written.error());

    Value result = Value::object();
    result.set("seconds", seconds_value(seconds + pad));
    result.set("spoken", Value::boolean(clip.has_value()));
    if (!clip) result.set("note", Value::string(silent_narration_note(narration)));
    return std::optional<Value>(std::move(result));
}

}  // namespace qorvel
