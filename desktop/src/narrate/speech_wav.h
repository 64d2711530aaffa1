// Reading a speech program's WAV output: 16-bit PCM (plain or extensible)
// mixed to mono and trimmed of silence at both ends, and the cache key of
// a spoken text.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

struct SpeechWav {
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::vector<std::uint8_t> sample_bytes;  // whole frames, little-endian
};

// The problem text ("not a WAV file", "no fmt chunk", "bad fmt", "no data
// chunk", "only 16-bit PCM is read (format {tag}, {bits} bits)").
std::expected<SpeechWav, std::string> parse_speech_wav(std::span<const std::uint8_t> bytes);

std::vector<std::int16_t> mix_to_mono(const SpeechWav& wav);
// Keeps 50 ms around the first and last sample louder than 180.
std::vector<std::int16_t> trim_silence(std::vector<std::int16_t> samples, std::uint32_t rate);

// 16 hex digits of FNV-1a 64 over the command's parts and the text, each
// followed by U+0001 except the text.
std::string speech_cache_key(const std::vector<std::string>& command, std::string_view text);

}  // namespace qorvel
