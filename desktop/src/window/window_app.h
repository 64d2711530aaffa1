// What the platform runner drives: the app object that create_app builds
// once the window is open, whose update() draws one frame.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "renderer/renderer_code.h"
#include "startup/launch_options.h"
#include "window/ui_context.h"

namespace qorvel {

class WindowApp {
public:
    virtual ~WindowApp() = default;
    // One frame, on the window thread, between ImGui::NewFrame and Render.
    virtual void update(UiContext& context) = 0;
    // Just before ImGui::NewFrame, with the frame's raw input in ImGui's IO.
    virtual void raw_input_hook(UiContext& /*context*/) {}
};

// Called once, on the window thread, after the window opened.
using AppCreator = std::function<std::unique_ptr<WindowApp>(UiContext& context)>;

struct WindowOptions {
    std::string app_name;  // the program's title
    std::string title;
    std::string app_id;    // the window class
    WindowSize initial_size;
    WindowSize minimum_size;
    RendererCode renderer = kNoRenderer;
};

// Opens one window with one renderer, runs it until it is closed, and
// reports a renderer that cannot start as an error (with its reason). It can
// run again in the same process.
using NativeRunner = std::function<std::expected<void, std::string>(const WindowOptions&, const AppCreator&)>;

}  // namespace qorvel
