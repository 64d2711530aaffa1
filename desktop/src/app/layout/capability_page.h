// The page of the open capability inside the central panel: caption, title,
// purpose and reading banner, then the answer, inputs, figures and
// explanation panes in the layout the space allows.
#pragma once

#include "app/app.h"
#include "theme/palette.h"

namespace qorvel {

// `area` (points) runs from the page's top (under the notice, if any) to the
// panel's bottom.
void draw_capability_page(App& app, UiContext& context, const Palette& palette, CapabilityPage& page,
                          const Rect& area);

}  // namespace qorvel
