// The platform's native runner: one GLFW window with one renderer and a
// fresh Dear ImGui context, run until the window is closed. Direct3D 12 is
// reported as not available; Vulkan, OpenGL ES (EGL) and OpenGL 3.3 open
// through their back ends. Everything of an attempt (GLFW, the window, the
// ImGui context, the renderer) is torn down before it returns, so the next
// attempt starts clean, also when the creation callback panics.
#pragma once

#include "window/window_app.h"

namespace qorvel {

std::expected<void, std::string> run_glfw_window(const WindowOptions& options, const AppCreator& create);

// Asks an open window to close as if the user had closed it (SIGTERM and
// SIGINT do this). Safe from a signal handler.
void request_window_close();

}  // namespace qorvel
