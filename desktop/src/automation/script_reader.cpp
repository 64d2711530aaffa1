// The script file reader: settings in their fixed order, then the steps.
#include "automation/script_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "automation/action_args.h"
#include "automation/action_json.h"
#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"
#include "startup/option_readers.h"

namespace qorvel {

namespace {

using qo::json::Value;
using Failure = std::unexpected<std::string>;

// Reads a script's JSON text into a Script. parse_script accepts a bare list of steps or an
// object, whose settings go through read_settings, with read_record and read_scale for the larger
// ones, before its steps are read. The first failure ends the reading and its message is passed up
// unchanged, or with the step's number in front.
Failure fail(std::string message) { return std::unexpected(std::move(message)); }

std::expected<RecordSettings, std::string> read_record(const Value& value) {
    RecordSettings settings;
    // The short form names just the file; the other settings keep their defaults.
    if (value.is_string()) {
        settings.file = value.as_string();
        return settings;
    }
    if (!value.is_object()) return fail("\"record\" is a file name or {\"file\": ..., \"fps\": ...}");
    if (const Value* fps = value.find("fps")) {
        // parse_fps reads text, so the value is written back as JSON first. A rate it refuses
        // fails the script, whereas a hold, pointer, frames or file of the wrong type is passed
        // over.
        const auto read = parse_fps(qo::json::to_text(*fps));
        if (!read) return fail(read.error());
        settings.fps = *read;
    }
    if (const Value* hold = value.find("hold"); hold && hold->is_number()) {
        const double seconds = read_float64(hold->number_text()).value_or(1.2);
        // NaN is tested first because clamp would let it through. A hold of 900 becomes 600 and -3
        // becomes 0.
        settings.hold = static_cast<float>(std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, 600.0));
    }
    if (const Value* pointer = value.find("pointer"); pointer && pointer->is_bool()) settings.pointer = pointer->as_bool();
    if (const Value* frames = value.find("frames"); frames && frames->is_bool()) settings.frames = frames->as_bool();
    if (const Value* file = value.find("file"); file && file->is_string()) settings.file = file->as_string();
    return settings;
}

std::expected<float, std::string> read_scale(const Value& value) {
    const auto fault = [] {
        return fail("\"scale\" is a number from 0.5 to 4 (1.5 draws the interface half as large again)");
    };
    if (!value.is_number()) return fault();
    const auto scale = read_float64(value.number_text());
    // The finite test is needed for NaN, which passes both range comparisons. The bounds 0.5 and 4
    // themselves are accepted.
    if (!scale || !std::isfinite(*scale) || *scale < 0.5 || *scale > 4) return fault();
    return static_cast<float>(*scale);
}

// The settings of the object form, in the order they are read.
std::expected<void, std::string> read_settings(const Value& root, Script& script) {
    // A size that is not a string is ignored, as are such a theme and renderer; a string that
    // parse_size refuses is an error. With several bad settings, the order here decides which one
    // is reported.
    if (const Value* size = root.find("size"); size && size->is_string()) {
        const auto read = parse_size(size->as_string());
        if (!read) return fail(read.error());
        script.size = *read;
    }
    if (const Value* theme = root.find("theme"); theme && theme->is_string()) {
        const auto read = parse_theme_choice(theme->as_string());
        if (!read) return fail(read.error());
        // The parsed choice serves only as a check; what is kept is the text in lower case.
        script.theme = ascii_lower(theme->as_string());
    }
    if (const Value* renderer = root.find("renderer"); renderer && renderer->is_string()) {
        script.renderer = renderer->as_string();
    }
    // Kept as raw JSON and not checked here, so a bad value does not fail at this point.
    if (const Value* narration = root.find("narration")) script.narration_json = *narration;
    if (const Value* record = root.find("record")) {
        auto read = read_record(*record);
        if (!read) return fail(read.error());
        script.record = std::move(*read);
    }
    if (const Value* scale = root.find("scale")) {
        const auto read = read_scale(*scale);
        if (!read) return fail(read.error());
        script.scale = *read;
    }
    return {};
}

// A string step starting with # after any blanks is a note to the script's reader, not an action.
bool is_comment(const Value& step) {
    return step.is_string() && skip_blanks(step.as_string()).starts_with('#');
}

}  // namespace

std::expected<Script, std::string> parse_script(std::string_view text) {
    const qo::json::JsonResult document = qo::json::parse_json(text);
    if (!document) return fail(fmt::format("the script is not valid JSON: {}", document.error().text()));
    Script script;
    // Points into document, which has to outlive the loop below. For a list it stays on the root;
    // for an object it moves to the steps value.
    const Value* steps = &*document;
    if (document->is_object()) {
        if (auto settings = read_settings(*document, script); !settings) return fail(settings.error());
        steps = document->find("steps");
        if (!steps || !steps->is_array()) return fail("the script has no \"steps\" list");
    } else if (!document->is_array()) {
        return fail("a script is a list of actions or an object with \"steps\"");
    }
    std::size_t position = 0;
    for (const Value& element : steps->as_array()) {
        // Counted before comments are skipped, so the number in an error is the place in the list:
        // a bad step after one comment is step 2.
        ++position;
        if (is_comment(element)) continue;
        auto step = parse_action_json(element);
        if (!step) return fail(fmt::format("step {}: {}", position, step.error()));
        script.steps.push_back(std::move(*step));
    }
    return script;
}

}  // namespace qorvel
