// The properties every request line keeps through `qo figures` (the solve,
// then the figure entry with the solved inputs), shared by the libFuzzer
// harness (figures_fuzz.cpp) and the tests that replay its corpus: one reply
// line per request, a JSON array of figures, each with its slug, kind,
// title, svg and caption as strings, and every svg one line of well-formed
// XML, 520 wide, with finite coordinates.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "figures_command.h"
#include "orvane/lib/pack_registration.h"
#include "qo/json/json_reader.h"
#include "svg_check.h"

namespace qo::tools::figures_fuzz {

inline std::optional<std::string> check_figure(const json::Value& figure) {
    if (!figure.is_object()) return "a figure that is not an object";
    for (const char* key : {"slug", "kind", "title", "svg", "caption"}) {
        const json::Value* member = figure.find(key);
        if (!member || !member->is_string()) return std::string("a figure without a string \"") + key + "\"";
    }
    std::ostringstream faults;
    if (check::check_figure_markup(figure.find("slug")->as_string(), figure.find("svg")->as_string(), faults) > 0)
        return "a figure svg with faults: " + faults.str();
    return std::nullopt;
}

// The request is one line: line feeds in the input end it.
inline std::optional<std::string> check_input(std::string_view data) {
    const std::string line(data.substr(0, data.find('\n')));
    std::istringstream in(line + "\n");
    std::ostringstream out, err;
    if (!run_figures(orvane::pack(), in, out, err, std::nullopt)) return "the figure command failed: " + err.str();
    const std::string replies = out.str();
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
        if (!replies.empty()) return "a reply to a blank line";
        return std::nullopt;
    }
    if (replies.empty() || replies.back() != '\n' || replies.find('\n') != replies.size() - 1)
        return "not one reply line";
    const auto reply = json::parse_json(replies);
    if (!reply || !reply->is_array()) return "a reply that is not a JSON array";
    for (const json::Value& figure : reply->as_array())
        if (auto failure = check_figure(figure)) return failure;
    return std::nullopt;
}

}  // namespace qo::tools::figures_fuzz
