// Acting on a capability page's widget output once its panes are drawn.
#include "app/panes/page_output.h"

#include <iterator>

namespace qorvel {

bool take_page_output(App& app, CapabilityPage& page, WidgetOutput& output, App::Clock::time_point now) {
    const bool changed = output.input_changed;
    if (changed) {
        page.edited = true;
        app.compute_due = now;
    }
    app.queued_actions.insert(app.queued_actions.end(), std::make_move_iterator(output.actions.begin()),
                              std::make_move_iterator(output.actions.end()));
    output.actions.clear();
    output.input_changed = false;
    return changed;
}

}  // namespace qorvel
