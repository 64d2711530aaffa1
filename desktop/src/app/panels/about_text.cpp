// The About box sentences that count the carried models and capabilities and
// name the renderer.
#include "app/panels/about_text.h"

#include <fmt/format.h>

#include "app/panes/group_thousands.h"

namespace qorvel {

std::string model_count_text(std::span<const IndexModel> rows) {
    std::uint64_t caps = 0;
    for (const IndexModel& row : rows) {
        for (const IndexTopic& topic : row.topics) caps += topic.caps.size();
    }
    // Only this branch reads rows[0], so an empty catalogue is fine and gives "0 models, 0
    // capabilities.". One row whose two topics hold 700 and 534 capabilities gives "1,234
    // capabilities in 2 topics".
    if (rows.size() == 1) {
        return fmt::format("{} capabilities in {} topics (model version {}). The app with every QORVEL model is at {}.",
                           group_thousands(caps), rows[0].topics.size(), rows[0].version, kMakerWebAddress);
    }
    return fmt::format("{} models, {} capabilities.", rows.size(), group_thousands(caps));
}

// The two codes may differ: the long name comes from `current`, the short one in brackets from
// `app_renderer`.
std::string drawn_with_text(RendererCode current, RendererCode app_renderer) {
    return fmt::format("Drawn with {} ({}).", renderer_display_name(current), renderer_short_name(app_renderer));
}

}  // namespace qorvel
