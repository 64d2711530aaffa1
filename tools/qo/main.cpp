// qo: the engine's command-line harness.
//
//   qo solve [--pack FILE [--fake-runner]]   JSON requests in, JSON replies out
//   qo figures [--pack FILE [--fake-runner]] [--svg-dir DIR]
//                                            the same requests in, figure replies out
//   qo ask [--pack FILE]                     questions in, AskResult JSON out
//   qo --help
//
// Without --pack the requests go to the built-in biology model and its
// procedure runner. Exit status: 0 when the input is read to its end, 1 when
// the pack cannot be loaded, 2 for a command line it does not understand.
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask_command.h"
#include "fake_runner.h"
#include "pack_source.h"
#include "figures_command.h"
#include "search_command.h"
#include "solve_command.h"

namespace {

// Picks the command from the first word and turns its outcome into the exit status. `ask` and
// `search` receive the remaining words and the standard streams and read their own options.
// `solve` and `figures` share the option loop in `main`, which fills a `SolveOptions`; the request
// then goes to the built-in model or to a pack file, and both routes meet in `answer_requests`.
// Replies go to standard output, error messages to standard error.
constexpr std::string_view usage_text =
    "usage: qo solve [--pack FILE [--fake-runner]]\n"
    "       qo figures [--pack FILE [--fake-runner]] [--svg-dir DIR]\n"
    "       qo search [--pack FILE] [--limit N]   (a search text per line in, ranked hits out)\n"
    "       qo ask [--pack FILE]   (a question per line in, its AskResult JSON out)\n"
    "       qo --help\n"
    "\n"
    "qo solve reads one JSON request per line on standard input,\n"
    "  {\"key\": \"...\", \"inputs\": {\"name\": value, ...}, \"target\": \"...\"},\n"
    "and writes one JSON reply per line on standard output: the solve result.\n"
    "\"inputs\" and \"target\" may be left out. A line that is not such a request\n"
    "gets a reply with the outcome UNRECOGNIZED_FORMAT; blank lines are skipped.\n"
    "\n"
    "qo figures reads the same request lines (with the optional members\n"
    "\"budget\", \"ms\" and \"clock\") and writes for each one line: the JSON\n"
    "array of the answer's figures, each {\"slug\", \"kind\", \"title\", \"svg\",\n"
    "\"caption\"}; \"[]\" when there are none. Each request is solved once and its\n"
    "figures drawn from that solve.\n"
    "\n"
    "Without --pack the built-in biology model answers, with its own\n"
    "procedure runner.\n"
    "\n"
    "options:\n"
    "  --pack FILE     the pack document to solve against instead\n"
    "  --fake-runner   a stand-in procedure runner, for testing without a model:\n"
    "                  every native capability whose primary output is \"total\"\n"
    "                  answers total = the sum of its number, integer, vector and\n"
    "                  matrix inputs; an input \"refuse\" makes it refuse, and an\n"
    "                  input \"residual\" is reported as the replay residual. Other\n"
    "                  native capabilities get no result. With --pack and\n"
    "                  without this option no runner is installed and native\n"
    "                  capabilities answer INTERNAL_ERROR.\n"
    "  --svg-dir DIR   (figures) also write each figure's SVG as DIR/<slug>.svg\n"
    "  --help          show this text\n";

// Filled by `main` alone. `pack_path` counts only when --pack was given, and `svg_dir` can be set
// only for `figures`.
struct SolveOptions {
    std::string pack_path;
    bool fake_runner = false;
    bool figures = false;
    std::optional<std::filesystem::path> svg_dir;
};

// Answers the requests on standard input with solve results or figures.
int answer_requests(const qo::Pack& pack, const SolveOptions& options) {
    if (!options.figures) {
        qo::tools::run_solve(pack, std::cin, std::cout);
        return 0;
    }
    // Status 1 therefore also covers a folder that could not be created, a thread that did not
    // start and an SVG that was not written.
    return qo::tools::run_figures(pack, std::cin, std::cout, std::cerr, options.svg_dir) ? 0 : 1;
}

// Prints to standard error, so that a caller reading replies from standard output never gets the
// usage text mixed in; --help prints it to standard output instead.
int usage_error(std::string_view problem) {
    std::cerr << "qo: " << problem << "\n" << usage_text;
    return 2;
}

// `with_pack` reports only whether the pack was there, so the callback carries the answer's own
// status out through `code`. When loading fails `code` may still be 0, which is why `loaded` is
// looked at first.
int solve_builtin_model(const SolveOptions& options) {
    int code = 0;
    const int loaded = qo::tools::with_pack(std::nullopt, std::cerr,
                                            [&](const qo::Pack& pack) { code = answer_requests(pack, options); });
    return loaded != 0 ? loaded : code;
}

int solve_command(const SolveOptions& options) {
    std::optional<qo::Pack> pack = qo::tools::load_pack_file(options.pack_path, std::cerr);
    if (!pack) return 1;
    // The runner is stored in the same pack it reads, so the pack must stay where it is from here
    // on; it lives in this frame until the requests are answered.
    if (options.fake_runner) pack->native = qo::tools::fake_runner(*pack);
    return answer_requests(*pack, options);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the first input or output on the standard streams. It lets them keep
    // buffers of their own, which the commands' in_avail checks rely on to write replies in
    // batches.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Help is looked for before anything else is parsed, so it wins anywhere on the line, even
    // where an option's value would stand: "qo solve --pack -h" prints the usage text.
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << usage_text;
            return 0;
        }
    }
    if (args.empty()) return usage_error("no command given");
    if (args[0] == "ask") return qo::tools::ask_command(std::span(args).subspan(1), std::cin, std::cout, std::cerr);
    if (args[0] == "search") return qo::tools::search_command(std::span(args).subspan(1), std::cin, std::cout, std::cerr);
    if (args[0] != "solve" && args[0] != "figures")
        return usage_error("unknown command '" + std::string(args[0]) + "'");

    SolveOptions options;
    options.figures = args[0] == "figures";
    // Kept apart from `pack_path` so that an empty path still counts as a given one and is
    // reported as a file, rather than falling back to the built-in model.
    bool have_pack = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--pack") {
            if (i + 1 == args.size()) return usage_error("--pack needs a file");
            // Stepping over the value keeps it from being read as an option itself. When --pack is
            // repeated the last one wins.
            options.pack_path = args[++i];
            have_pack = true;
        } else if (args[i] == "--fake-runner") {
            options.fake_runner = true;
        } else if (args[i] == "--svg-dir" && options.figures) {
            if (i + 1 == args.size()) return usage_error("--svg-dir needs a folder");
            options.svg_dir = std::filesystem::path(args[++i]);
        } else {
            // `solve` with --svg-dir ends up here too, since that option is matched only for
            // `figures`.
            return usage_error("unknown option '" + std::string(args[i]) + "'");
        }
    }
    // Checked after the loop so that --fake-runner may stand before --pack.
    if (!have_pack) {
        if (options.fake_runner) return usage_error("--fake-runner needs --pack FILE");
        return solve_builtin_model(options);
    }
    return solve_command(options);
}
