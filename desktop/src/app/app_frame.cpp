// One frame of the main window (App::update):
//
//   drain_app_messages -> roll the screen records -> script step -> palette ->
//   handle_window_keys -> apply_recompute_delay -> layout flags ->
//   top bar ("top") -> navigation ("nav", sliding) -> ask box keys ->
//   ask panel ("composer") -> central panel ("content") ->
//   enlarged view (modal) -> About box (modal) -> perform_queued_actions
//
// The panels' contents are drawn by panel_contents.h; this file creates the
// panels at their places and records what they report.
#include <imgui_internal.h>

#include "app/app.h"
#include "app/app_operations.h"
#include "app/panels/enlarged_view.h"
#include "app/frame_steps.h"
#include "app/panel_contents.h"
#include "app/run_script_step.h"
#include "app/panels/top_bar.h"
#include "log/app_log.h"
#include "ui/key_input.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/raw_input.h"
#include "ui/side_panel.h"

namespace qorvel {

namespace {

// Panel sizes, points.
constexpr float kNavDefaultWidth = 280;
constexpr float kNavLeastWidth = 230;
constexpr float kNavMostWidth = 440;
constexpr float kAskPanelLeastHeight = 20;
constexpr float kNarrowBelow = 800;

struct FrameLayout {
    Rect screen;
    bool wide = false;
    bool narrow = false;
};

FrameLayout frame_layout(const App& app, UiContext& context) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float ppp = context.pixels_per_point();
    FrameLayout layout;
    layout.screen = {0, 0, display.x / ppp, display.y / ppp};
    layout.wide = navigation_shown(app, layout.screen.width());
    layout.narrow = layout.screen.width() < kNarrowBelow;
    return layout;
}

void record_pairs(FrameRecord& record, const RegionPairs& pairs, const Rect& screen) {
    for (const auto& [name, rect] : pairs) record.record_region(name, rect, screen);
}

void draw_top_bar(App& app, UiContext& context, const Palette& palette, PanelLayout& panels,
                  const FrameLayout& layout) {
    const Rect rect = panels.take_top(kTopBarHeight);
    const PanelFrame frame{palette.faint, palette.border, {14, 14, 0, 0}, PanelEdge::bottom, palette.border};
    begin_panel(context, "top", rect, frame);
    draw_top_bar_contents(app, context, palette, layout.wide, layout.screen);
    end_panel(context, frame);
    app.frame_bookkeeping.current.record_region("top_bar", rect, layout.screen);
}

// Fully hidden: nothing. Sliding: an empty stand-in of the moving width.
// Fully out: the real panel, resizable unless automation drives the window.
void draw_navigation(App& app, UiContext& context, const Palette& palette, PanelLayout& panels,
                     const FrameLayout& layout) {
    const ImGuiID id = ImHashStr("nav");
    const float progress = side_panel_slide(context, id, layout.wide);
    if (!(progress > 0)) return;
    const PanelFrame frame{palette.faint, palette.border, {12, 10, 14, 10}, PanelEdge::right, palette.border};
    const float width = std::clamp(side_panel_width(id).value_or(kNavDefaultWidth), kNavLeastWidth, kNavMostWidth);
    if (progress < 1) {
        begin_panel(context, "nav_placeholder", panels.take_left(progress * width), frame);
        end_panel(context, frame);
        return;
    }
    const Rect rect = panels.take_left(width);
    begin_panel(context, "nav", rect, frame);
    draw_navigation_contents(app, context, palette);
    end_panel_contents(context, frame);
    float next_width = width;
    if (!app.automation_mode) next_width = resize_handle(context, rect, width, kNavLeastWidth, kNavMostWidth);
    end_panel_window();
    set_side_panel_width(id, next_width);
    if (next_width != width) context.request_repaint();
    app.frame_bookkeeping.current.record_region("navigation", rect, layout.screen);
}

void draw_ask_panel(App& app, UiContext& context, const Palette& palette, PanelLayout& panels,
                    const FrameLayout& layout) {
    const bool focused = has_keyboard_focus(ask_box_id());
    bool send = focused && handle_ask_box_keys(app);
    const AskPanelInput input{focused, layout.narrow, example_question_for_view(app)};
    const PanelFrame frame{palette.panel, std::nullopt, {18, 18, 8, 10}, PanelEdge::none, {}};
    const Rect rect = panels.take_bottom(remembered_panel_height("composer", kAskPanelLeastHeight));
    RegionPairs pairs;
    begin_panel(context, "composer", rect, frame);
    draw_ask_panel_contents(app, context, palette, input, pairs, send);
    // The panel is as tall as its contents were; on a change the frame is
    // laid out again before it shows. A script steps once per frame, so a
    // driven window shows the change in the next frame instead.
    if (remember_panel_height("composer", std::max(end_panel(context, frame), kAskPanelLeastHeight))) {
        if (app.automation_mode) {
            context.request_repaint();
        } else {
            context.request_layout_pass();
        }
    }
    record_pairs(app.frame_bookkeeping.current, pairs, layout.screen);
    if (send) queue_question(app);
}

void draw_central(App& app, UiContext& context, const Palette& palette, const PanelLayout& panels,
                  const FrameLayout& layout) {
    const PanelFrame frame{palette.panel, std::nullopt, {18, 18, 16, 6}, PanelEdge::none, {}};
    begin_panel(context, "content", panels.rest(), frame);
    draw_central_contents(app, context, palette);
    end_panel(context, frame);
    app.frame_bookkeeping.current.record_region("content", panels.rest(), layout.screen);
}

// Escape closes the topmost modal view when no pop-up is open.
bool take_modal_escape(const ModalState& state) {
    return state.topmost && !any_popup_open() && take_key_press(named_key(ImGuiKey_Escape));
}

void draw_enlarged(App& app, UiContext& context, const Palette& palette, const FrameLayout& layout) {
    const CapabilityPage* page = capability_page(app.view);
    if (!page || *app.enlarged >= page->figures.size()) {
        app.enlarged.reset();
        return;
    }
    std::optional<Action> pending;
    if (take_key_press(named_key(ImGuiKey_RightArrow))) pending = NextFigureAction{};
    if (take_key_press(named_key(ImGuiKey_LeftArrow))) pending = PreviousFigureAction{};
    ModalStyle style;
    style.backdrop = IM_COL32(0, 0, 0, palette.dark ? 190 : 120);
    style.fill = palette.surface;
    style.border = palette.border;
    style.inner_margin = 20;
    style.outer_margin = 16;
    style.rounding = 16;
    RegionPairs pairs;
    const ModalState state = begin_modal(context, "enlarged", layout.screen, style);
    draw_enlarged_contents(app, context, palette, *app.enlarged, layout.screen, pairs, pending);
    const Rect card = end_modal(context);
    if (state.backdrop_clicked || take_modal_escape(state)) {
        if (!pending) pending = CloseAction{};
    }
    app.frame_bookkeeping.current.record_region("enlarged", card, layout.screen);
    record_pairs(app.frame_bookkeeping.current, pairs, layout.screen);
    if (pending) app.queued_actions.push_back(std::move(*pending));
}

void draw_about(App& app, UiContext& context, const Palette& palette, const FrameLayout& layout) {
    ModalStyle style;
    style.backdrop = IM_COL32(0, 0, 0, 100);
    style.fill = palette.surface;
    style.border = palette.border;
    style.inner_margin = 16;
    style.outer_margin = 16;
    style.rounding = 24;
    const ModalState state = begin_modal(context, "about", layout.screen, style);
    const bool asked = draw_about_contents(app, context, palette);
    const Rect card = end_modal(context);
    if (asked || state.backdrop_clicked || take_modal_escape(state)) app.queued_actions.emplace_back(CloseAction{});
    app.frame_bookkeeping.current.record_region("about", card, layout.screen);
}

}  // namespace

void App::update(UiContext& context) {
    drain_app_messages(*this, context);
    frame_bookkeeping.roll_over();
    if (automation) run_script_step(*automation, *this, context);
    const Palette palette = palette_for(dark);
    handle_window_keys(*this);
    apply_recompute_delay(*this, context, Clock::now());

    const FrameLayout layout = frame_layout(*this, context);
    PanelLayout panels(layout.screen);
    draw_top_bar(*this, context, palette, panels, layout);
    draw_navigation(*this, context, palette, panels, layout);
    draw_ask_panel(*this, context, palette, panels, layout);
    draw_central(*this, context, palette, panels, layout);
    if (enlarged) draw_enlarged(*this, context, palette, layout);
    if (about_open) draw_about(*this, context, palette, layout);

    perform_queued_actions(*this, context, [](std::string_view line) { append_log_line(line); });
}

void App::raw_input_hook(UiContext& /*context*/) {
    // Scripts act through Actions only: a user's mouse or keys over the
    // window must not disturb a run or its recording.
    if (automation_mode) clear_raw_input(ImGui::GetIO());
}

}  // namespace qorvel
