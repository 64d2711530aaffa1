// One renderer beneath Dear ImGui for one GLFW window: OpenGL 3.3, OpenGL ES
// 3.0 through EGL, or Vulkan. The runner sets the window hints of the
// renderer, creates the window, then the backend; every failure is a text.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>

#include <imgui.h>

#include "renderer/renderer_code.h"
#include "window/texture.h"
#include "window/window_picture.h"

struct GLFWwindow;

namespace qorvel {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void new_frame() = 0;
    // Draws the frame over the clear colour and presents it; an error ends
    // the window (a lost device, a surface that cannot be rebuilt).
    virtual std::expected<void, std::string> render(ImDrawData* data, ImVec4 clear) = 0;
    // Uploads the font atlas again after it was rebuilt.
    virtual std::expected<void, std::string> upload_fonts() = 0;
    // A picture for draw_picture: straight-alpha RGBA, linear filtering,
    // clamped edges, no mipmaps. Null when this renderer cannot show
    // pictures or the upload failed.
    virtual TextureHandle upload_texture(std::uint32_t /*width*/, std::uint32_t /*height*/,
                                         std::span<const std::uint8_t> /*rgba*/) {
        return nullptr;
    }
    // Draws the frame once more where it can be read and returns its pixels
    // (top row first, alpha opaque), before render() presents it, or after
    // it when the renderer says so (its pictures are uploaded while it
    // renders).
    virtual std::expected<WindowPicture, std::string> capture(ImDrawData* /*data*/, ImVec4 /*clear*/) {
        return std::unexpected(std::string("this renderer gives no pictures of the window"));
    }
    virtual bool captures_after_render() const { return false; }
};

// GLFW window hints for the renderer (before glfwCreateWindow).
void set_window_hints(RendererCode renderer);

std::expected<std::unique_ptr<RenderBackend>, std::string> make_gl_backend(GLFWwindow* window, bool gles);
class VulkanInstanceStart;
// Takes its instance from `instance`, begun or not.
std::expected<std::unique_ptr<RenderBackend>, std::string> make_vulkan_backend(GLFWwindow* window,
                                                                             VulkanInstanceStart& instance);

}  // namespace qorvel
