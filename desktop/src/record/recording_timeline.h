// What a recording keeps besides its frames, read when it ends: subtitle
// cues of narrations and captions, and the spoken clips that become the
// narration track.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorvel {

// Frames [start, end) and the trimmed text.
struct CaptionCue {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::string text;
};

// One spoken clip from its start frame on: mono 16-bit samples.
struct NarrationClip {
    std::uint64_t start = 0;
    std::vector<std::int16_t> samples;
    std::uint32_t rate = 0;
};

}  // namespace qorvel
