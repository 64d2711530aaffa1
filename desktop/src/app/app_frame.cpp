#include "app/app.h"
#include "app/central_content.h"
#include "app/top_bar.h"
#include "log/app_log.h"
#include "theme/palette.h"

namespace qorvel {

void App::update(UiContext& context) {
    const Palette palette = palette_for(dark);
    draw_top_bar(*this, context, palette);
    draw_central_content(*this, context, palette);
    // Actions queued while performing go to the next frame.
    std::vector<Action> actions = std::move(queued_actions);
    queued_actions.clear();
    for (const Action& action : actions) {
        if (auto error = perform_action(*this, context, action)) append_log_line(action_text(action) + ": " + *error);
    }
}

}  // namespace qorvel
