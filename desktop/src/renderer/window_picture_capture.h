// Reading the drawn window back as a picture, per renderer: OpenGL draws the
// frame into the back buffer and reads it before the swap; Vulkan, whose
// swapchain images are not readable, draws the frame again into an
// offscreen image and copies it to host memory (renderer/vulkan_capture_target.h).
#pragma once

#include <expected>
#include <cstdint>
#include <optional>
#include <string>

#include <imgui.h>

#include "window/window_picture.h"

struct GLFWwindow;

namespace qorvel {

std::expected<WindowPicture, std::string> capture_gl_back_buffer(GLFWwindow* window, ImDrawData* data, ImVec4 clear);

// Rows of bottom-up pixels (as OpenGL reads them) to top-down, alpha opaque.
WindowPicture picture_from_bottom_up(const unsigned char* rgba, std::uint32_t width, std::uint32_t height);

}  // namespace qorvel
