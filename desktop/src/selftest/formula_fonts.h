// Measuring formulas without a window: a Dear ImGui context of its own with
// the program's fonts baked at one pixel per point and one frame open, so
// sizes come out as the window lays them out.
#pragma once

#include <functional>

#include "selftest/selftest_pipeline.h"

namespace qorvel {

// Creates the context, runs `measuring`, closes the frame and destroys the
// context again (the caller's current context, if any, is restored).
void measure_with_program_fonts(const std::function<void(const FormulaMeasure&)>& measuring);

}  // namespace qorvel
