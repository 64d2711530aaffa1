// The video recording a run drives, as the runner sees it: the fields it
// reads and writes (pointer, highlight, click mark, frame counts) and the
// operations that write frames, cards and speech. A recorder implements it;
// the runner's tests use a fake one. `RecordingStarter` makes a recording
// from the first window picture.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "automation/runner_pictures.h"
#include "automation/script.h"
#include "qo/json/json_value.h"

namespace qorvel {

using RecordResult = std::expected<void, std::string>;
using RecordObject = std::expected<std::optional<qo::json::Value>, std::string>;

class Recording {
public:
    virtual ~Recording() = default;

    NarrationSettings narration;
    bool pointer = true;
    std::uint32_t fps = 30;
    std::uint32_t frame_width = 0;
    std::uint32_t frame_height = 0;
    std::uint64_t frames_written = 0;
    std::uint32_t picture_width = 0;  // of the current window picture
    std::uint32_t picture_height = 0;
    bool dark = false;
    std::optional<FloatPoint> pointer_at;
    struct Highlight {
        FloatRect rect;
        std::uint64_t first = 0, last = 0;
    };
    std::optional<Highlight> highlight;
    struct Click {
        FloatPoint at;
        std::uint64_t frame = 0;
    };
    std::optional<Click> click;
    std::optional<FloatRect> last_target;
    std::optional<std::string> speech_problem;

    // One frame of the current picture with its overlays.
    virtual RecordResult add_frame() = 0;
    virtual RecordResult hold_frames(float seconds) = 0;
    virtual void set_window_picture(RgbaPicture picture) = 0;
    virtual std::expected<qo::json::Value, std::string> finish_video() = 0;
    virtual RecordObject speak_text(const std::string& text, const std::optional<std::string>& caption, bool block) = 0;
    virtual RecordResult caption_card(const std::string& text, float seconds) = 0;
    virtual RecordResult title_card(const std::string& title, const std::string& subtitle, float seconds,
                                    const std::optional<std::string>& chapter) = 0;
    virtual RecordResult mark_chapter(const std::string& title) = 0;
    // None: the whole window.
    virtual RecordResult zoom_frames(const std::optional<FloatRect>& target, float seconds) = 0;
    virtual RecordResult highlight_frames(const FloatRect& rect, float seconds) = 0;
};

struct RecordingRequest {
    std::filesystem::path file;
    bool dark = false;
    std::uint32_t fps = 30;
    float hold = 1.2f;
    bool pointer = true;
    bool frames = false;
};

using RecordingStarter =
    std::function<std::expected<std::unique_ptr<Recording>, std::string>(const RecordingRequest&, RgbaPicture)>;

// The recorder's starter (desktop/src/record).
std::expected<std::unique_ptr<Recording>, std::string> start_recording(const RecordingRequest& request,
                                                                       RgbaPicture picture);

// The window rectangle in fractions of the recording's current picture (a
// zero side counts as 1).
FloatRect frame_fractions(const Recording& recording, const FloatRect& window_pixels);

// Glides the video pointer to the target (in window pixels): aimed at 86 %
// x 60 % of a text box, else the middle; highlights it, marks the click and
// holds a little after it.
RecordResult glide_pointer(Recording& recording, const FloatRect& target_pixels, bool text_box);

// round(fps x ms / 1000) frames of the current picture.
RecordResult hold_milliseconds(Recording& recording, std::uint64_t ms);

}  // namespace qorvel
