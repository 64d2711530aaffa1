// `qo solve`: one JSON request per input line, one JSON reply per line out.
#include "solve_command.h"

#include <string>
#include <string_view>

#include "qo/core/solve.h"
#include "qo/core/solve_result_json.h"
#include "line_reader.h"
#include "solve_request.h"

namespace qo::tools {

namespace {

bool is_blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

SolveResult not_a_request(std::string_view reason) {
    return result_with_outcome(Outcome::UnrecognizedFormat, "not a JSON request: " + std::string(reason));
}

SolveResult reply_to(const Pack& pack, std::string_view line) {
    auto request = read_solve_request(line);
    if (!request) return not_a_request(request.error());
    std::optional<std::string_view> target;
    if (request->target) target = *request->target;
    return solve(pack, request->key, request->inputs, target);
}

}  // namespace

void run_solve(const Pack& pack, std::istream& in, std::ostream& out) {
    std::string line;
    // A line past the bound is refused at once, before the rest of it is
    // skipped: a stream without line breaks gets its answer early.
    const auto refuse_long_line = [&out] {
        out << solve_result_json(not_a_request("the line is longer than " + std::to_string(max_line_bytes) + " bytes"))
            << '\n' << std::flush;
    };
    for (;;) {
        const LineRead read = read_line(in, line, max_line_bytes, refuse_long_line);
        if (read == LineRead::End) return;
        if (read == LineRead::TooLong) continue;
        if (is_blank(line)) continue;
        out << solve_result_json(reply_to(pack, line)) << '\n';
        // A caller that waits for this reply before it writes the next
        // request gets it now; a stream of requests is written in blocks.
        if (in.rdbuf()->in_avail() <= 0) out << std::flush;
    }
}

}  // namespace qo::tools
