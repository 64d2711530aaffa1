// OpenGL 3.3 (core profile, through GLX) and OpenGL ES 3.0 (through EGL)
// under Dear ImGui's OpenGL 3 back end. The back end finds its GL entry
// points through libglvnd, whose dispatch serves a GLX or an EGL context
// alike; the shader dialect follows the context ("#version 330 core" or
// "#version 300 es").
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GL/gl.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <cstdint>

#include "platform/render_backend.h"
#include "renderer/window_picture_capture.h"

namespace qorvel {

namespace {

// A GL texture for draw_picture; freed with the last handle, on the window
// thread while the GL context is current (the App, which holds the handles,
// goes before the back end).
class GlTexture final : public Texture {
public:
    GlTexture(GLuint name, std::uint32_t width, std::uint32_t height) : name_(name), width_(width), height_(height) {}
    ~GlTexture() override { glDeleteTextures(1, &name_); }
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // ImGui's OpenGL back end reads the texture name back out of the id.
    ImTextureID id() const override { return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(name_)); }
    std::uint32_t width() const override { return width_; }
    std::uint32_t height() const override { return height_; }

private:
    GLuint name_;
    std::uint32_t width_;
    std::uint32_t height_;
};

TextureHandle upload_gl_texture(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> rgba) {
    if (width == 0 || height == 0 || rgba.size() != std::size_t{width} * height * 4) return nullptr;
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (max_size <= 0 || width > static_cast<std::uint32_t>(max_size) || height > static_cast<std::uint32_t>(max_size)) {
        return nullptr;
    }
    // Clear errors left by others so the upload's own show. Bounded: a lost
    // context may keep reporting an error, and the window must not hang.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    const bool failed = glGetError() != GL_NO_ERROR;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (failed) {
        glDeleteTextures(1, &name);
        return nullptr;
    }
    return std::make_shared<GlTexture>(name, width, height);
}

class GlBackend final : public RenderBackend {
public:
    explicit GlBackend(GLFWwindow* window) : window_(window) {}
    ~GlBackend() override {
        if (initialised_) ImGui_ImplOpenGL3_Shutdown();
        if (input_attached_) ImGui_ImplGlfw_Shutdown();
    }

    bool attach_input() { return input_attached_ = ImGui_ImplGlfw_InitForOpenGL(window_, true); }

    std::expected<void, std::string> init(bool gles) {
        glfwMakeContextCurrent(window_);
        glfwSwapInterval(1);
        if (!ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core")) {
            return std::unexpected(std::string("the OpenGL back end could not start"));
        }
        initialised_ = true;
        return {};
    }

    void new_frame() override { ImGui_ImplOpenGL3_NewFrame(); }

    std::expected<void, std::string> render(ImDrawData* data, ImVec4 clear) override {
        int width = 0, height = 0;
        glfwGetFramebufferSize(window_, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(clear.x, clear.y, clear.z, clear.w);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(data);
        glfwSwapBuffers(window_);
        return {};
    }

    std::expected<WindowPicture, std::string> capture(ImDrawData* data, ImVec4 clear) override {
        return capture_gl_back_buffer(window_, data, clear);
    }

    std::expected<void, std::string> upload_fonts() override {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        if (!ImGui_ImplOpenGL3_CreateFontsTexture()) return std::unexpected(std::string("could not upload the fonts"));
        return {};
    }

    TextureHandle upload_texture(std::uint32_t width, std::uint32_t height,
                                 std::span<const std::uint8_t> rgba) override {
        return upload_gl_texture(width, height, rgba);
    }

private:
    GLFWwindow* window_;
    bool input_attached_ = false;
    bool initialised_ = false;
};

}  // namespace

void set_window_hints(RendererCode renderer) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    switch (renderer) {
        case kRendererVulkan: glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API); break;
        case kRendererGles:
            glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
            glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
            break;
        default:
            glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
            glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
            glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
            break;
    }
}

std::expected<std::unique_ptr<RenderBackend>, std::string> make_gl_backend(GLFWwindow* window, bool gles) {
    auto backend = std::make_unique<GlBackend>(window);
    if (!backend->attach_input()) return std::unexpected(std::string("the window's input could not be attached"));
    if (auto started = backend->init(gles); !started) return std::unexpected(started.error());
    return backend;
}

}  // namespace qorvel
