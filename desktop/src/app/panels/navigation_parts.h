// The navigation panel's pieces (navigation_panel.cpp puts them together):
//
//   draw_search_field   the framed search box at the panel's top
//   draw_search_hits    the ranked hits while the search holds text
//   draw_topic_list     the model's overview entry and topics otherwise
//
// All draw at the cursor; the lists draw inside the panel's scroll area.
#pragma once

#include <vector>

#include "app/app.h"
#include "app/panels/search_keys.h"
#include "search/reading.h"
#include "theme/palette.h"

namespace qorvel {

// True when `rect` touches `clip`, edges included.
bool touches(const Rect& rect, const Rect& clip);

// The search box: edits `search_text`, takes `focus_search`, moves the
// highlighted hit and queues `search` / `choose` from its keys. Returns the
// hits of the text after editing.
std::vector<CapabilityHit> draw_search_field(App& app, UiContext& context, const Palette& palette);

// One 46-point row per hit; a click queues `choose` with the row's number.
void draw_search_hits(App& app, UiContext& context, const Palette& palette, const std::vector<CapabilityHit>& hits);

// The overview entry and one collapsible header per topic; records a
// NavItem per entry and queues at most one `open`.
void draw_topic_list(App& app, UiContext& context, const Palette& palette);

}  // namespace qorvel
