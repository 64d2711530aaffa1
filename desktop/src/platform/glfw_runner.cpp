#include "platform/glfw_runner.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui_impl_glfw.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "platform/key_press_keeper.h"
#include "platform/render_backend.h"
#include "platform/thread_identity.h"
#include "platform/window_icon.h"
#include "theme/palette.h"
#include "theme/theme_style.h"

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
void wake_for_input() { frames_wanted = 2; }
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

std::expected<std::unique_ptr<RenderBackend>, std::string> make_backend(RendererCode renderer, GLFWwindow* window) {
    if (renderer == kRendererVulkan) return make_vulkan_backend(window);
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
constexpr double kIdleWait = 0.25;

}  // namespace

void request_window_close() { close_requested = true; }

std::expected<void, std::string> run_glfw_window(const WindowOptions& options, const AppCreator& create) {
    if (options.renderer == kRendererDx12) {
        return std::unexpected(std::string("Direct3D 12 is not available on this platform"));
    }
    set_this_thread_role(ThreadRole::window);
    last_glfw_error.clear();
    glfwSetErrorCallback(on_glfw_error);
    Session session;
    if (!glfwInit()) return std::unexpected(glfw_failure("the window system could not start"));
    session.glfw = true;

    set_window_hints(options.renderer);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, options.app_id.c_str());
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, options.app_id.c_str());
    session.window = glfwCreateWindow(static_cast<int>(std::lround(options.initial_size.width)),
                                      static_cast<int>(std::lround(options.initial_size.height)),
                                      options.title.c_str(), nullptr, nullptr);
    if (!session.window) return std::unexpected(glfw_failure("the window could not be created"));
    glfwSetWindowSizeLimits(session.window, static_cast<int>(options.minimum_size.width),
                            static_cast<int>(options.minimum_size.height), GLFW_DONT_CARE, GLFW_DONT_CARE);
    install_wake_callbacks(session.window);
    set_window_icon(session.window);

    IMGUI_CHECKVERSION();
    session.imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(session.imgui);
    ImGui::GetIO().IniFilename = nullptr;  // the program keeps no settings between runs
    ImGui::GetIO().LogFilename = nullptr;
    ImGui::StyleColorsDark();

    auto backend = make_backend(options.renderer, session.window);
    if (!backend) return std::unexpected(backend.error());
    session.backend = std::move(*backend);

    session.context = std::make_unique<UiContext>([] { glfwPostEmptyEvent(); });
    UiContext& context = *session.context;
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

    session.app = create(context);

    close_requested = false;
    frames_wanted = 2;
    while (!glfwWindowShouldClose(session.window)) {
        if (close_requested) {
            glfwSetWindowShouldClose(session.window, GLFW_TRUE);
            break;
        }
        const auto now = UiContext::Clock::now();
        auto next = now + std::chrono::duration_cast<UiContext::Clock::duration>(std::chrono::duration<double>(kIdleWait));
        const bool due = context.take_repaint_due(now, next);
        if (frames_wanted > 0 || due) {
            glfwPollEvents();
        } else {
            glfwWaitEventsTimeout(std::chrono::duration<double>(next - now).count());
        }
        if (frames_wanted > 0) --frames_wanted;

        // The back end makes its device objects on its first frame; a
        // rebuilt atlas replaces their font texture afterwards.
        session.backend->new_frame();
        if (context.fonts().needs_rebuild(context.pixels_per_point())) {
            context.fonts().rebuild(*ImGui::GetIO().Fonts, context.pixels_per_point());
            if (auto uploaded = session.backend->upload_fonts(); !uploaded) return std::unexpected(uploaded.error());
        }
        ImGui::GetStyle() = scaled_style(context);
        ImGui_ImplGlfw_NewFrame();
        if (key_press_keeper.before_frame(ImGui::GetIO())) frames_wanted = std::max(frames_wanted.load(), 1);
        session.app->raw_input_hook(context);
        ImGui::NewFrame();
        session.app->update(context);
        ImGui::Render();
        const ImVec4 clear = to_imgui_vec(palette_for(context.dark_preference()).panel);
        if (auto drawn = session.backend->render(ImGui::GetDrawData(), clear); !drawn) {
            return std::unexpected(drawn.error());
        }
        apply_window_commands(session.window, context);
        // Fonts asked for during the frame are baked for the next one.
        if (context.fonts().needs_rebuild(context.pixels_per_point())) frames_wanted = 1;
    }
    return {};
}

}  // namespace qorvel
