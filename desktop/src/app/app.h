// The main window's state, owned by the window thread from create_app until
// the window closes, and its frame.
//
// A frame (App::update): palette from `dark` -> top bar -> central content
// -> the queued actions, performed in order. Widgets never change the state
// themselves: a click queues an Action.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/script.h"
#include "renderer/renderer_code.h"
#include "window/window_app.h"

namespace qorvel {

enum class View { home, model_page };

class App final : public WindowApp {
public:
    void update(UiContext& context) override;

    View view = View::home;
    std::optional<std::uint64_t> pending_enlarge;  // "--enlarge", for the first answer
    bool automation_mode = false;
    bool ask_focus_request = false;
    std::string question_text;
    bool dark = false;
    RendererCode renderer = kNoRenderer;
    std::vector<Action> queued_actions;
};

// Performs one action on the App; an error text when it cannot.
std::optional<std::string> perform_action(App& app, UiContext& context, const Action& action);

}  // namespace qorvel
