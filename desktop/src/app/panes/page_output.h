// What the central content does with a capability page's WidgetOutput once
// the panes are drawn: an input change marks the page edited and restarts
// the recompute delay; the actions join the frame's queue.
#pragma once

#include "app/app.h"
#include "app/widget_output.h"

namespace qorvel {

// The rest an input edit gets before the answer is computed again.
inline constexpr auto kRecomputeDelay = std::chrono::milliseconds(350);

// True when the window should repaint `kRecomputeDelay` later.
bool take_page_output(App& app, CapabilityPage& page, WidgetOutput& output, App::Clock::time_point now);

}  // namespace qorvel
