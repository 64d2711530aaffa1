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
    for (;;) {
        const LineRead read = read_line(in, line);
        if (read == LineRead::End) return;
        SolveResult reply;
        if (read == LineRead::TooLong) {
            reply = not_a_request("the line is longer than " + std::to_string(max_line_bytes) + " bytes");
        } else if (is_blank(line)) {
            continue;
        } else {
            reply = reply_to(pack, line);
        }
        out << solve_result_json(reply) << '\n';
        // A caller that waits for this reply before it writes the next
        // request gets it now; a stream of requests is written in blocks.
        if (in.rdbuf()->in_avail() <= 0) out << std::flush;
    }
}

}  // namespace qo::tools
