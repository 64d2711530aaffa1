// Starting a recording, composing and writing frames, holds and chapters.
#include "record/video_recording.h"

#include <fmt/format.h>

#include <algorithm>

#include <system_error>

#include "automation/output_files.h"
#include "record/card_overlays.h"
#include "record/frame_digest.h"
#include "record/frame_overlays.h"
#include "record/frames_folder.h"

namespace qorvel {

namespace {

// Turns the latest window picture into frames of one fixed size and sends each to the encoder's
// input, to a PNG folder, or nowhere. start picks the destination and fixes the size. add_frame
// moves the card overlays on, builds a key of what the frame shows, and composes new pixels or
// repeats the cached ones. write_frame then hashes, digests, delivers and counts the frame. Zooms,
// holds and highlights are loops over add_frame, so frames_written serves as the clock for
// overlays, narration and chapters.
void force_opaque(RgbaPicture& picture) {
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
}

// A buffer longer than width x height x 4 bytes passes; a shorter one would be read past its end.
bool usable(const RgbaPicture& picture) {
    return picture.width > 0 && picture.height > 0 &&
           picture.pixels.size() >= static_cast<std::size_t>(picture.width) * picture.height * 4;
}

// Raw video carries no header, so the size and rate given here must hold for every frame sent
// later. The pad filter rounds odd sizes up, 1365x767 to 1366x768, because yuv420p needs even
// sides. Dropping metadata and asking for bitexact output keeps varying data such as version
// strings out of the file.
std::vector<std::string> encoder_arguments(const std::string& program, const RgbaPicture& first, std::uint32_t fps,
                                           const std::filesystem::path& output) {
    return {program, "-y", "-hide_banner", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "rgba", "-s",
            fmt::format("{}x{}", first.width, first.height), "-framerate", std::to_string(fps), "-i", "-", "-vf",
            "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-c:v", "libx264", "-preset", "medium", "-crf", "18", "-pix_fmt",
            "yuv420p", "-movflags", "+faststart", "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v",
            "+bitexact", output.string()};
}

}  // namespace

// An encoder is used when one was found and PNG frames were not asked for; otherwise the frames go
// to a folder. With an empty file path neither is set up, yet frames are still composed, hashed
// and counted.
std::expected<std::unique_ptr<VideoRecording>, std::string> VideoRecording::start(
    const RecordingRequest& request, RgbaPicture picture, const std::optional<std::string>& encoder) {
    // A minimised window gives no pixels; sampling needs at least one.
    if (!usable(picture)) return std::unexpected(std::string("frame size"));
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<VideoRecording> recording(new VideoRecording());
    // Later code divides by the rate, so 0 becomes 1.
    recording->fps = request.fps == 0 ? 1 : request.fps;
    recording->pointer = request.pointer;
    recording->dark = request.dark;
    recording->frames_asked_ = request.frames;
    if (!request.file.empty()) {
        if (encoder && !request.frames) {
            // This error is dropped, unlike in the folder branch, because here the encoder opens
            // the output file itself.
            std::error_code ignored;
            std::filesystem::create_directories(request.file.parent_path(), ignored);
            auto started = ChildProcess::start(encoder_arguments(*encoder, picture, recording->fps, request.file),
                                               {ChildStream::pipe, ChildStream::discard, ChildStream::inherit});
            if (!started) return std::unexpected("could not start ffmpeg: " + started.error());
            recording->encoder_ = Encoder{std::move(*started), request.file};
        } else {
            const std::filesystem::path folder = frames_folder_path(request.file);
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            if (error) return std::unexpected(fmt::format("could not make {}: {}", folder.string(), error.message()));
            // An empty last_hash means that no PNG has been stored yet.
            recording->frames_ = FramesFolder{.folder = folder, .output = request.file, .last_hash = {}};
            recording->concat_ = "ffconcat version 1.0\n";
        }
    }
    // The frame size stays as set here, since the encoder has been told it. A later window picture
    // changes picture_width and picture_height alone, so an 800x600 picture in a 1280x720
    // recording still gives 1280x720 frames.
    recording->frame_width = picture.width;
    recording->frame_height = picture.height;
    recording->picture_width = picture.width;
    recording->picture_height = picture.height;
    force_opaque(picture);
    recording->picture_ = std::move(picture);
    recording->pictures_ = 1;
    recording->digest_ = kDigestStart;
    return recording;
}

void VideoRecording::set_window_picture(RgbaPicture picture) {
    // A zero-sized picture (a minimised window) keeps the last one.
    if (!usable(picture)) return;
    force_opaque(picture);
    picture_width = picture.width;
    picture_height = picture.height;
    picture_ = std::move(picture);
    // The count is part of the frame key, so a new picture forces a new composition even if its
    // pixels are equal.
    ++pictures_;
    // A highlight with frames left was placed on the previous picture, so it goes with it.
    if (highlight && highlight->last > frames_written) highlight.reset();
}

OverlayFrame VideoRecording::overlay_frame() const {
    return {frame_width, frame_height, fps, frames_written, view_, dark};
}

// Whatever changes the pixels of an add_frame frame must show up in this key. Otherwise add_frame
// would find the old key in the cache and repeat a stale frame.
std::string VideoRecording::frame_key() const {
    return fmt::format("{}:{},{},{},{}{}{}{}", pictures_, view_.x, view_.y, view_.w, view_.h,
                       overlay_key(*this, overlay_frame()), card_key(), dark ? ":d" : ":l");
}

// The end is exclusive: a caption over 100 to 190 is last shown on frame 189.
bool VideoRecording::caption_shown() const {
    return caption_overlay && frames_written >= caption_overlay->start && frames_written < caption_overlay->end;
}

// Strengths are rounded to a few decimals, so frames that differ by less than that share a key and
// reuse the cached pixels.
std::string VideoRecording::card_key() const {
    std::string key;
    if (card_fade) key += fmt::format(":fade{:.4f}", card_fade_strength(card_fade->start, frames_written, fps));
    if (caption_shown()) {
        const CaptionOverlay& c = *caption_overlay;
        key += fmt::format(":cap{},{},{:.3f},{:.3f}", c.start, c.end,
                           caption_strength(c.start, c.end, frames_written, fps), c.move);
    }
    return key;
}

// Maps the last target through the view into frame pixels and tests it against the card grown by a
// margin. With a view at x = 100, 640 wide, and a 1280 frame, a target at 260 lands at 160 / 640 x
// 1280 = 320. The margin is 12 pixels at 1080 high and 8 at 720. The test uses normal_y, not the
// current place, so that moving the card out of the way does not change the answer and send it
// back.
bool VideoRecording::pointer_near_caption() const {
    if (!caption_overlay || !last_target) return false;
    const CaptionOverlay& c = *caption_overlay;
    const OverlayFrame at = overlay_frame();
    const float left = (last_target->x - at.view.x) / at.view.w * static_cast<float>(at.width);
    const float top = (last_target->y - at.view.y) / at.view.h * static_cast<float>(at.height);
    const float right = (last_target->x + last_target->w - at.view.x) / at.view.w * static_cast<float>(at.width);
    const float bottom = (last_target->y + last_target->h - at.view.y) / at.view.h * static_cast<float>(at.height);
    const float m = 12.0f * static_cast<float>(frame_height) / 1080.0f;
    const auto x = static_cast<float>(c.x);
    return x - m < right && left < x + static_cast<float>(c.picture.width) + m &&
           top < c.normal_y + static_cast<float>(c.picture.height) + m && c.normal_y - m < bottom;
}

// Must run once per frame and before frame_key, because the key and the drawing both read the
// updated move factor.
void VideoRecording::advance_card_overlays() {
    if (card_fade && card_fade_over(card_fade->start, frames_written, fps)) card_fade.reset();
    if (caption_overlay) caption_overlay->move = step_move_factor(caption_overlay->move, pointer_near_caption(), fps);
}

// The fading title card is blended first, so a caption stays visible on top of it.
void VideoRecording::draw_card_overlays(std::vector<std::uint8_t>& pixels) const {
    if (card_fade)
        blend_picture(pixels, frame_width, frame_height, card_fade->picture, 0, 0,
                      card_fade_strength(card_fade->start, frames_written, fps));
    if (caption_shown()) {
        const CaptionOverlay& c = *caption_overlay;
        blend_picture(pixels, frame_width, frame_height, c.picture, c.x, caption_top(c.normal_y, c.moved_y, c.move),
                      caption_strength(c.start, c.end, frames_written, fps));
    }
}

RecordResult VideoRecording::add_frame() {
    advance_card_overlays();
    std::string key = frame_key();
    // The pixels are copied rather than moved, as write_frame still needs the cache entry to
    // recognise the key and reuse its hash.
    if (cache_ && cache_->key == key) return write_frame(cache_->pixels, std::move(key));
    std::vector<std::uint8_t> pixels = std::move(spare_pixels_);
    // A moved-from vector has an unspecified content, so it is cleared before it is used again.
    spare_pixels_.clear();
    compose_base_frame_into(picture_, view_, frame_width, frame_height, pixels);
    draw_overlays(pixels, *this, overlay_frame());
    draw_card_overlays(pixels);
    return write_frame(std::move(pixels), std::move(key));
}

// Starts at i = 1 because the starting view was there before the zoom, and writes at least one
// frame even for zero seconds. The easing u * u * (3 - 2 * u) is slow at both ends: u = 0.25 gives
// 0.156, so a width going from 1280 to 640 is then 1180.
RecordResult VideoRecording::zoom_frames(const std::optional<FloatRect>& target, float seconds) {
    const FrameView from = view_, to = zoom_target(target);
    const std::uint64_t n = std::max<std::uint64_t>(frames_for_seconds(fps, seconds), 1);
    for (std::uint64_t i = 1; i <= n; ++i) {
        const float u = std::min(static_cast<float>(i) / static_cast<float>(n), 1.0f);
        const float e = u * u * (3 - 2 * u);
        view_ = {from.x + e * (to.x - from.x), from.y + e * (to.y - from.y), from.w + e * (to.w - from.w),
                 from.h + e * (to.h - from.h)};
        if (auto written = add_frame(); !written) return written;
    }
    // Sets the exact target, since the float steps may end a rounding error away from it and give
    // later frames a different key.
    view_ = to;
    return {};
}

RecordResult VideoRecording::highlight_frames(const FloatRect& rect, float seconds) {
    const std::uint64_t n = frames_for_seconds(fps, seconds);
    // Set before the loop so that the frames can show it. At frame 200 with n = 60 it spans 200 to
    // 260; with n = 0 it is set but no frame is written.
    highlight = Highlight{rect, frames_written, frames_written + n};
    for (std::uint64_t i = 0; i < n; ++i)
        if (auto written = add_frame(); !written) return written;
    return {};
}

// Takes over the pixels and trusts the key: an equal key means the cached hash is used without
// looking at the pixels. A caller must therefore never give different pixels the key of the frame
// before.
RecordResult VideoRecording::write_frame(std::vector<std::uint8_t> pixels, std::string key) {
    const bool cached = cache_ && cache_->key == key;
    const std::uint64_t hash = cached ? cache_->hash : frame_hash(pixels);
    // Repeated frames are digested too, so the digest depends on the order and number of frames as
    // well as their content.
    digest_ = digest_step(digest_, hash);
    if (encoder_) {
        if (!encoder_->process.input_open()) return std::unexpected(std::string("ffmpeg is closed"));
        auto written = encoder_->process.write_input(
            std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size()));
        if (!written) return std::unexpected("ffmpeg stopped taking frames: " + written.error());
    } else if (frames_) {
        if (auto stored = store_png(pixels, hash); !stored) return stored;
    }
    // Compares with the previous frame alone, so this counts changes: the sequence A, A, B, A adds
    // 3.
    if (!(cache_ && cache_->hash == hash)) ++distinct_frames_;
    // The frame it replaces lends its buffer to the next composed frame.
    if (cache_) spare_pixels_ = std::move(cache_->pixels);
    cache_ = FrameCache{std::move(pixels), hash, std::move(key)};
    ++frames_written;
    return {};
}

