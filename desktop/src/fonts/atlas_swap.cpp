// The rules for changing the window's font atlas between frames.
#include "fonts/atlas_swap.h"

namespace qorvel {

AtlasStep atlas_step_before_frame(const AtlasState& state) {
    if (state.full_pending) {
        // A bake at another scale is of no use: bake again at this one.
        if (!state.scale_matches) return AtlasStep::rebuild;
        return state.full_ready ? AtlasStep::swap_in_full : AtlasStep::keep;
    }
    return state.missing || !state.scale_matches ? AtlasStep::rebuild : AtlasStep::keep;
}

bool frame_waits_for_full_atlas(bool stand_in_used, bool full_pending) { return stand_in_used && full_pending; }

}  // namespace qorvel
