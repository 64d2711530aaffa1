// The panes of a capability page, each a card at a rectangle (points) that
// the central layout chose. They read the page, record their regions in the
// frame's record and hand intents back through the WidgetOutput.
#pragma once

#include <optional>
#include <string>

#include "app/app.h"
#include "app/widget_output.h"
#include "theme/palette.h"

namespace qorvel {

// Answer header row and scrollable body ("answer"), with the Copy button.
void answer_pane(UiContext& context, const Palette& palette, const Rect& rect, const CapabilityPage& page,
                 FrameBookkeeping& bookkeeping, WidgetOutput& output);

// Inputs header row (Compute, Reset), the Find row of formula capabilities
// and one editor per input ("inputs"). `reveal` names an input to scroll to
// and focus once.
void inputs_pane(UiContext& context, const Palette& palette, const Rect& rect, CapabilityPage& page,
                 FrameBookkeeping& bookkeeping, const std::optional<std::string>& reveal, WidgetOutput& output);

// What this means: the purpose, the formula and the filled explanation
// ("explanation").
void explanation_pane(UiContext& context, const Palette& palette, const Rect& rect, const CapabilityPage& page,
                      FrameBookkeeping& bookkeeping);

// Figures of the answer ("figures").
void figures_pane(App& app, UiContext& context, const Palette& palette, const Rect& rect, WidgetOutput& output);

}  // namespace qorvel
