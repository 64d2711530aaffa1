// The 64-bit hash of one video frame's bytes, the running digest of a
// video, and durations as frame counts.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qorvel {

inline constexpr std::uint64_t kDigestStart = 14695981039346656037ull;
inline constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t frame_hash(std::span<const std::uint8_t> bytes);
inline std::uint64_t digest_step(std::uint64_t digest, std::uint64_t hash) { return (digest ^ hash) * kFnvPrime; }
// 16 lowercase hexadecimal digits.
std::string digest_text(std::uint64_t digest);

// fps x seconds, nearest, halves away from zero; negative and NaN give 0.
std::uint64_t frames_for_seconds(std::uint32_t fps, double seconds);

}  // namespace qorvel
