// One narration text to speech: pronunciations, cache, the speech program
// and its WAV.
#include "narrate/speech_clip.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "narrate/speech_wav.h"
#include "platform/child_process.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel {

namespace {

// Decides where a word ends, so it covers letters and numbers of all scripts, not just ASCII.
bool letter_or_digit(char32_t c) { return qo::unicode::is_alphabetic(c) || qo::unicode::is_number_category(c); }
// Narrower than letter_or_digit on purpose of the number rule: only 0 to 9 let a written form
// begin directly behind them.
bool ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Pairs each character with its place in the bytes, since matching compares bytes while the word
// rules look at whole characters.
struct Character {
    std::size_t at;  // byte offset
    char32_t c;
};

std::vector<Character> characters(std::string_view text) {
    std::vector<Character> out;
    for (std::size_t i = 0; i < text.size();) {
        // Saved first because decode moves i on to the next character.
        const std::size_t at = i;
        out.push_back({at, qo::utf8::decode(text, i)});
    }
    return out;
}

std::string replace_placeholder(std::string argument, const std::string& path) {
    // The search resumes behind the inserted path, so a path that itself contains "{wav}" is not
    // expanded again and the loop ends.
    for (std::size_t at = argument.find("{wav}"); at != std::string::npos; at = argument.find("{wav}", at + path.size()))
        argument.replace(at, 5, path);
    return argument;
}

// Runs the command with the text on its input; the WAV lands at `part`.
std::expected<void, std::string> synthesise(const std::vector<std::string>& command, std::string_view text,
                                            const std::filesystem::path& part, const std::filesystem::path& wav) {
    std::vector<std::string> argv;
    for (const std::string& element : command) argv.push_back(replace_placeholder(element, part.string()));
    // The input is piped to pass the text and the error stream to quote its last line on failure;
    // the program's normal output is dropped.
    auto started = ChildProcess::start(argv, {ChildStream::pipe, ChildStream::discard, ChildStream::pipe});
    if (!started)
        return std::unexpected("could not start the text-to-speech program " + command.front() + ": " + started.error());
    std::string input(text);
    // The line feed goes to the program only; the cache key was made from the text without it.
    input += '\n';
    // The child is drained and waited for whatever happens to the writing.
    auto finished = finish_child(*started, input);
    if (!finished) return std::unexpected("text-to-speech: " + finished.error());
    // Tested before the exit status, so a program that ends cleanly without taking the text still
    // counts as failed.
    if (finished->input_error)
        return std::unexpected("the text-to-speech program did not take the text: " + *finished->input_error);
    std::error_code error;
    // A clean exit is not enough: a program that wrote no file falls through to the failure
    // message.
    if (exited_cleanly(finished->status) && std::filesystem::exists(part, error)) {
        // The final name appears only now, with the program finished. make_speech_clip takes any
        // file of that name as a usable clip, so writing to it directly could leave a half-written
        // one in the cache.
        std::filesystem::rename(part, wav, error);
        if (error) return std::unexpected("could not keep " + wav.string() + ": " + error.message());
        return {};
    }
    return std::unexpected("the text-to-speech program failed (" + exit_status_text(finished->status) +
                           "): " + last_line(qo::utf8::lossy(finished->error)));
}

std::expected<SpeechClip, std::string> read_clip(const std::filesystem::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    if (!in) return std::unexpected("could not read " + wav.string() + ": " + std::strerror(errno));
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::unexpected("could not read " + wav.string() + ": read error");
    auto parsed = parse_speech_wav(bytes);
    if (!parsed) return std::unexpected(wav.string() + ": " + parsed.error());
    // Mixed first, because trimming counts one sample per moment of time at the given rate.
    return SpeechClip{trim_silence(mix_to_mono(*parsed), parsed->rate), parsed->rate};
}

}  // namespace

