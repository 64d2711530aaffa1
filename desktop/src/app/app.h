// The main window's state, owned by the window thread from create_app until
// the window closes, and its frame.
//
// A frame (App::update): messages of the workers -> screen records roll over
// -> script step (run_script_step) -> palette -> window keys -> recompute after an edit has
// rested 350 ms -> top bar, navigation, ask panel, central content, enlarged
// figure, About box -> the queued actions, performed in order. Widgets edit
// in place only what they show for editing (the ask box's text, an input's
// value, the search text); every other intent becomes a queued Action.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app_message.h"
#include "app/frame_records.h"
#include "app/view.h"
#include "automation/action.h"
#include "automation/run_state.h"
#include "automation/step_result.h"
#include "platform/message_channel.h"
#include "renderer/renderer_code.h"
#include "search/reading.h"
#include "window/window_app.h"

namespace qorvel {

struct QuestionNotice {
    std::string message;
    std::vector<CapabilityHit> hits;
};

// A model id and, for a capability, its key.
struct PageRef {
    std::string model;
    std::optional<std::string> capability;
};

class App final : public WindowApp {
public:
    using Clock = std::chrono::steady_clock;

    App();

    void update(UiContext& context) override;
    // Automation runs see no user input (see app_frame.cpp).
    void raw_input_hook(UiContext& context);

    // -- pages ----------------------------------------------------------
    View view = HomeView{};
    std::string current_model;
    std::string current_capability;
    std::optional<PageRef> switched_to;   // the last page a reading was applied to
    std::optional<std::string> first_empty_input;  // for the inputs pane, taken once
    std::optional<PageRef> nav_reveal;    // brought into view once by the navigation

    // -- figures ---------------------------------------------------------
    std::optional<std::size_t> enlarged;
    std::optional<std::size_t> pending_enlarge;  // "--enlarge", for the first answer

    // -- workers ---------------------------------------------------------
    Sender<AppMessage> sender;
    Receiver<AppMessage> receiver;
    std::uint64_t question_generation = 0;
    std::uint64_t compute_generation = 0;
    std::optional<Clock::time_point> compute_due;  // the last input edit not yet computed

    // -- questions -------------------------------------------------------
    std::string question_text;
    std::vector<std::string> question_history;  // oldest first, at most 100
    std::optional<std::size_t> history_cursor;
    std::string last_question;
    bool reading_question = false;
    std::optional<ReadingRead> current_reading;
    std::optional<QuestionNotice> question_notice;

    // -- navigation ------------------------------------------------------
    std::string search_text;
    std::size_t search_selection = 0;
    std::optional<bool> nav_shown;  // none: shown when the window is >= 900 wide

    // -- window ----------------------------------------------------------
    bool dark = false;
    bool focus_search = false;  // Ctrl+K
    bool focus_ask = false;     // Ctrl+L; true on an interactive run's first frame
    // Characters typed while the ask box waited for the focus it was asked
    // to take; they go into the box once it has it.
    std::string typed_before_focus;
    bool about_open = false;
    bool about_flag = false;    // the About contents' own
    bool automation_mode = false;
    RendererCode renderer = kNoRenderer;
    std::vector<Action> queued_actions;
    FrameBookkeeping frame_bookkeeping;

    // -- automation ------------------------------------------------------
    std::optional<AutomationRun> automation;  // a script drives the window
};

// Performs one action on the App as a click would: a failure with its
// message, or a success with the extra keys of a step's outcome line
// ({"results": n} for a search, {"copied": text} for copy answer).
StepResult perform_action(App& app, UiContext& context, const Action& action);

}  // namespace qorvel
