// Making the speech of one narration text: pronunciations applied, the
// speech cache looked up by the key of the command and text, the speech
// program run when the cache has no clip, and its WAV read as mono samples
// trimmed of silence. Also the texts of a silent narration.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "automation/script.h"

namespace qorvel {

struct SpeechClip {
    std::vector<std::int16_t> samples;  // mono
    std::uint32_t rate = 0;             // never 0
};

// Written forms replaced by their spoken forms where they stand as whole
// words, or right after a number ("5mV" gives "5 millivolts").
std::string apply_pronunciations(const std::vector<Pronunciation>& pronunciations, std::string_view text);

// The settings' cache folder, else "qorvel-tts-cache" in the temporary folder.
std::filesystem::path speech_cache_folder(const NarrationSettings& settings);

// The clip of the text through the settings' command (which must be set).
std::expected<SpeechClip, std::string> make_speech_clip(const NarrationSettings& settings, std::string_view text);

// Why a narration is silent: the settings' reason, else "no text-to-speech program".
std::string silence_reason(const NarrationSettings& settings);
// The outcome line's "note" of a silent narration.
std::string silent_narration_note(const NarrationSettings& settings);
// The line written once per run to standard error (without its line feed).
std::string silent_narration_warning(const NarrationSettings& settings);

}  // namespace qorvel
