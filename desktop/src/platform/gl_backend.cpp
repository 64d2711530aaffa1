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

#include "platform/render_backend.h"

namespace qorvel {

namespace {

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

    std::expected<void, std::string> upload_fonts() override {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        if (!ImGui_ImplOpenGL3_CreateFontsTexture()) return std::unexpected(std::string("could not upload the fonts"));
        return {};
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
