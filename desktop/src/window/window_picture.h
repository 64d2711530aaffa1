// A picture of the window as the renderer delivers it: one 32-bit colour per
// pixel holding red, green, blue and alpha bytes in that order (memory
// order), rows from the top left.
#pragma once

#include <cstdint>
#include <vector>

namespace qorvel {

struct WindowPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> colours;
};

}  // namespace qorvel
