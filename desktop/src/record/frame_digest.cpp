// Frame hash over 8-byte little-endian words, then the tail bytes.
#include "record/frame_digest.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fmt/format.h>

namespace qorvel {

// Reduces a frame to 64 bits by folding in eight bytes at a time, starting from its length, and
// turns durations into frame counts.
std::uint64_t frame_hash(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = static_cast<std::uint64_t>(bytes.size()) ^ 11400714819323198485ull;
    const std::size_t words = bytes.size() / 8;
    for (std::size_t i = 0; i < words; ++i) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i * 8, 8);
        // Swapping on big-endian machines keeps the hash of a frame the same everywhere.
        if constexpr (std::endian::native == std::endian::big) w = std::byteswap(w);
        h = std::rotl((h ^ w) * kFnvPrime, 23);
    }
    for (std::size_t i = words * 8; i < bytes.size(); ++i) h = (h ^ bytes[i]) * kFnvPrime;
    return h;
}

std::string digest_text(std::uint64_t digest) { return fmt::format("{:016x}", digest); }

std::uint64_t frames_for_seconds(std::uint32_t fps, double seconds) {
    const double frames = std::round(static_cast<double>(fps) * seconds);
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(frames > 0)) return 0;
    // The literal rounds to 2^64 as a double; casting such a value would be undefined, so it
    // saturates.
    if (frames >= 18446744073709551615.0) return UINT64_MAX;
    return static_cast<std::uint64_t>(frames);
}

}  // namespace qorvel
