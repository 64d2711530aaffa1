// The properties every input keeps through the automation readers, shared by
// the libFuzzer harness (automation_fuzz.cpp) and the tests that replay its
// corpus. The first byte picks the reader: an action's text form, a JSON
// step, a script file, or a control stream (split into lines at every
// position the byte after it names, each line read as the runner reads it).
// Whatever reads gives actions whose canonical text reads back to the same
// canonical text (a text-form action, a caption and a plain title card to the
// very same action); whatever is refused says why in UTF-8; a control stream
// splits into the same lines however its bytes arrive, each UTF-8 without a
// line feed and at most 1 MiB.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/action.h"
#include "automation/action_json.h"
#include "automation/action_reader.h"
#include "automation/control_input.h"
#include "automation/control_line_step.h"
#include "automation/script_reader.h"
#include "qo/json/json_reader.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel::automation_fuzz {

enum class Reader { Text, Json, Script, Control };

inline std::optional<std::string> check_refusal(const std::string& message) {
    if (message.empty()) return "a refusal without a message";
    if (!qo::utf8::valid(message)) return "a refusal that is not UTF-8";
    return std::nullopt;
}

// A caption, and a title card whose texts are trimmed, hold no "|" and mark
// the chapter the text form marks, read back from their canonical text as
// the very same action, quotes in the texts included.
inline bool reads_back_whole(const Action& action) {
    if (std::holds_alternative<CaptionAction>(action)) return true;
    const auto* title = std::get_if<TitleAction>(&action);
    if (!title || title->title.empty() || title->narrate || title->chapter != title->title) return false;
    for (const std::string* text : {&title->title, &title->subtitle})
        if (text->find('|') != std::string::npos || qo::unicode::trim_white_space(*text) != *text) return false;
    return true;
}

// The canonical text of an action reads back, to a text that is the same.
inline std::optional<std::string> check_canonical(const Action& action) {
    const std::string text = action_text(action);
    if (!qo::utf8::valid(text)) return "a canonical text that is not UTF-8: " + text;
    const auto again = parse_action_text(text);
    if (!again) return "a canonical text that does not read back: " + text + " (" + again.error() + ")";
    if (action_text(*again) != text) return "a canonical text that reads back to another: " + text;
    if (!reads_back_whole(action)) return std::nullopt;
    if (*again != action) return "a caption or title that reads back to another: " + text;
    return std::nullopt;
}

inline std::optional<std::string> check_steps(const std::vector<Step>& steps) {
    for (const Step& step : steps)
        if (auto failure = check_canonical(step.action)) return failure;
    return std::nullopt;
}

inline std::optional<std::string> check_text(std::string_view text) {
    const auto action = parse_action_text(text);
    if (!action) return check_refusal(action.error());
    if (auto failure = check_canonical(*action)) return failure;
    const auto again = parse_action_text(action_text(*action));
    if (!again || *again != *action) return "an action whose canonical text reads to another action: " + action_text(*action);
    return std::nullopt;
}

inline std::optional<std::string> check_json(std::string_view text) {
    const auto json = qo::json::parse_json(text);
    if (!json) return std::nullopt;
    const auto step = parse_action_json(*json);
    if (!step) return check_refusal(step.error());
    return check_canonical(step->action);
}

inline std::optional<std::string> check_script(std::string_view text) {
    const auto script = parse_script(text);
    if (!script) return check_refusal(script.error());
    return check_steps(script->steps);
}

inline std::vector<ControlLine> control_lines(std::string_view stream, std::size_t chunk) {
    std::vector<ControlLine> lines;
    ControlLineSplitter splitter;
    const auto emit = [&](ControlLine line) { lines.push_back(std::move(line)); };
    for (std::size_t at = 0; at < stream.size(); at += chunk) splitter.feed(stream.substr(at, chunk), emit);
    if (auto last = splitter.finish()) lines.push_back(std::move(*last));
    return lines;
}

inline std::optional<std::string> check_control(std::string_view stream, std::size_t chunk) {
    const std::vector<ControlLine> whole = control_lines(stream, std::max<std::size_t>(stream.size(), 1));
    if (control_lines(stream, chunk) != whole) return "control lines that depend on how the bytes arrive";
    const auto feeds = static_cast<std::size_t>(std::count(stream.begin(), stream.end(), '\n'));
    if (whole.size() != feeds && whole.size() != feeds + 1) return "not one control line per line feed";
    for (const ControlLine& line : whole) {
        if (line.text.find('\n') != std::string::npos) return "a control line with a line feed";
        if (!qo::utf8::valid(line.text)) return "a control line that is not UTF-8";
        if (line.too_long) continue;
        const auto step = read_control_line(line.text);
        if (!step) {
            if (auto failure = check_refusal(step.error())) return failure;
        } else if (*step) {
            if (auto failure = check_canonical((*step)->action)) return failure;
        }
    }
    return std::nullopt;
}

inline std::optional<std::string> check_input(std::string_view data) {
    if (data.size() < 2) return std::nullopt;
    const auto reader = static_cast<Reader>(static_cast<unsigned char>(data[0]) % 4);
    const std::size_t chunk = 1 + static_cast<unsigned char>(data[1]) % 64;
    const std::string_view rest = data.substr(2);
    switch (reader) {
        case Reader::Text: return check_text(rest);
        case Reader::Json: return check_json(rest);
        case Reader::Script: return check_script(rest);
        case Reader::Control: return check_control(rest, chunk);
    }
    return std::nullopt;
}

}  // namespace qorvel::automation_fuzz
