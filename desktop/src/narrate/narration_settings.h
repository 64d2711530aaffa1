// Reading a script's "narration" object into `NarrationSettings`: the speech
// command (Piper's by default, or the script's own), pronunciations, the
// speech cache, the pad after each text and the loudness target. A missing
// program or voice is no error: the settings then say why speech is
// unavailable and narration stays silent.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "automation/script.h"
#include "qo/json/json_value.h"

namespace qorvel {

// An absent value counts as an empty object. Paths from the object are
// resolved against the base folder; the environment's are used as given.
std::expected<NarrationSettings, std::string> parse_narration(const std::optional<qo::json::Value>& narration,
                                                              const std::filesystem::path& base);

// The path itself when absolute, else joined onto the base folder.
std::filesystem::path resolve_path(const std::filesystem::path& base, const std::string& path);

// {"written": "spoken", "_note": ...} or [["written", "spoken"], ...], sorted
// longest written form first, then bytewise.
std::expected<std::vector<Pronunciation>, std::string> parse_pronunciations(const qo::json::Value& value);

// en_US-amy-medium.onnx gives en_US-amy-medium.
std::string voice_name_from_file(const std::filesystem::path& voice);

// The start-up's default for an absent cache: "{out}/tts-cache".
void default_speech_cache(NarrationSettings& settings, const std::filesystem::path& out);

// The shortest plain decimal text that reads back as the same double, with
// no exponent ("1", "0.667").
std::string plain_decimal(double value);

}  // namespace qorvel
