// Running one GLFW window with one renderer and a fresh ImGui context until
// it is closed.
#include "platform/glfw_runner.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui_impl_glfw.h>
#include <imgui_internal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "log/app_log.h"
#include "fonts/atlas_swap.h"
#include "platform/key_press_keeper.h"
#include "platform/render_backend.h"
#include "platform/startup_times.h"
#include "platform/thread_identity.h"
#include "platform/vulkan_instance_start.h"
#include "platform/window_icon.h"
#include "theme/palette.h"
#include "theme/theme_style.h"
#include "window/frame_pacing.h"

namespace qorvel {

namespace {

std::atomic<bool> close_requested{false};

// GLFW reports failures through a callback; the last one explains a failed call.
thread_local std::string last_glfw_error;
void on_glfw_error(int /*code*/, const char* description) { last_glfw_error = description ? description : ""; }

std::string glfw_failure(const char* what) {
    std::string text = what;
    if (!last_glfw_error.empty()) text += ": " + last_glfw_error;
    return text;
}

// Owns GLFW, the window and the ImGui context of one attempt.
struct Session {
    bool glfw = false;
    GLFWwindow* window = nullptr;
    ImGuiContext* imgui = nullptr;
    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<WindowApp> app;
    std::unique_ptr<UiContext> context;

