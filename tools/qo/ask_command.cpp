// `qo ask`: one question per input line, one AskResult JSON line out.
#include "ask_command.h"

#include <cstddef>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "ask/question_reader.h"
#include "json/json_writer.h"
#include "lib/pack_registration.h"
#include "line_reader.h"
#include "pack/pack_loader.h"

namespace qo::tools {

namespace {

// A question is refused past 2000 characters, so a line longer than this
// is answered from its first bytes, which already exceed that limit.
constexpr std::size_t max_question_line_bytes = std::size_t{64} << 10;

constexpr std::string_view ask_usage = "usage: qo ask [--pack FILE]\n";

std::optional<std::string> read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return std::move(text).str();
}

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
    if (!pack_path) {
        try {
            answer_lines(orvane::pack(), in, out);
        } catch (const orvane::BundledDataError& e) {
            err << "qo: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    const std::optional<std::string> text = read_file(*pack_path);
    if (!text) {
        err << "qo: cannot read " << *pack_path << "\n";
        return 1;
    }
    const auto pack = load_pack(*text);
    if (!pack) {
        err << "qo: " << *pack_path << ": " << pack.error() << "\n";
        return 1;
    }
    answer_lines(*pack, in, out);
    return 0;
}

}  // namespace qo::tools
