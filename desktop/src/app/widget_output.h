// What a capability page's widgets hand back in one frame: the actions they
// queued and whether an input value changed (which restarts the 350 ms
// recompute delay).
#pragma once

#include <vector>

#include "automation/action.h"

namespace qorvel {

struct WidgetOutput {
    std::vector<Action> actions;
    bool input_changed = false;
};

}  // namespace qorvel
