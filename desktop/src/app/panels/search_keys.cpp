// What the navigation search field's keys do, decided without drawing.
#include "app/panels/search_keys.h"

namespace qorvel {

void handle_search_keys(const SearchKeys& keys, std::size_t hit_count, std::size_t& selection,
                        std::vector<Action>& queue) {
    if (keys.focused) {
        if (keys.down && selection + 1 < hit_count) ++selection;
        if (keys.up && selection > 0) --selection;
        if (keys.escape) queue.emplace_back(SearchAction{});
    }
    if (keys.lost_focus && keys.enter && selection < hit_count) {
        queue.emplace_back(ChooseAction{selection + 1});
    }
}

}  // namespace qorvel
