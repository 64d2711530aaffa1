// The drawers of the inputs pane: the header row (Compute, Reset), the Find
// row of formula capabilities, and the editor rows inside the "inputs"
// scroll area. Editors write the page's input texts and target in place;
// every other intent goes to the WidgetOutput.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_records.h"
#include "app/widget_output.h"
#include "model/capability_form.h"
#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

void inputs_header_row(UiContext& context, const Palette& palette, FrameBookkeeping& bookkeeping,
                       WidgetOutput& output);

void find_row(UiContext& context, const Palette& palette, CapabilityForm& form, FrameBookkeeping& bookkeeping,
              WidgetOutput& output);

// What the body is asked to bring into view this frame: `scroll_to` (left
// by a "set" action) is scrolled to; `focus` (the first input a switch left
// empty) is scrolled to and takes the keyboard focus.
struct InputReveal {
    std::optional<std::string> scroll_to;
    std::optional<std::string> focus;
};

// Appends ("input:{name}", visible rectangle in points) for every editor
// row that shows.
void inputs_body(UiContext& context, const Palette& palette, CapabilityForm& form, const InputReveal& reveal,
                 WidgetOutput& output, std::vector<std::pair<std::string, Rect>>& regions);

}  // namespace qorvel
