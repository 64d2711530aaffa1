// The OpenGL window picture: the frame drawn into the back buffer and read
// with glReadPixels before the swap.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GL/gl.h>
#include <imgui_impl_opengl3.h>

#include <cstring>
#include <vector>

#include "renderer/window_picture_capture.h"

namespace qorvel {

WindowPicture picture_from_bottom_up(const unsigned char* rgba, std::uint32_t width, std::uint32_t height) {
    WindowPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colours.resize(std::size_t{width} * height);
    auto* out = reinterpret_cast<unsigned char*>(picture.colours.data());
    const std::size_t row = std::size_t{width} * 4;
    for (std::uint32_t y = 0; y < height; ++y) {
        std::memcpy(out + std::size_t{y} * row, rgba + std::size_t{height - 1 - y} * row, row);
    }
    for (std::size_t i = 3; i < picture.colours.size() * 4; i += 4) out[i] = 0xFF;
    return picture;
}

namespace {

// Empties the GL error queue. The ImGui back end leaves errors of its own on an
// OpenGL ES context (it asks for desktop-only state), which are not the read's.
void drain_gl_errors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

std::expected<WindowPicture, std::string> capture_gl_back_buffer(GLFWwindow* window, ImDrawData* data, ImVec4 clear) {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    if (width <= 0 || height <= 0) return std::unexpected(std::string("the window has no pixels"));
    drain_gl_errors();
    glViewport(0, 0, width, height);
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(data);
    drain_gl_errors();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) return std::unexpected(std::string("the back buffer could not be read"));
    return picture_from_bottom_up(pixels.data(), static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

}  // namespace qorvel
