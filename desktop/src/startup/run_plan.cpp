// Deciding what one start of the program does from its arguments.
#include "startup/run_plan.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "automation/script_reader.h"
#include "narrate/narration_settings.h"
#include "startup/launch_scripts.h"
#include "startup/option_readers.h"
#include "startup/usage_text.h"
#include "qo/text/utf8.h"

namespace qorvel {

namespace {

// The script file whole (at most kScriptByteLimit bytes), or the system's
// reason it cannot be read. The bound keeps an endless file (/dev/zero, a
// huge log) from holding the start-up forever.
std::variant<std::string, StopWithError> read_script_file(const std::string& path) {
    // Each failure of the read ends the start with code 2 and a one-line message that names the
    // path.
    const auto failure = [&](std::string reason) {
        return StopWithError{"could not read the script " + path + ": " + reason + "\n", 2};
    };
    std::ifstream in(path, std::ios::binary);
    // errno is read straight after the failed open, before another library call can overwrite it.
    if (!in) return failure(std::strerror(errno));
    std::string text;
    std::array<char, 64 * 1024> chunk{};
    // The last read usually comes up short and ends the loop, yet its bytes still count, so
    // gcount() is appended before the stream is tested again. A 100,000-byte file gives 65,536
    // bytes, then 34,464. Testing the size after each chunk lets the text pass the limit by at
    // most one chunk.
    while (in) {
        in.read(chunk.data(), chunk.size());
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > kScriptByteLimit) return failure("the file is larger than 16 MiB");
    }
    // Reaching the end of the file sets the eof and fail bits but not the bad bit, so a normal
    // finish passes this test.
    if (in.bad()) return failure("read error");
    if (!qo::utf8::valid(text)) return failure("stream did not contain valid UTF-8");
    return text;
}

// The script run: the file read and checked, the command line's recording,
// size, scale, theme and renderer over the script's.
std::variant<ScriptedMode, StopWithError> scripted_launch(const std::string& path, Arguments arguments,
                                                         const std::string& out) {
    auto text = read_script_file(path);
    if (auto* stop = std::get_if<StopWithError>(&text)) return *stop;
    auto script = parse_script(std::get<std::string>(text));
    if (!script) return StopWithError{path + ": " + script.error() + "\n", 2};
    // The folder of the script goes along with the narration; for a bare name such as tour.json
    // that path is empty.
    auto narration = parse_narration(script->narration_json, std::filesystem::path(path).parent_path());
    if (!narration) return StopWithError{path + ": narration: " + narration.error() + "\n", 2};
    script->narration = std::move(*narration);
    // This has to follow the move above, which replaces the whole narration and would discard
    // anything set on it earlier.
    default_speech_cache(script->narration, out);
    // Without "--record" the script's own recording stays untouched. The last argument tells
    // whether "--fps" was given, because the settings hold 30 both when it is absent and when 30
    // was asked for.
    if (auto file = value_after(arguments, "--record")) {
        script->record = merged_record_settings(script->record, record_settings_from_args(arguments, *file),
                                                value_after(arguments, "--fps").has_value());
    }
    return ScriptedMode{std::move(*script), out, ScriptSource::file};
}

}  // namespace

// The first match wins, so "--selftest --version" prints the version. The options up to "--course"
// return before a script file is opened.
RunPlan plan_run(Arguments arguments) {
    if (has_flag(arguments, "--version") || has_flag(arguments, "-V")) return PrintText{version_line()};
    if (has_flag(arguments, "--help") || has_flag(arguments, "-h")) return PrintText{usage_text()};
    if (has_flag(arguments, "--selftest")) return RunSelfTest{};
    if (auto course = value_after(arguments, "--course")) {
        return RunCourse{*course, value_after(arguments, "--out").value_or(default_course_out()),
                         has_flag(arguments, "--headless"), collect_only_options(arguments)};
    }

    const auto script_file = value_after(arguments, "--script");
    const bool control = has_flag(arguments, "--control");
    const auto screenshot = value_after(arguments, "--screenshot");
    const auto sentence = value_after(arguments, "--do");
    const bool plan_only = has_flag(arguments, "--plan");
    std::optional<RecordSettings> record;
    // Of the modes below, the sentence alone takes this value; the script run reads "--record" for
    // itself, since it has to merge it with the script's settings.
    if (auto file = value_after(arguments, "--record")) record = record_settings_from_args(arguments, *file);

    OpenWindow window;
    LaunchOptions& options = window.options;
    const std::string out = value_after(arguments, "--out").value_or(default_out());

    // One mode is chosen, in this order: script, control, sentence, screenshot, interactive. With
    // both "--do" and "--screenshot", the picture becomes part of the sentence's script instead of
    // a mode of its own.
    if (script_file) {
        auto launch = scripted_launch(*script_file, arguments, out);
        if (auto* stop = std::get_if<StopWithError>(&launch)) return *stop;
        options.mode = std::get<ScriptedMode>(std::move(launch));
    } else if (control) {
        options.mode = ControlMode{out};
    } else if (sentence) {
        options.mode = ScriptedMode{sentence_script(*sentence, plan_only, screenshot, record), out,
                                    ScriptSource::sentence};
    } else if (screenshot) {
        options.mode = screenshot_script(*screenshot);
    } else {
        options.mode = InteractiveMode{};
    }

    if (auto text = value_after(arguments, "--size")) options.size = parse_size_option(*text);
    options.theme = value_after(arguments, "--theme");
    // A value outside the range ends up like an absent one: "--scale 5" reads as 5, then is
    // dropped for being above 4.0.
    if (auto text = value_after(arguments, "--scale")) options.scale = scale_in_range(parse_scale_option(*text));
    options.renderer = value_after(arguments, "--renderer");
    // Called once the command line's size, theme, scale and renderer are in place, so that these
    // can win over the script's. It applies to a sentence's script as well as to one from a file.
    if (const auto* scripted = std::get_if<ScriptedMode>(&options.mode)) apply_script_window(scripted->script, options);
    options.open = value_after(arguments, "--open");
    options.ask = value_after(arguments, "--ask");
    if (auto text = value_after(arguments, "--enlarge")) options.enlarge = parse_enlarge_option(*text);
    return window;
}

}  // namespace qorvel
