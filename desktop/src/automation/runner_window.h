// The window as the step runner sees it: its clock, whether it is busy,
// performing an action as a click would, frame requests, the close and
// set-size commands, pictures of the window, its screen rectangle and its
// pixels per point, and what the runner reads of the page. The App implements it over the GUI toolkit; tests use a
// fake window and clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "automation/action.h"
#include "automation/runner_pictures.h"
#include "automation/run_state.h"
#include "automation/script.h"
#include "qo/json/json_value.h"
#include "window/window_picture.h"

namespace qorvel {

class RunnerWindow {
public:
    virtual ~RunnerWindow() = default;

    virtual RunClock::time_point now() const = 0;
    // A question read, an edit waiting for its computation, a scroll not yet
    // applied, widget actions not yet performed, or the open page computing
    // or redrawing a figure.
    virtual bool busy() const = 0;
    virtual StepResult perform(const Action& action) = 0;

    virtual void request_frame() = 0;
    virtual void request_frame_after(RunClock::duration delay) = 0;
    virtual void close() = 0;
    virtual void request_picture() = 0;
    // The picture event of this frame, if one came.
    virtual std::optional<WindowPicture> take_picture() = 0;

    // The window's screen rectangle, in points.
    virtual WindowSize screen_size() const = 0;
    virtual float pixels_per_point() const = 0;

    // What the runner reads of the page; the defaults suit a window with no
    // page and no recorded widgets.
    // The widget rectangles of the last drawn frame, in points.
    virtual const RectRegistry& rects() const {
        static const RectRegistry none;
        return none;
    }
    // The registered widget an action works on.
    virtual std::optional<std::string> target_id(const Action& /*action*/) const { return std::nullopt; }
    virtual qo::json::Value screen_state() const { return qo::json::Value::object(); }
    virtual bool dark() const { return false; }
    // The renderer's short name, as "--renderer" spells it.
    virtual std::string renderer_name() const { return "none"; }
    // The open page's input of that name (ASCII case ignored), as the page
    // spells it.
    virtual std::optional<std::string> page_input_name(std::string_view /*input*/) const { return std::nullopt; }
    // Makes the input the page's last edited one, so it shows.
    virtual void reveal_input(const std::string& /*name*/) {}
    // Puts a typed stage into the ask box, or into the search box (whose
    // highlighted result goes back to the first).
    virtual void type_text(const std::string& /*text*/, bool /*ask_box*/) {}
};

// A region of the live window in pixels: the picture size is the screen
// size times the pixels per point.
std::expected<FloatRect, std::string> window_region(const RunnerWindow& window, std::string_view region);

}  // namespace qorvel