std::string apply_pronunciations(const std::vector<Pronunciation>& pronunciations, std::string_view text) {
    if (pronunciations.empty()) return std::string(text);
    const std::vector<Character> chars = characters(text);
    std::string out;
    std::size_t i = 0;
    while (i < chars.size()) {
        const bool after_digit = i > 0 && ascii_digit(chars[i - 1].c);
        // A match may begin at the start of the text, after a character that is no letter or
        // digit, or where a number gives way to something else. In "5mV" it may begin at "m" but
        // not at "V"; in "55" not at the second 5.
        const bool may_begin = i == 0 || !letter_or_digit(chars[i - 1].c) || (after_digit && !ascii_digit(chars[i].c));
        const Pronunciation* match = nullptr;
        std::size_t end = 0;
        if (may_begin) {
            // The first fit wins, which relies on parse_pronunciations having put longer forms
            // first and removed empty ones.
            for (const Pronunciation& entry : pronunciations) {
                if (text.substr(chars[i].at).starts_with(entry.written)) {
                    const std::size_t stop = chars[i].at + entry.written.size();
                    std::size_t j = stop;
                    // The form must end where a word ends: "mV" does not match in "mVx", and the
                    // next entry is tried. decode moves only j, so stop still marks the end of the
                    // match.
                    if (stop < text.size() && letter_or_digit(qo::utf8::decode(text, j))) continue;
                    match = &entry;
                    end = stop;
                    break;
                }
            }
        }
        if (match == nullptr) {
            // The original bytes are copied up to the next character's offset rather than encoded
            // again, so unmatched text comes out unchanged.
            const std::size_t next = i + 1 < chars.size() ? chars[i + 1].at : text.size();
            out.append(text.substr(chars[i].at, next - chars[i].at));
            ++i;
            continue;
        }
        // Separates the number from the spoken word: "5mV" becomes "5 millivolts", not
        // "5millivolts".
        if (after_digit) out += ' ';
        // Written straight to the output, so a spoken form is never itself searched for written
        // forms.
        out += match->spoken;
        while (i < chars.size() && chars[i].at < end) ++i;
    }
    return out;
}

std::filesystem::path speech_cache_folder(const NarrationSettings& settings) {
    if (settings.cache_dir) return *settings.cache_dir;
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) temporary = "/tmp";
    return temporary / "qorvel-tts-cache";
}

std::expected<SpeechClip, std::string> make_speech_clip(const NarrationSettings& settings, std::string_view text) {
    if (!settings.command || settings.command->empty()) return std::unexpected(silence_reason(settings));
    const std::string speech = apply_pronunciations(settings.pronunciations, text);
    // Made from the text after replacement, so a changed pronunciation gives a new key only for
    // the texts it alters.
    const std::string key = speech_cache_key(*settings.command, speech);
    const std::filesystem::path folder = speech_cache_folder(settings);
    std::error_code error;
    // A folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) return std::unexpected("could not make " + folder.string() + ": " + error.message());
    const std::filesystem::path wav = folder / (key + ".wav");
    // A file already there skips the program. Links are not followed, so a link with a missing
    // target counts as present and fails when it is read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(wav, error))) {
        // The part file shares the clip's folder, which keeps the rename within one directory.
        if (auto made = synthesise(*settings.command, speech, folder / (key + ".part.wav"), wav); !made)
            return std::unexpected(made.error());
    }
    // New and cached clips take the same path, so both are parsed, mixed and trimmed alike.
    return read_clip(wav);
}

std::string silence_reason(const NarrationSettings& settings) {
    return settings.unavailable.value_or("no text-to-speech program");
}

std::string silent_narration_note(const NarrationSettings& settings) {
    return silence_reason(settings) +
           ": the video stays silent here; the text goes into the subtitles and the narration script";
}

std::string silent_narration_warning(const NarrationSettings& settings) {
    return "narration: " + silence_reason(settings) +
           "; the video is made silent, with subtitles and a narration script";
}

}  // namespace qorvel