    ~Session() {
        // Workers that outlive the window keep their repaint handle; from
        // now on it reaches nothing.
        if (context) context->repainter()->disconnect();
        app.reset();  // the App may still talk to the toolkit while it goes
        backend.reset();
        if (imgui) ImGui::DestroyContext(imgui);
        if (window) glfwDestroyWindow(window);
        if (glfw) glfwTerminate();
    }
};

// No icon when the built-in picture does not decode.
void set_window_icon(GLFWwindow* window) {
    std::optional<IconImage> icon = decode_png_rgba(window_icon_png());
    if (!icon) return;
    const GLFWimage image{static_cast<int>(icon->width), static_cast<int>(icon->height), icon->pixels.data()};
    glfwSetWindowIcon(window, 1, &image);
}

// Any input event wakes the loop for at least two frames: ImGui settles
// hover and focus one frame after the event.
std::atomic<int> frames_wanted{2};
std::atomic<PaceClock::rep> last_input_ticks{0};
void wake_for_input() {
    frames_wanted = 2;
    last_input_ticks = PaceClock::now().time_since_epoch().count();
}
PaceClock::time_point last_input_time() { return PaceClock::time_point(PaceClock::duration(last_input_ticks.load())); }
void on_cursor(GLFWwindow*, double, double) { wake_for_input(); }
void on_button(GLFWwindow*, int, int, int) { wake_for_input(); }
void on_scroll(GLFWwindow*, double, double) { wake_for_input(); }
KeyPressKeeper key_press_keeper;
void on_key(GLFWwindow*, int key, int, int action, int) {
    key_press_keeper.on_key_event(key, action);
    wake_for_input();
}
void on_char(GLFWwindow*, unsigned int) { wake_for_input(); }
void on_size(GLFWwindow*, int, int) { wake_for_input(); }
void on_enter(GLFWwindow*, int) { wake_for_input(); }
void on_focus(GLFWwindow*, int) { wake_for_input(); }
// The window system lost the window's pixels (mapped, uncovered): draw again.
void on_refresh(GLFWwindow*) { wake_for_input(); }
void on_framebuffer_size(GLFWwindow*, int, int) { wake_for_input(); }

void install_wake_callbacks(GLFWwindow* window) {
    // ImGui's GLFW back end chains to these when it installs its own.
    glfwSetCursorPosCallback(window, on_cursor);
    glfwSetMouseButtonCallback(window, on_button);
    glfwSetScrollCallback(window, on_scroll);
    glfwSetKeyCallback(window, on_key);
    glfwSetCharCallback(window, on_char);
    glfwSetWindowSizeCallback(window, on_size);
    glfwSetCursorEnterCallback(window, on_enter);
    glfwSetWindowFocusCallback(window, on_focus);
    glfwSetWindowRefreshCallback(window, on_refresh);
    glfwSetFramebufferSizeCallback(window, on_framebuffer_size);
}

std::expected<std::unique_ptr<RenderBackend>, std::string> make_backend(RendererCode renderer, GLFWwindow* window,
                                                                      VulkanInstanceStart& vulkan) {
    if (renderer == kRendererVulkan) return make_vulkan_backend(window, vulkan);
    return make_gl_backend(window, renderer == kRendererGles);
}

// What the app asked of the window during the frame: closing, and a new
// inner size in points (screen coordinates are points times pixels per
// point).
void apply_window_commands(GLFWwindow* window, UiContext& context) {
    const UiContext::WindowCommands commands = context.take_window_commands();
    if (commands.inner_size) {
        const float ppp = context.pixels_per_point();
        glfwSetWindowSize(window, static_cast<int>(std::lround(commands.inner_size->first * ppp)),
                          static_cast<int>(std::lround(commands.inner_size->second * ppp)));
    }
    if (commands.close) glfwSetWindowShouldClose(window, GLFW_TRUE);
}

// The longest the loop sleeps without a reason to draw: close requests by
// signal are noticed within this time.
constexpr std::chrono::milliseconds kIdleWait{250};

// The primary monitor's content scale, before the window exists; the
// window's own scale replaces it once the window is open.
float primary_monitor_scale() {
    float x = 1, y = 1;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) glfwGetMonitorContentScale(monitor, &x, &y);
    return x > 0 ? x : 1.0f;
}

FrameWake wake_now(UiContext& context) {
    const auto now = PaceClock::now();
    auto next = PaceClock::time_point::max();
    const bool due = context.take_repaint_due(now, next);
    std::optional<PaceClock::time_point> pending;
    if (next != PaceClock::time_point::max()) pending = next;
    return next_frame_wake(frames_wanted.load(), due, pending, now, kIdleWait);
}

// Puts the atlas the frame should draw with in place: the full one when it
// has come (or, with `wait`, once it comes), a new bake when the scale
// changed or a size is missing; the renderer then uploads it.
std::expected<void, std::string> settle_atlas(RenderBackend& backend, FontBook& fonts, float pixels_per_point,
                                              bool wait) {
    AtlasStep step = atlas_step_before_frame(fonts.atlas_state(pixels_per_point));
    if (wait && step == AtlasStep::keep && fonts.full_pending()) step = AtlasStep::swap_in_full;
    if (step == AtlasStep::keep) return {};
    if (step == AtlasStep::swap_in_full) fonts.swap_in_full();
    if (fonts.needs_rebuild(pixels_per_point)) fonts.rebuild(fonts.own_atlas(), pixels_per_point);
    ImGui::GetIO().Fonts = &fonts.own_atlas();
    return backend.upload_fonts();
}

// "atlas bake 120 ms of processor time, 2048x1024" of the atlas in use.
std::string atlas_note(const FontBook& fonts) {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    return "atlas bake " + std::to_string(std::lround(fonts.last_bake_milliseconds())) + " ms of processor time, " +
           std::to_string(atlas.TexWidth) + "x" + std::to_string(atlas.TexHeight);
}

// One frame of the app. When the app finds its layout unsettled (a panel
// that sizes itself to its contents changed size), the frame is laid out
// again before anything shows, at most a few times. A frame that drew with
// a stand-in size while the full atlas is still baking is laid out again
// once that atlas is in.
std::expected<void, std::string> draw_frame(WindowApp& app, UiContext& context, RenderBackend& backend) {
    constexpr int kMostPasses = 3;
    for (int pass = 1;; ++pass) {
        app.raw_input_hook(context);
        ImGui::NewFrame();
        app.update(context);
        const bool stand_in = context.fonts().take_stand_in_used();
        const bool unsettled = context.take_layout_pass();
        if (frame_waits_for_full_atlas(stand_in, context.fonts().full_pending())) {
            ImGui::EndFrame();
            if (auto settled = settle_atlas(backend, context.fonts(), context.pixels_per_point(), true); !settled) {
                return settled;
            }
            --pass;
            continue;
        }
        if (!unsettled || pass == kMostPasses) break;
        ImGui::EndFrame();
    }
    ImGui::Render();
    return {};
}

// While the cursor of a focused text field blinks, the next frame comes when
// it next shows or hides; once blinking stops, one more frame shows it still.
void ask_for_cursor_blink(UiContext& context, bool blinking) {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    if (!ImGui::GetIO().WantTextInput || g.InputTextState.ID == 0) return;
    if (blinking) {
        constexpr double kPastTheChange = 0.01;
        const double seconds = seconds_to_blink_change(g.InputTextState.CursorAnim) + kPastTheChange;
        const auto until_still = last_input_time() + kCursorBlinkTime - PaceClock::now();
        const auto to_change = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));
        context.request_repaint_after(std::min<std::chrono::nanoseconds>(
            to_change, std::max(std::chrono::duration_cast<std::chrono::nanoseconds>(until_still), std::chrono::nanoseconds{0})));
    }
}