// Stores a run of equal frames as one PNG and counts its length. For A, A, A, B the first file
// gets a duration of 3 frames once B arrives, as the length is not known before. The last run's
// duration is therefore still open when this returns.
RecordResult VideoRecording::store_png(const std::vector<std::uint8_t>& pixels, std::uint64_t hash) {
    FramesFolder& folder = *frames_;
    if (folder.last_hash && *folder.last_hash == hash) {
        ++folder.repeats;
        return {};
    }
    if (pixels.size() < static_cast<std::size_t>(frame_width) * frame_height * 4)
        return std::unexpected(std::string("frame size"));
    const std::string name = frame_png_name(folder.pngs + 1);
    RgbaPicture png{pixels, frame_width, frame_height};
    if (auto saved = save_picture(png, folder.folder / name); !saved)
        return std::unexpected(fmt::format("could not write {}: {}", name, saved.error()));
    // In the concat list a duration belongs to the file line above it, so the finished run's line
    // must come before the new file line and before repeats restarts at 1. All of this follows a
    // successful save, so the list never names a PNG that could not be written.
    if (folder.last_hash) concat_ += concat_duration_line(folder.repeats, fps);
    ++folder.pngs;
    concat_ += fmt::format("file '{}'\n", name);
    folder.last_hash = hash;
    folder.repeats = 1;
    return {};
}

// Overlays keep moving during a hold, because each frame goes through add_frame. A count of 0
// writes nothing.
RecordResult VideoRecording::hold_frames(float seconds) {
    const std::uint64_t count = frames_for_seconds(fps, seconds);
    for (std::uint64_t i = 0; i < count; ++i)
        if (auto written = add_frame(); !written) return written;
    return {};
}

// Plays the current narration to its end first, so the chapter starts after it. These frames are
// written even when the title turns out to be blank.
RecordResult VideoRecording::mark_chapter(const std::string& title) {
    while (frames_written < narration_end)
        if (auto written = add_frame(); !written) return written;
    add_chapter_mark(title);
    return {};
}

void VideoRecording::add_chapter_mark(const std::string& title) {
    const auto first = title.find_first_not_of(" \t\r\n");
    // A blank title makes no chapter, and substr would throw if given npos as its start.
    if (first == std::string::npos) return;
    const auto last = title.find_last_not_of(" \t\r\n");
    // For " Setup \n" first is 1 and last is 5, so 5 characters are kept.
    chapters_.push_back({frames_written, title.substr(first, last - first + 1)});
}

}  // namespace qorvel
