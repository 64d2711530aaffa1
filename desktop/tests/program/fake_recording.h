// A recording that keeps count instead of writing video: each frame added
// records where the pointer was; any operation can be made to fail.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "automation/recording.h"

namespace qorvel::testing {

// Tests use this in place of a real recording to see what was asked of it, without any video being
// made. The operations other than add_frame append a line to calls, while add_frame stores the
// current pointer position. Failures are switched on through the two optional fields, and an
// operation that fails through fail_with is logged first. Frame count, frame rate, pointer and
// picture size are members of the base class, so the code under test sees them change.
class FakeRecording : public Recording {
public:
    std::vector<std::optional<FloatPoint>> frame_pointers;  // one per frame added
    // Kept in call order. Seconds go through std::to_string, which prints six decimals, as in
    // "hold 2.000000".
    std::vector<std::string> calls;
    std::optional<std::uint64_t> fail_at_frame;  // add_frame fails once this many were written
    std::optional<std::string> fail_with;        // every other operation fails with it

    RecordResult add_frame() override {
        // The count includes held frames. With a limit of 3 and nothing held, three frames are
        // added and the fourth is refused, leaving pointers and count unchanged.
        if (fail_at_frame && frames_written >= *fail_at_frame) return std::unexpected(std::string("disk full"));
        frame_pointers.push_back(pointer_at);
        ++frames_written;
        return {};
    }
    RecordResult hold_frames(float seconds) override {
        calls.push_back("hold " + std::to_string(seconds));
        // Adding 0.5 before the cut rounds to the nearest frame: 0.25 s at 30 frames a second is
        // 7.5, so 8. Held frames store no pointer, so frame_pointers can be shorter than the
        // count.
        frames_written += static_cast<std::uint64_t>(seconds * static_cast<float>(fps) + 0.5f);
        return {};
    }
    void set_window_picture(RgbaPicture picture) override {
        picture_width = picture.width;
        picture_height = picture.height;
        calls.push_back("picture");
    }
    std::expected<qo::json::Value, std::string> finish_video() override {
        calls.push_back("finish");
        if (fail_with) return std::unexpected(*fail_with);
        return qo::json::Value::object({{"file", qo::json::Value::string("talk.mp4")}});
    }
    RecordObject speak_text(const std::string& text, const std::optional<std::string>&, bool) override {
        calls.push_back("speak " + text);
        if (fail_with) return std::unexpected(*fail_with);
        // The length is 4.5 seconds whatever the text, which makes timings predictable.
        return qo::json::Value::object({{"seconds", qo::json::Value::number_text("4.5")}});
    }
    RecordResult caption_card(const std::string& text, float seconds) override { return op("caption " + text, seconds); }
    RecordResult title_card(const std::string& title, const std::string&, float seconds,
                            const std::optional<std::string>&) override {
        return op("title " + title, seconds);
    }
    RecordResult mark_chapter(const std::string& title) override { return op("chapter " + title, 0); }
    RecordResult zoom_frames(const std::optional<FloatRect>&, float seconds) override { return op("zoom", seconds); }
    RecordResult highlight_frames(const FloatRect&, float seconds) override { return op("highlight", seconds); }

private:
    // Logs the call but does not advance the frame count, whatever the seconds.
    RecordResult op(std::string call, float seconds) {
        calls.push_back(call + " " + std::to_string(seconds));
        if (fail_with) return std::unexpected(*fail_with);
        return {};
    }
};

}  // namespace qorvel::testing
