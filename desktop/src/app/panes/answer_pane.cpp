// The answer pane: its card, the header row, 4 points, and the "answer"
// scroll area with the body; the Copy button's visible part becomes the
// "copy_button" region.
#include "app/panes/answer_parts.h"
#include "app/panes/pane_frame.h"
#include "app/panes/panes.h"

namespace qorvel {

void answer_pane(UiContext& context, const Palette& palette, const Rect& rect, const CapabilityPage& page,
                 FrameBookkeeping& bookkeeping, WidgetOutput& output) {
    begin_pane(context, palette, "answer", rect, bookkeeping.current);
    answer_header_row(context, page, palette, bookkeeping.automation_mode);
    gap_after_item(context, 4);
    CopySlot copy;
    begin_scroll_area(context, bookkeeping, "answer", "answer");
    answer_body(context, page, palette, rect, copy, output);
    end_scroll_area(context, bookkeeping, "answer");
    if (copy.drawn && copy.rect) bookkeeping.current.record_region("copy_button", *copy.rect, pane_inside(rect));
    end_pane();
}

}  // namespace qorvel
