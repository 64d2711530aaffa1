#include "startup/run_plan.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "startup/launch_scripts.h"
#include "startup/option_readers.h"
#include "startup/usage_text.h"
#include "text/utf8.h"

namespace qorvel {

namespace {

// The script file whole, or the system's reason it cannot be read.
std::variant<std::string, StopWithError> read_script_file(const std::string& path) {
    const auto failure = [&](std::string reason) {
        return StopWithError{"could not read the script " + path + ": " + reason + "\n", 2};
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure(std::strerror(errno));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return failure("read error");
    if (!qo::utf8::valid(text)) return failure("stream did not contain valid UTF-8");
    return text;
}

}  // namespace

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
    if (auto file = value_after(arguments, "--record")) record = record_settings_from_args(arguments, *file);

    OpenWindow window;
    window.attach_console = script_file || control || screenshot || sentence;
    LaunchOptions& options = window.options;
    const std::string out = value_after(arguments, "--out").value_or(default_out());

    if (script_file) {
        auto text = read_script_file(*script_file);
        if (auto* stop = std::get_if<StopWithError>(&text)) return *stop;
        return RunScriptFile{*script_file, std::get<std::string>(std::move(text))};
    } else if (control) {
        options.mode = ControlMode{out};
    } else if (sentence) {
        options.mode = ScriptedMode{sentence_script(*sentence, plan_only, screenshot, record), out};
    } else if (screenshot) {
        options.mode = screenshot_script(*screenshot);
    } else {
        options.mode = InteractiveMode{};
    }

    if (auto text = value_after(arguments, "--size")) options.size = parse_size_option(*text);
    options.theme = value_after(arguments, "--theme");
    if (auto text = value_after(arguments, "--scale")) options.scale = scale_in_range(parse_scale_option(*text));
    options.renderer = value_after(arguments, "--renderer");
    options.open = value_after(arguments, "--open");
    options.ask = value_after(arguments, "--ask");
    if (auto text = value_after(arguments, "--enlarge")) options.enlarge = parse_enlarge_option(*text);
    return window;
}

}  // namespace qorvel
