// `qo ask`: one question per input line, one AskResult JSON line out.
#include "ask_command.h"

#include <cstddef>
#include <optional>
#include <string>

#include "qo/ask/question_reader.h"
#include "qo/json/json_writer.h"
#include "line_reader.h"
#include "pack_source.h"

namespace qo::tools {

namespace {

// A question is refused past 2000 characters, so a line longer than this
// is answered from its first bytes, which already exceed that limit.
constexpr std::size_t max_question_line_bytes = std::size_t{64} << 10;

constexpr std::string_view ask_usage = "usage: qo ask [--pack FILE]\n";

void answer_lines(const Pack& pack, std::istream& in, std::ostream& out) {
    std::string line;
    while (read_line(in, line, max_question_line_bytes) != LineRead::End) {
        if (line.ends_with('\r')) line.pop_back();
        out << json::to_text(ask(pack, line)) << '\n';
        if (in.rdbuf()->in_avail() <= 0) out << std::flush;
    }
}

}  // namespace

int ask_command(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
    std::optional<std::string> pack_path;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pack" && i + 1 < args.size()) {
            pack_path = std::string(args[++i]);
        } else {
            err << "qo: ask does not understand '" << args[i] << "'\n" << ask_usage;
            return 2;
        }
    }
    return with_pack(pack_path, err, [&](const Pack& pack) { answer_lines(pack, in, out); });
}

}  // namespace qo::tools
