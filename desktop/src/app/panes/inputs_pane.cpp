// The inputs pane: its card, the header row, 4 points, the Find row of
// formula capabilities and 2 points, then the "inputs" scroll area with one
// editor per input; each editor's visible part becomes "input:{name}".
#include "app/panes/input_parts.h"
#include "app/panes/pane_frame.h"
#include "app/panes/panes.h"

namespace qorvel {

void inputs_pane(UiContext& context, const Palette& palette, const Rect& rect, CapabilityPage& page,
                 FrameBookkeeping& bookkeeping, const std::optional<std::string>& reveal, WidgetOutput& output) {
    begin_pane(context, palette, "inputs", rect, bookkeeping.current);
    inputs_header_row(context, palette, bookkeeping, output);
    gap_after_item(context, 4);
    if (page.form.is_formula) {
        find_row(context, palette, page.form, bookkeeping, output);
        gap_after_item(context, 2);
    }
    // A "set" action's input is revealed in this frame only.
    InputReveal wanted{std::move(page.revealed_input), reveal};
    page.revealed_input.reset();

    std::vector<std::pair<std::string, Rect>> regions;
    begin_scroll_area(context, bookkeeping, "inputs", "inputs");
    inputs_body(context, palette, page.form, wanted, output, regions);
    end_scroll_area(context, bookkeeping, "inputs");
    const Rect inside = pane_inside(rect);
    for (const auto& [name, region] : regions) bookkeeping.current.record_region(name, region, inside);
    end_pane();
}

}  // namespace qorvel
