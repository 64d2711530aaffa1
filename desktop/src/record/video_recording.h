// The recorder behind the runner's `Recording`: composes each frame from
// the latest window picture, hashes and digests it, and writes it to the
// encoder, to a folder of PNG frames with a concat list, or nowhere.
#pragma once

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/recording.h"
#include "platform/child_process.h"
#include "record/frame_overlays.h"
#include "record/frame_sampling.h"
#include "record/recording_timeline.h"
#include "record/video_side_files.h"

namespace qorvel {

struct ChapterMark {
    std::uint64_t frame = 0;
    std::string title;
};

class VideoRecording final : public Recording {
public:
    // The encoder program (none: write PNG frames) is looked up by the caller.
    static std::expected<std::unique_ptr<VideoRecording>, std::string> start(
        const RecordingRequest& request, RgbaPicture picture, const std::optional<std::string>& encoder);

    RecordResult add_frame() override;
    RecordResult hold_frames(float seconds) override;
    void set_window_picture(RgbaPicture picture) override;
    std::expected<qo::json::Value, std::string> finish_video() override;
    RecordObject speak_text(const std::string& text, const std::optional<std::string>& caption, bool block) override;
    RecordResult caption_card(const std::string& text, float seconds) override;
    RecordResult title_card(const std::string& title, const std::string& subtitle, float seconds,
                            const std::optional<std::string>& chapter) override;
    RecordResult mark_chapter(const std::string& title) override;
    RecordResult zoom_frames(const std::optional<FloatRect>& target, float seconds) override;
    RecordResult highlight_frames(const FloatRect& rect, float seconds) override;

    // Hashes, digests and stores one composed frame.
    RecordResult write_frame(std::vector<std::uint8_t> pixels, std::string key);
    void add_chapter_mark(const std::string& title);

    const FrameView& view() const { return view_; }
    std::uint64_t digest() const { return digest_; }
    std::uint64_t distinct_frames() const { return distinct_frames_; }
    const std::vector<ChapterMark>& chapter_marks() const { return chapters_; }
    const std::string& concat_list() const { return concat_; }
    // What the side files beside the video are made from.
    SideFileSource side_file_source() const;
    std::uint64_t narration_end = 0;  // the frame where the narration now playing ends
    std::vector<NarrationClip> narration_clips;
    std::vector<CaptionCue> spoken_cues;   // one per narration, spoken or silent
    std::vector<CaptionCue> caption_cues;  // one per caption card
    std::uint64_t silent_narrations = 0;   // narrations made without speech

    // A caption card shown over frames [start, end), stepping up out of the
    // pointer's way by its move factor.
    struct CaptionOverlay {
        RgbaPicture picture;
        std::uint64_t start = 0, end = 0;
        std::int32_t x = 0;
        float normal_y = 0, moved_y = 0, move = 0;
    };
    std::optional<CaptionOverlay> caption_overlay;
    // The last title card, fading out from its start frame.
    struct CardFade {
        RgbaPicture picture;
        std::uint64_t start = 0;
    };
    std::optional<CardFade> card_fade;

    // Frames of the current picture until `frames_written` reaches the target.
    RecordResult frames_until(std::uint64_t target);

private:
    struct Encoder {
        ChildProcess process;
        std::filesystem::path output;
    };
    struct FramesFolder {
        std::filesystem::path folder, output;
        std::uint64_t pngs = 0;
        std::optional<std::uint64_t> last_hash;
        std::uint64_t repeats = 0;
    };
    struct FrameCache {
        std::vector<std::uint8_t> pixels;
        std::uint64_t hash = 0;
        std::string key;
    };

    VideoRecording() = default;
    std::string frame_key() const;
    std::string card_key() const;
    bool caption_shown() const;
    bool pointer_near_caption() const;
    void advance_card_overlays();
    void draw_card_overlays(std::vector<std::uint8_t>& pixels) const;
    // The base of a title card frame: black at the video's start, else the view.
    std::expected<std::vector<std::uint8_t>, std::string> card_base(bool starts_video) const;
    OverlayFrame overlay_frame() const;
    RecordResult store_png(const std::vector<std::uint8_t>& pixels, std::uint64_t hash);
    std::expected<qo::json::Value, std::string> finish_encoder(qo::json::Value report);
    std::expected<qo::json::Value, std::string> finish_frames(qo::json::Value report);

    std::optional<Encoder> encoder_;
    std::optional<FramesFolder> frames_;
    bool frames_asked_ = false;
    RgbaPicture picture_;
    std::uint64_t pictures_ = 0;
    FrameView view_;
    std::uint64_t digest_ = 0;
    std::uint64_t distinct_frames_ = 0;
    std::optional<FrameCache> cache_;
    std::vector<std::uint8_t> spare_pixels_;
    std::string concat_;
    std::vector<ChapterMark> chapters_;
};

}  // namespace qorvel
