// The frame steps that change App state without drawing: applying actions and
// draining worker messages.
#include "app/frame_steps.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/app_operations.h"
#include "app/panel_contents.h"
#include "qo/text/unicode.h"
#include "ui/input_text_replace.h"
#include "ui/key_input.h"

namespace qorvel {

// ---------------------------------------------------------------------------
// Worker messages
// ---------------------------------------------------------------------------

namespace {

FigureSlot slot_for(UiContext& context, ShownFigure figure, std::uint64_t generation, std::size_t index, bool dark) {
    FigureSlot slot;
    if (const auto& picture = figure.picture) {
        slot.normal.texture =
            picture_to_texture(context, fmt::format("fig-{}-{}-first", generation, index), *picture);
        slot.normal.width = picture->width;
        slot.normal.drawn = true;
        slot.size = {std::max(picture->source_width, 1.0f), std::max(picture->source_height, 1.0f)};
    }
    slot.normal.dark = dark;
    slot.figure = std::move(figure);
    return slot;
}

void apply(App& app, UiContext& context, ComputedMessage& message) {
    CapabilityPage* page = capability_page(app.view);
    if (message.generation != app.compute_generation || !page) return;
    page->computing = false;
    page->answer = std::move(message.answer);
    std::vector<FigureSlot> slots;
    slots.reserve(message.figures.size());
    for (std::size_t i = 0; i < message.figures.size(); ++i) {
        slots.push_back(slot_for(context, std::move(message.figures[i]), message.generation, i, message.dark));
    }
    page->figures = std::move(slots);
    if (page->selected_figure >= page->figures.size()) page->selected_figure = 0;
    // "--enlarge" is spent by the first answer, even when it names no figure.
    const std::optional<std::size_t> wanted = std::exchange(app.pending_enlarge, std::nullopt);
    if (wanted && *wanted < page->figures.size()) app.enlarged = *wanted;
}

void apply(App& app, UiContext& context, FigurePictureMessage& message) {
    CapabilityPage* page = capability_page(app.view);
    if (message.generation != app.compute_generation || !page || message.index >= page->figures.size()) return;
    FigureSlot& slot = page->figures[message.index];
    SlotPicture& picture = message.enlarged ? slot.enlarged : slot.normal;
    picture.pending.reset();
    if (message.picture) {
        const std::string name = fmt::format("fig-{}-{}-{}", message.generation, message.index, message.enlarged);
        picture.texture = picture_to_texture(context, name, *message.picture);
    }
    // Recorded without a picture too: a failed size is not asked for again
    // while an older texture stands in.
    picture.drawn = true;
    picture.width = message.width;
    picture.dark = message.dark;
}

void apply(App& app, UiContext& context, QuestionReadMessage& message) {
    // A stale reply leaves `reading_question` set for the newer question's.
    if (message.generation != app.question_generation) return;
    app.reading_question = false;
    app.last_question = std::move(message.question);
    if (auto* not_read = std::get_if<ReadingNotRead>(&message.reading)) {
        app.current_reading.reset();
        app.question_notice = QuestionNotice{std::move(not_read->message), std::move(not_read->hits)};
        if (!app.question_notice->hits.empty()) {
            const CapabilityHit first = app.question_notice->hits.front();
            open_capability(app, context, first.model, first.key, true);
        }
        return;
    }
    auto& read = std::get<ReadingRead>(message.reading);
    app.question_notice.reset();
    app.current_reading = std::move(read);
    const std::string model(app.current_reading->hit.model);
    const std::string key = app.current_reading->hit.key;
    switch_capability(app, context, model, key);
}

}  // namespace

void apply_app_message(App& app, UiContext& context, AppMessage message) {
    std::visit([&](auto& m) { apply(app, context, m); }, message);
}

void drain_app_messages(App& app, UiContext& context) {
    while (std::optional<AppMessage> message = app.receiver.try_receive()) {
        apply_app_message(app, context, std::move(*message));
    }
}

// ---------------------------------------------------------------------------
// Keys and the recompute delay
// ---------------------------------------------------------------------------

void handle_window_keys(App& app) {
    if (command_held() && take_key_press(letter_key('K'))) app.focus_search = true;
    if (command_held() && take_key_press(letter_key('L'))) app.focus_ask = true;
    const bool focused = any_widget_has_keyboard_focus();
    if (app.enlarged || !capability_page(app.view)) return;
    if (command_held() && take_enter_press()) {
        app.queued_actions.emplace_back(ComputeAction{});
    } else if (!focused && enter_pressed()) {
        // Left in the input: a plain Enter is nobody else's here.
        app.queued_actions.emplace_back(ComputeAction{});
    }
}

void apply_recompute_delay(App& app, UiContext& context, App::Clock::time_point now) {
    if (!app.compute_due) return;
    // A clock that went backwards counts as no time passed.
    const auto elapsed = std::max(now - *app.compute_due, App::Clock::duration::zero());
    if (elapsed >= kRecomputeDelay) {
        start_compute(app, context);
    } else {
        context.request_repaint_after(kRecomputeDelay - elapsed);
    }
}

// ---------------------------------------------------------------------------
// The ask box
// ---------------------------------------------------------------------------

bool ask_box_history_back(App& app) {
    const std::size_t count = app.question_history.size();
    if (app.question_text.find('\n') != std::string::npos || count == 0) return false;
    if (!app.question_text.empty() && !app.history_cursor) return false;
    const std::size_t cursor = app.history_cursor ? (*app.history_cursor > 0 ? *app.history_cursor - 1 : 0)
                                                  : count - 1;
    app.history_cursor = std::min(cursor, count - 1);
    app.question_text = app.question_history[*app.history_cursor];
    return true;
}

bool ask_box_history_forward(App& app) {
    if (!app.history_cursor) return false;
    const std::size_t next = *app.history_cursor + 1;
    if (next < app.question_history.size()) {
        app.history_cursor = next;
        app.question_text = app.question_history[next];
    } else {
        app.history_cursor.reset();
        app.question_text.clear();
    }
    return true;
}

// Enter sends, Up and Down browse the history; each is taken from the
// input only when it applies, so the text field sees the rest. Shift+Enter
// is left to the field for a new line, as the ask box's hint promises.
bool handle_ask_box_keys(App& app) {
    bool send = false;
    if (!command_held() && !shift_held() && take_enter_press()) send = true;
    const int up = named_key(ImGuiKey_UpArrow);
    const int down = named_key(ImGuiKey_DownArrow);
    bool browsed = false;
    if (!command_held() && key_pressed(up) && ask_box_history_back(app)) browsed = take_key_press(up);
    if (!command_held() && key_pressed(down) && ask_box_history_forward(app)) browsed = take_key_press(down) || browsed;
    if (browsed) replace_active_input_text(ask_box_id(), app.question_text);
    return send;
}

void queue_question(App& app) {
    if (qo::unicode::trim_white_space(app.question_text).empty()) return;
    // Untrimmed: start_question trims it again.
    app.queued_actions.emplace_back(AskAction{app.question_text});
}

// ---------------------------------------------------------------------------
// The navigation's automatic rule
// ---------------------------------------------------------------------------

bool navigation_shown(const App& app, float screen_width) {
    constexpr float kWideFrom = 900;  // points
    return app.nav_shown ? *app.nav_shown : screen_width >= kWideFrom;
}

// ---------------------------------------------------------------------------
// Performing the queue
// ---------------------------------------------------------------------------

void perform_queued_actions(App& app, UiContext& context, const LogLine& log) {
    // Actions queued while performing wait for the next frame.
    std::vector<Action> actions = std::exchange(app.queued_actions, {});
    for (const Action& action : actions) {
        if (const StepResult result = perform_action(app, context, action); result.failure) {
            log(fmt::format("{}: {}", action_text(action), *result.failure));
        }
        context.request_repaint();
    }
}

}  // namespace qorvel
