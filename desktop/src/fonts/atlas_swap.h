// When the window's font atlas changes between frames. At start two atlases
// bake side by side: a small one with the fonts the first frame draws with,
// and the full one with every wanted font. The small one shows first; the
// full one takes its place once baked. A frame that asked for a font the
// small atlas lacks is not shown while the full one is on its way: the loop
// waits for it and lays the frame out again, so a stand-in size never
// reaches the screen.
#pragma once

namespace qorvel {

struct AtlasState {
    bool full_pending = false;  // the full atlas is baking or baked, not yet in use
    bool full_ready = false;    // its bake has finished
    bool scale_matches = true;  // the pending bake (else the atlas in use) is at the window's scale
    bool missing = false;       // a font was asked for that the atlas in use lacks
};

enum class AtlasStep {
    keep,          // draw with the atlas in use
    swap_in_full,  // the full atlas replaces it (then rebuild if still short)
    rebuild,       // bake every wanted font again, now, at the window's scale
};

AtlasStep atlas_step_before_frame(const AtlasState& state);

// A laid-out frame that used a stand-in size is thrown away and laid out
// again once the full atlas is in, as long as that atlas is still to come.
bool frame_waits_for_full_atlas(bool stand_in_used, bool full_pending);

}  // namespace qorvel
