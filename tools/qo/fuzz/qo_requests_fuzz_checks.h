// The properties every input stream keeps through the `qo` request lines,
// shared by the libFuzzer harness (qo_requests_fuzz.cpp) and the tests that
// replay its corpus. The first byte picks the command (solve, search, ask),
// the rest is its standard input, answered by the built-in model: every
// reply is one line of valid JSON; solve and ask replies are objects with a
// known outcome, search replies arrays; search and ask answer every line,
// solve every line that is not blank.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ask_command.h"
#include "qo/core/outcome.h"
#include "qo/json/json_reader.h"
#include "orvane/lib/pack_registration.h"
#include "search_command.h"
#include "solve_command.h"

namespace qo::tools::requests_fuzz {

enum class Command { Solve, Search, Ask };

// The reply lines of one command over one input stream.
inline std::vector<std::string> run_command(Command command, std::string_view input) {
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> no_args;
    if (command == Command::Solve) run_solve(orvane::pack(), in, out);
    if (command == Command::Search) search_command(no_args, in, out, err);
    if (command == Command::Ask) ask_command(no_args, in, out, err);
    std::vector<std::string> lines;
    std::istringstream replies(out.str());
    for (std::string line; std::getline(replies, line);) lines.push_back(line);
    return lines;
}

// The input's lines as the commands count them: a last line without its
// line feed counts, an empty rest after the last line feed does not.
inline std::vector<std::string_view> input_lines(std::string_view input) {
    std::vector<std::string_view> lines;
    while (!input.empty()) {
        const size_t end = input.find('\n');
        lines.push_back(input.substr(0, end));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return lines;
}

inline bool blank(std::string_view line) {
    return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

inline std::optional<std::string> check_reply(Command command, const std::string& reply) {
    const auto value = json::parse_json(reply);
    if (!value) return "a reply that is not JSON: " + reply.substr(0, 200);
    if (command == Command::Search) {
        return value->is_array() ? std::nullopt : std::optional<std::string>("a search reply that is not an array");
    }
    if (!value->is_object()) return "a reply that is not an object";
    const json::Value* outcome = value->find("outcome");
    if (!outcome || !outcome->is_string() || !outcome_from_code(outcome->as_string()))
        return "a reply without a known outcome: " + reply.substr(0, 200);
    return std::nullopt;
}

inline std::optional<std::string> check_input(std::string_view data) {
    if (data.empty()) return std::nullopt;
    const auto command = static_cast<Command>(static_cast<unsigned char>(data[0]) % 3);
    const std::string_view input = data.substr(1);
    const std::vector<std::string> replies = run_command(command, input);
    const std::vector<std::string_view> lines = input_lines(input);
    size_t expected = lines.size();
    if (command == Command::Solve) {
        expected = 0;
        for (std::string_view line : lines) expected += !blank(line);
        if (replies.size() > lines.size() || replies.size() < expected) return "a solve reply count that does not fit the lines";
    } else if (replies.size() != expected) {
        return "not one reply per line";
    }
    for (const std::string& reply : replies)
        if (auto failure = check_reply(command, reply)) return failure;
    return std::nullopt;
}

}  // namespace qo::tools::requests_fuzz
