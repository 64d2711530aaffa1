// The two drawers of the answer pane: the header row telling the state of
// the computation, and the body inside the "answer" scroll area (the
// outputs, the message, the method, the assumptions and the Copy button).
#pragma once

#include <optional>

#include "app/frame_records.h"
#include "app/view.h"
#include "app/widget_output.h"
#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

// Where the body drew the Copy button, limited to the visible rectangle
// (points); none when it drew none or the button is scrolled away.
struct CopySlot {
    bool drawn = false;
    std::optional<Rect> rect;
};

void answer_header_row(UiContext& context, const CapabilityPage& page, const Palette& palette, bool automation_mode);

void answer_body(UiContext& context, const CapabilityPage& page, const Palette& palette, const Rect& pane,
                 CopySlot& copy, WidgetOutput& output);

}  // namespace qorvel
