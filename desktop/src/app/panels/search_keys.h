// What the keys of the navigation's search field do, decided without
// drawing: ↓ and ↑ move the highlighted hit within the hits, Escape clears
// the search, and Enter (which ends the field's editing) opens the
// highlighted hit.
#pragma once

#include <cstddef>
#include <vector>

#include "automation/action.h"

namespace qorvel {

// The most hits the search lists; "choose" numbers within them.
inline constexpr std::size_t kSearchLimit = 60;

struct SearchKeys {
    bool focused = false;     // the field held the keyboard in this frame
    bool lost_focus = false;  // the field stopped editing in this frame
    bool down = false;
    bool up = false;
    bool escape = false;
    bool enter = false;
};

// Moves `selection` and appends the `search` / `choose` actions the keys ask
// for. A selection left beyond the hits (the hits shrank) highlights nothing,
// and Enter then opens nothing.
void handle_search_keys(const SearchKeys& keys, std::size_t hit_count, std::size_t& selection,
                        std::vector<Action>& queue);

}  // namespace qorvel
