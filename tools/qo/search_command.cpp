// `qo search`: one search text per input line, one JSON line of ranked hits
// out.
#include "search_command.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>

#include "qo/ask/capability_search.h"
#include "line_reader.h"
#include "pack_source.h"

namespace qo::tools {

namespace {

// The search reads only the first 200 characters of a query, so a longer
// line is answered from its first bytes.
constexpr std::size_t max_query_line_bytes = std::size_t{64} << 10;
constexpr std::size_t default_limit = 60;
constexpr std::size_t max_limit = 100000;

constexpr std::string_view search_usage = "usage: qo search [--pack FILE] [--limit N]\n";

struct SearchOptions {
    std::optional<std::string> pack_path;
    std::size_t limit = default_limit;
};

std::optional<std::size_t> read_limit(std::string_view text) {
    std::size_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > max_limit) return std::nullopt;
    return value;
}

void answer_lines(const Pack& pack, std::size_t limit, std::istream& in, std::ostream& out) {
    std::string line;
    while (read_line(in, line, max_query_line_bytes) != LineRead::End) {
        if (line.ends_with('\r')) line.pop_back();
        out << rank_capabilities(pack, line, limit) << '\n';
        // A caller that types one query and waits gets its answer now.
        if (in.rdbuf()->in_avail() <= 0) out << std::flush;
    }
}

}  // namespace

int search_command(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
    SearchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool has_value = i + 1 < args.size();
        if (args[i] == "--pack" && has_value) {
            options.pack_path = std::string(args[++i]);
        } else if (args[i] == "--limit" && has_value) {
            const auto limit = read_limit(args[++i]);
            if (!limit) {
                err << "qo: --limit takes a whole number from 0 to " << max_limit << "\n" << search_usage;
                return 2;
            }
            options.limit = *limit;
        } else {
            err << "qo: search does not understand '" << args[i] << "'\n" << search_usage;
            return 2;
        }
    }
    return with_pack(options.pack_path, err, [&](const Pack& pack) { answer_lines(pack, options.limit, in, out); });
}

}  // namespace qo::tools
