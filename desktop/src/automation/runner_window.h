// The window as the step runner sees it: its clock, whether it is busy,
// performing an action as a click would, frame requests, the close and
// set-size commands, pictures of the window, its screen rectangle and its
// pixels per point. The App implements it over the GUI toolkit; tests use a
// fake window and clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "automation/action.h"
#include "automation/run_state.h"
#include "automation/script.h"

namespace qorvel {

// A picture of the window as the toolkit delivers it: one 32-bit colour per
// pixel holding red, green, blue and alpha bytes in that order.
struct WindowPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> colours;
};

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
};

}  // namespace qorvel