// A picture of the frame just drawn for the step runner, delivered for the
// next frame; a failure goes to the log and the runner's wait runs out.
void take_window_picture(RenderBackend& backend, UiContext& context, ImVec4 clear) {
    auto picture = backend.capture(ImGui::GetDrawData(), clear);
    if (picture) {
        context.deliver_picture(std::move(*picture));
    } else {
        append_log_line("no picture of the window: " + picture.error());
    }
}

}  // namespace

void request_window_close() { close_requested = true; }

std::expected<void, std::string> run_glfw_window(const WindowOptions& options, const AppCreator& create) {
    if (options.renderer == kRendererDx12) {
        return std::unexpected(std::string("Direct3D 12 is not available on this platform"));
    }
    StartupTimes times;
    times.mark("start");
    set_this_thread_role(ThreadRole::window);
    last_glfw_error.clear();
    glfwSetErrorCallback(on_glfw_error);
    Session session;
    if (!glfwInit()) return std::unexpected(glfw_failure("the window system could not start"));
    session.glfw = true;
    // Gone before the session ends GLFW: it waits for its thread.
    VulkanInstanceStart vulkan;
    if (options.renderer == kRendererVulkan) vulkan.begin();

    // The font atlas bakes while the window and its renderer start.
    session.context = std::make_unique<UiContext>([] { glfwPostEmptyEvent(); });
    UiContext& context = *session.context;
    context.set_content_scale(primary_monitor_scale());
    install_fonts(context);
    // A finished full atlas asks for a frame, which puts it in place.
    context.fonts().start_bakes(context.pixels_per_point(),
                                [repainter = context.repainter()] { repainter->request_repaint(); });

    set_window_hints(options.renderer);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, options.app_id.c_str());
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, options.app_id.c_str());
    session.window = glfwCreateWindow(static_cast<int>(std::lround(options.initial_size.width)),
                                      static_cast<int>(std::lround(options.initial_size.height)),
                                      options.title.c_str(), nullptr, nullptr);
    if (!session.window) return std::unexpected(glfw_failure("the window could not be created"));
    times.mark("window");
    glfwSetWindowSizeLimits(session.window, static_cast<int>(options.minimum_size.width),
                            static_cast<int>(options.minimum_size.height), GLFW_DONT_CARE, GLFW_DONT_CARE);
    install_wake_callbacks(session.window);
    set_window_icon(session.window);

    IMGUI_CHECKVERSION();
    session.imgui = ImGui::CreateContext(&context.fonts().own_atlas());
    ImGui::SetCurrentContext(session.imgui);
    ImGui::GetIO().IniFilename = nullptr;  // the program keeps no settings between runs
    ImGui::GetIO().LogFilename = nullptr;
    ImGui::StyleColorsDark();

    auto backend = make_backend(options.renderer, session.window, vulkan);
    if (!backend) return std::unexpected(backend.error());
    session.backend = std::move(*backend);

    context.set_texture_uploader([backend = session.backend.get()](const std::string& /*name*/, std::uint32_t width,
                                                                    std::uint32_t height,
                                                                    std::span<const std::uint8_t> rgba) {
        return backend->upload_texture(width, height, rgba);
    });
    float scale_x = 1, scale_y = 1;
    glfwGetWindowContentScale(session.window, &scale_x, &scale_y);
    context.set_content_scale(scale_x > 0 ? scale_x : 1.0f);
    // Until create_app chooses, the toolkit shows its fallback theme.
    apply_theme(context, context.dark_preference());

    times.mark("renderer");
    session.app = create(context);
    times.mark("app");

    // A close asked for while the window was opening (a signal) is kept:
    // the loop ends before its first frame.
    frames_wanted = 2;
    wake_for_input();
    bool first_frame = true;
    bool full_atlas_logged = false;
    while (!glfwWindowShouldClose(session.window)) {
        if (close_requested) {
            glfwSetWindowShouldClose(session.window, GLFW_TRUE);
            break;
        }
        if (!first_frame) {
            const FrameWake wake = wake_now(context);
            if (!wake.draw) {
                // Events, repaint requests (glfwPostEmptyEvent) and the
                // timeout all come back here to decide again.
                glfwWaitEventsTimeout(std::chrono::duration<double>(wake.wait).count());
                continue;
            }
        }
        glfwPollEvents();
        if (frames_wanted > 0) --frames_wanted;

        // The back end makes its device objects, the font texture among
        // them, on its first frame; a rebuilt atlas replaces that texture.
        context.fonts().finish_first();
        session.backend->new_frame();
        if (auto settled = settle_atlas(*session.backend, context.fonts(), context.pixels_per_point(), false);
            !settled) {
            return std::unexpected(settled.error());
        }
        if (first_frame) times.mark("fonts");
        ImGui::GetStyle() = scaled_style(context);
        ImGui_ImplGlfw_NewFrame();
        if (key_press_keeper.before_frame(ImGui::GetIO())) frames_wanted = std::max(frames_wanted.load(), 1);
        const bool blink = cursor_blinks(!context.animations_off(), last_input_time(), PaceClock::now());
        ImGui::GetIO().ConfigInputTextCursorBlink = blink;
        if (auto drawn = draw_frame(*session.app, context, *session.backend); !drawn) {
            return std::unexpected(drawn.error());
        }
        if (first_frame) times.mark("first layout");
        const ImVec4 clear = to_imgui_vec(palette_for(context.dark_preference()).panel);
        const bool picture_wanted = context.take_picture_request();
        const bool picture_after = session.backend->captures_after_render();
        if (picture_wanted && !picture_after) take_window_picture(*session.backend, context, clear);
        if (auto drawn = session.backend->render(ImGui::GetDrawData(), clear); !drawn) {
            return std::unexpected(drawn.error());
        }
        if (picture_wanted && picture_after) take_window_picture(*session.backend, context, clear);
        if (first_frame) {
            times.mark("shown");
            if (startup_times_wanted()) {
                append_log_line(times.summary() + " (process " +
                                std::to_string(std::lround(process_processor_milliseconds())) + " ms; " +
                                atlas_note(context.fonts()) + ")");
            }
            first_frame = false;
        }
        if (!full_atlas_logged && !context.fonts().full_pending()) {
            full_atlas_logged = true;
            if (startup_times_wanted()) {
                append_log_line("full font atlas in use " +
                                std::to_string(std::lround(milliseconds_since_process_start())) + " ms after start (" +
                                atlas_note(context.fonts()) + ")");
            }
        }
        ask_for_cursor_blink(context, blink);
        apply_window_commands(session.window, context);
        // Fonts asked for during the frame are baked for the next one.
        if (context.fonts().needs_rebuild(context.pixels_per_point())) frames_wanted = 1;
    }
    return {};
}

}  // namespace qorvel
