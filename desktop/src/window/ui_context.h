// The window context: what the app reaches of the GUI toolkit beyond Dear
// ImGui's own calls. The platform runner owns it for one window; the app
// gets it in create_app and in every frame.
//
//   - zoom: the user's scale on top of the monitor's content scale; sizes in
//     points times pixels_per_point() are ImGui's pixels;
//   - the light and the dark style and which one shows (the preference);
//   - the font book;
//   - repaint requests, also from other threads (a worker keeps the
//     shared `repainter()`, which outlives the window harmlessly);
//   - uploading pictures as textures, through the renderer's uploader;
//   - window commands (close, inner size in points), applied by the runner
//     after the frame.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <span>
#include <string>
#include <utility>

#include <imgui.h>

#include "fonts/font_book.h"
#include "window/repainter.h"
#include "window/texture.h"
#include "window/window_picture.h"

namespace qorvel {

class UiContext {
public:
    using Clock = std::chrono::steady_clock;

    // Uploads straight-alpha RGBA pixels (width * height * 4 bytes) as a
    // texture; a null handle when the renderer cannot.
    using TextureUploader = std::function<TextureHandle(const std::string& name, std::uint32_t width,
                                                        std::uint32_t height, std::span<const std::uint8_t> rgba)>;

    explicit UiContext(std::function<void()> wake = {})
        : wake_(std::move(wake)), repainter_(std::make_shared<Repainter>(this)) {}
    ~UiContext() { repainter_->disconnect(); }
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    // -- scale --------------------------------------------------------------
    float zoom() const { return zoom_; }
    void set_zoom(float zoom) { zoom_ = zoom; }
    float content_scale() const { return content_scale_; }
    void set_content_scale(float scale) { content_scale_ = scale; }
    float pixels_per_point() const { return content_scale_ * zoom_; }

    // -- theme --------------------------------------------------------------
    // The toolkit falls back to its dark style when the system gives no
    // preference (as on X11).
    bool dark_preference() const { return dark_; }
    void set_dark_preference(bool dark) { dark_ = dark; }
    ImGuiStyle& style(bool dark) { return dark ? dark_style_ : light_style_; }
    const ImGuiStyle& active_style() const { return dark_ ? dark_style_ : light_style_; }
    bool animations_off() const { return animations_off_; }
    void set_animations_off(bool off) { animations_off_ = off; }

    // -- fonts --------------------------------------------------------------
    FontBook& fonts() { return fonts_; }

    // -- repaints (any thread) ----------------------------------------------
    void request_repaint();
    void request_repaint_after(std::chrono::nanoseconds delay);
    // Runner side: the time of the next frame wanted, if any; taken.
    bool take_repaint_due(Clock::time_point now, Clock::time_point& next);
    // Window thread: this frame's layout is not final (a panel learnt its
    // size from its contents); the runner draws the frame again at once
    // instead of showing it.
    void request_layout_pass() { layout_pass_ = true; }
    bool take_layout_pass() { return std::exchange(layout_pass_, false); }
    // The handle for other threads; disconnected when the window goes.
    const std::shared_ptr<Repainter>& repainter() const { return repainter_; }

    // -- textures (window thread) -------------------------------------------
    void set_texture_uploader(TextureUploader uploader) { texture_uploader_ = std::move(uploader); }
    TextureHandle upload_texture(const std::string& name, std::uint32_t width, std::uint32_t height,
                                 std::span<const std::uint8_t> rgba) const {
        return texture_uploader_ ? texture_uploader_(name, width, height, rgba) : nullptr;
    }

    // -- window commands (window thread) ------------------------------------
    struct WindowCommands {
        bool close = false;
        std::optional<std::pair<float, float>> inner_size;  // points
    };
    void request_close() { commands_.close = true; }
    void request_inner_size(float width, float height) { commands_.inner_size = std::make_pair(width, height); }
    // Runner side, after each frame: the commands asked for, taken.
    WindowCommands take_window_commands() { return std::exchange(commands_, WindowCommands{}); }

    // -- window pictures (window thread) ------------------------------------
    // Asks for a picture of the frame being drawn; the runner reads it back
    // before presenting and delivers it for the next frame.
    void request_picture() { picture_requested_ = true; }
    bool take_picture_request() { return std::exchange(picture_requested_, false); }
    void deliver_picture(WindowPicture picture) { picture_ = std::move(picture); }
    std::optional<WindowPicture> take_picture() { return std::exchange(picture_, std::nullopt); }

private:
    std::function<void()> wake_;
    WindowCommands commands_;
    bool picture_requested_ = false;
    std::optional<WindowPicture> picture_;
    float zoom_ = 1.0f;
    float content_scale_ = 1.0f;
    bool dark_ = true;
    bool animations_off_ = false;
    ImGuiStyle light_style_;
    ImGuiStyle dark_style_;
    FontBook fonts_;
    std::mutex repaint_mutex_;
    bool repaint_pending_ = false;
    bool layout_pass_ = false;
    Clock::time_point repaint_at_{};
    std::shared_ptr<Repainter> repainter_;
    TextureUploader texture_uploader_;
};

}  // namespace qorvel
