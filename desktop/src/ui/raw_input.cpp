// Emptying a frame's raw input for windows that only automation drives.
#include "ui/raw_input.h"

#include <algorithm>
#include <cfloat>
#include <iterator>

namespace qorvel {

void clear_raw_input(ImGuiIO& io) {
    std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
    std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
    std::fill(std::begin(io.NavInputs), std::end(io.NavInputs), 0.0f);
    io.InputQueueCharacters.resize(0);
    io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
    io.MouseWheel = io.MouseWheelH = 0;
    io.MousePos = {-FLT_MAX, -FLT_MAX};
}

}  // namespace qorvel
