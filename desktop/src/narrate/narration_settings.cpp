// The "narration" object, read key by key in a fixed order: the first bad
// key decides the error.
#include "narrate/narration_settings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/child_process.h"
#include "qo/json/json_reader.h"
#include "qo/text/utf8.h"

namespace qorvel {

namespace {

using qo::json::Value;

// Each name serves both as the key in the object and, after "--", as the program's option. The
// order here is the order in the command, which the speech cache key is made from, so reordering
// gives the same settings new keys.
constexpr const char* kPiperOptions[] = {"length_scale", "noise_scale", "noise_w", "speaker", "sentence_silence"};

// Takes a null pointer so that the result of find() can be passed straight in; absent, not a
// number and out of double's range all come back as nullopt.
std::optional<double> finite_number(const Value* value) {
    if (value == nullptr || !value->is_number()) return std::nullopt;
    const std::string& text = value->number_text();
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

// The pointer leads into the object and lives no longer than it does. A value of another type
// reads as absent, so callers move on to their fallback instead of reporting an error.
const std::string* text_member(const Value& object, std::string_view key) {
    const Value* value = object.find(key);
    return value != nullptr && value->is_string() ? &value->as_string() : nullptr;
}

// A variable set to an empty text still counts as set. The value is copied because a later change
// to the environment may invalidate getenv's pointer.
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// Links are not followed, so a link counts as present even when its target is gone. A status that
// cannot be read counts as absent, without an exception.
bool exists_at(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::expected<std::vector<Pronunciation>, std::string> read_pronunciation_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::unexpected("could not read " + path.string() + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::unexpected("could not read " + path.string() + ": read error");
    auto document = qo::json::parse_json(text.str());
    if (!document) return std::unexpected(path.string() + ": " + document.error().text());
    return parse_pronunciations(*document);
}

// Absent keys leave the defaults of the settings untouched. "pad" is judged before "loudness", so
// its error wins when both are bad.
std::expected<void, std::string> read_numbers(const Value& object, NarrationSettings& settings) {
    if (const Value* pad = object.find("pad")) {
        const auto seconds = finite_number(pad);
        // Both ends are allowed: 0 and 5 pass, 5.1 and -0.1 fail.
        if (!seconds || *seconds < 0 || *seconds > 5) return std::unexpected(std::string("\"pad\" is 0 to 5 seconds"));
        settings.pad_seconds = static_cast<float>(*seconds);
    }
    if (const Value* loudness = object.find("loudness")) {
        // Both null and false switch loudness off. A value of true goes to the branch below, is no
        // number, and is refused.
        if (loudness->is_null() || (loudness->is_bool() && !loudness->as_bool())) {
            settings.loudness_on = false;
        } else {
            const auto lufs = finite_number(loudness);
            if (!lufs || *lufs < -40 || *lufs > -5)
                return std::unexpected(std::string("\"loudness\" is -40 to -5 LUFS, or false"));
            settings.loudness_on = true;
            settings.loudness_target = static_cast<float>(*lufs);
        }
    }
    return {};
}

std::expected<void, std::string> read_pronunciation_keys(const Value& object, const std::filesystem::path& base,
                                                         NarrationSettings& settings) {
    // "pronunciations" names a file and wins over the inline "pronunciation"; the two are never
    // merged. If the first is not text it is passed over and the inline list is tried.
    std::expected<std::vector<Pronunciation>, std::string> list;
    if (const std::string* file = text_member(object, "pronunciations")) {
        list = read_pronunciation_file(resolve_path(base, *file));
    } else if (const Value* inline_list = object.find("pronunciation")) {
        list = parse_pronunciations(*inline_list);
    } else {
        return {};
    }
    if (!list) return std::unexpected(list.error());
    settings.pronunciations = std::move(*list);
    return {};
}

// The Piper program and voice: the first problem found, or the command.
void piper_command(const Value& object, const std::filesystem::path& base, NarrationSettings& settings) {
    // The object's key comes first, then the environment, then a bare "piper". Only the object's
    // path is resolved against the base folder.
    std::optional<std::string> program;
    if (const std::string* piper = text_member(object, "piper")) {
        program = resolve_path(base, *piper).string();
    } else {
        program = environment("QORVEL_PIPER");
    }
    std::optional<std::string> voice;
    if (const std::string* named = text_member(object, "voice")) {
        voice = resolve_path(base, *named).string();
    } else {
        voice = environment("QORVEL_PIPER_VOICE");
    }
    if (program) {
        if (!exists_at(*program)) {
            settings.unavailable = "the Piper program " + *program + " is not there";
            return;
        }
    } else {
        // No path was named, so the only way to know is to try running it. Only a failed run
        // counts as missing; the exit status of "--help" is not looked at.
        const auto probe =
            run_child({"piper", "--help"}, "", {ChildStream::discard, ChildStream::discard, ChildStream::discard});
        if (!probe) {
            settings.unavailable =
                "no text-to-speech program was found (\"piper\" in the script's narration, QORVEL_PIPER, or piper on "
                "the PATH)";
            return;
        }
        // The bare name is kept, so later runs search the PATH just as the probe did.
        program = "piper";
    }
    // Reached only once a program is settled, so when both are missing the message is about the
    // program.
    if (!voice) {
        settings.unavailable = "no voice is given (\"voice\" in the script's narration, or QORVEL_PIPER_VOICE)";
        return;
    }
    if (!exists_at(*voice)) {
        settings.unavailable = "the voice " + *voice + " is not there";
        return;
    }
    // The "{wav}" placeholder stays in the stored command and is filled in for each clip by the
    // synthesis. The cache key thus depends on the command's settings and not on where the file is
    // written.
    std::vector<std::string> command{*program, "--model", *voice, "--output_file", "{wav}", "--quiet"};
    for (const char* option : kPiperOptions) {
        // An option that is absent or not a finite number is left out silently, and the program's
        // own default applies.
        if (const auto number = finite_number(object.find(option))) {
            command.push_back(std::string("--") + option);
            // The number is written afresh, so 1 and 1.0 both give "1" and share a cache key.
            command.push_back(plain_decimal(*number));
        }
    }
    // Set only after every check has passed: each early return above leaves the command unset and
    // "unavailable" filled, and make_speech_clip relies on that.
    settings.command = std::move(command);
    const std::string* voice_name = text_member(object, "voice_name");
    settings.voice_name = voice_name ? *voice_name : voice_name_from_file(*voice);
}

}  // namespace

std::string plain_decimal(double value) {
    // Room for any finite double in fixed form: the largest has 309 digits, and the smallest need
    // some 325 places after the point.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed);
    if (error != std::errc()) return "0";
    return std::string(buffer.data(), end);
}

std::filesystem::path resolve_path(const std::filesystem::path& base, const std::string& path) {
    const std::filesystem::path given(path);
    if (given.is_absolute()) return given;
    // The result is only joined: it is neither normalised nor checked for existence.
    return base / given;
}

std::expected<std::vector<Pronunciation>, std::string> parse_pronunciations(const Value& value) {
    std::vector<Pronunciation> list;
    if (value.is_object()) {
        for (const auto& member : value.as_object()) {
            // Keys starting with an underscore are notes. They are skipped before the type test,
            // so their value may be anything.
            if (!member.key.empty() && member.key.front() == '_') continue;
            if (!member.value.is_string())
                return std::unexpected("\"" + member.key + "\": the spoken form is text");
            list.push_back({member.key, member.value.as_string()});
        }
    } else if (value.is_array()) {
        for (const Value& entry : value.as_array()) {
            // The size is tested before the elements are indexed, so a short entry gives the error
            // below.
            const bool pair = entry.is_array() && entry.as_array().size() == 2 && entry.as_array()[0].is_string() &&
                              entry.as_array()[1].is_string();
            if (!pair) return std::unexpected(std::string("each entry is [\"written\", \"spoken\"]"));
            list.push_back({entry.as_array()[0].as_string(), entry.as_array()[1].as_string()});
        }
    } else {
        return std::unexpected(std::string("a pronunciation list is an object {\"written\": \"spoken\"}"));
    }
    // An empty written form would match at every position in apply_pronunciations without moving
    // past a character, and its loop would not end.
    std::erase_if(list, [](const Pronunciation& p) { return p.written.empty(); });
    // apply_pronunciations takes the first entry that fits, so longer forms must come first: with
    // "mV" ahead of "mV/s", the text "mV/s" would match only "mV". The sort is stable, so of two
    // entries with the same written form the one listed first wins.
    std::stable_sort(list.begin(), list.end(), [](const Pronunciation& a, const Pronunciation& b) {
        const std::size_t la = qo::utf8::length(a.written), lb = qo::utf8::length(b.written);
        if (la != lb) return la > lb;
        return a.written < b.written;
    });
    return list;
}

std::string voice_name_from_file(const std::filesystem::path& voice) {
    const std::filesystem::path file = voice.filename();
    std::string name = file.string();
    if (name.empty() || name == "." || name == "..") return name == ".." ? name : std::string();
    const std::size_t dot = name.rfind('.');
    // Cuts the last extension, but not at a leading dot. The loop that follows drops any ".onnx"
    // still left: "amy.onnx.json" becomes "amy.onnx" and then "amy".
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    while (name.size() >= 5 && name.ends_with(".onnx")) name.resize(name.size() - 5);
    return name;
}

void default_speech_cache(NarrationSettings& settings, const std::filesystem::path& out) {
    // Call this after parse_narration, so that a folder from the script or the environment is
    // kept. Without it, speech_cache_folder falls back to the temporary folder.
    if (!settings.cache_dir) settings.cache_dir = out / "tts-cache";
}

std::expected<NarrationSettings, std::string> parse_narration(const std::optional<Value>& narration,
                                                              const std::filesystem::path& base) {
    // An absent narration is fine, but one that is present as a JSON null is an error.
    if (narration && !narration->is_object())
        return std::unexpected(
            std::string("\"narration\" is an object: {\"piper\": ..., \"voice\": ..., \"pronunciations\": ...}"));
    const Value object = narration ? *narration : Value::object();
    NarrationSettings settings;
    if (auto numbers = read_numbers(object, settings); !numbers) return std::unexpected(numbers.error());
    if (auto read = read_pronunciation_keys(object, base, settings); !read) return std::unexpected(read.error());
    // The script's folder wins over the environment's; with neither, cache_dir stays unset for
    // default_speech_cache to fill.
    if (const std::string* cache = text_member(object, "cache")) {
        settings.cache_dir = resolve_path(base, *cache);
    } else if (auto from_environment = environment("QORVEL_TTS_CACHE")) {
        settings.cache_dir = std::filesystem::path(*from_environment);
    }
    // A list here replaces Piper altogether, and "piper", "voice" and the options are then not
    // read. A "command" of another type is ignored and Piper is used.
    if (const Value* command = object.find("command"); command && command->is_array()) {
        std::vector<std::string> parts;
        for (const Value& part : command->as_array())
            if (part.is_string()) parts.push_back(part.as_string());
        // Elements that are not text were dropped above, so a list holding only numbers ends here
        // like an empty one.
        if (parts.empty())
            return std::unexpected(
                std::string("\"command\" is a list: the program and its arguments, with {wav} for the file"));
        const std::string* voice_name = text_member(object, "voice_name");
        // Read before the move below, which empties parts.
        settings.voice_name = voice_name ? *voice_name : parts.front();
        settings.command = std::move(parts);
        return settings;
    }
    // This returns no error: a problem is left in settings.unavailable, and the settings still
    // count as read.
    piper_command(object, base, settings);
    return settings;
}

}  // namespace qorvel
