// The figure entry after the answer's solve, on each worked example of the
// model, clock on: the model's figures plus the engine's live figures under
// the sampling budget. Counters give the reply's size, its largest SVG, the
// solves of one reply and the kinds it holds (two digits per live figure:
// the kind's place in kind_words, plus one).
#include "qo_source_root.h"
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "qo/core/input_value.h"
#include "qo/core/solve.h"
#include "qo/figures/figures_entry.h"
#include "qo/json/json_reader.h"
#include "orvane/lib/pack_registration.h"
#include "qo/pack/procedure_runner.h"
#include "qo/py/work_limit.h"

namespace {

std::string_view text_member(const qo::json::Value& value, std::string_view key) {
    const qo::json::Value* member = value.find(key);
    return member != nullptr && member->is_string() ? std::string_view(member->as_string()) : std::string_view();
}

// Solves the request as the answer computation does and remembers the solve.
bool solve_and_remember(const qo::Pack& pack, const std::string& line) {
    auto request = qo::json::parse_json(line);
    if (!request) return false;
    auto inputs = qo::named_inputs_from_json(request->find("inputs") ? *request->find("inputs") : qo::json::Value());
    if (!inputs) return false;
    const uint64_t before = qo::work_steps();
    const qo::SolveResult result = qo::solve(pack, text_member(*request, "key"), *inputs);
    qo::remember_solve(*request, result, qo::work_steps() - before);
    return result.outcome == qo::Outcome::Solved;
}

// The pack with a runner that counts its calls.
uint64_t runner_calls = 0;

const qo::Pack& counting_pack() {
    static const qo::Pack pack = [] {
        qo::Pack copy = orvane::pack();
        copy.native = [inner = copy.native](std::string_view key, const qo::NativeArguments& args) {
            ++runner_calls;
            return inner(key, args);
        };
        return copy;
    }();
    return pack;
}

constexpr std::string_view kind_words[] = {"curve", "sensitivity", "bars", "truth", "punnett",
                                           "graph", "points", "complex", "series", "matrix", "decision"};

double kinds_code(const std::string& reply) {
    double code = 0;
    auto parsed = qo::json::parse_json(reply);
    if (!parsed) return 0;
    for (const qo::json::Value& figure : parsed->as_array()) {
        if (text_member(figure, "slug").find("-live-") == std::string_view::npos) continue;
        for (std::size_t i = 0; i < std::size(kind_words); ++i)
            if (text_member(figure, "kind") == kind_words[i]) code = code * 100 + static_cast<double>(i + 1);
    }
    return code;
}

std::size_t largest_svg(const std::string& reply) {
    std::size_t largest = 0;
    auto parsed = qo::json::parse_json(reply);
    if (!parsed) return 0;
    for (const qo::json::Value& figure : parsed->as_array())
        largest = std::max(largest, text_member(figure, "svg").size());
    return largest;
}

void figures_of_example(benchmark::State& state, std::string line) {
    const qo::Pack& pack = counting_pack();
    if (!solve_and_remember(pack, line)) {
        state.SkipWithError("the worked example does not solve");
        return;
    }
    std::string reply;
    uint64_t calls = 0;
    for (auto _ : state) {
        const uint64_t before = runner_calls;
        reply = qo::figures_json(pack, line);
        calls = runner_calls - before;
        benchmark::DoNotOptimize(reply.data());
    }
    state.counters["solves"] = static_cast<double>(calls);
    state.counters["live_kinds"] = kinds_code(reply);
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.counters["largest_svg_bytes"] = static_cast<double>(largest_svg(reply));
    qo::forget_solve();
}

const bool registered = [] {
    const std::filesystem::path path =
        std::filesystem::path(QO_SOURCE_ROOT) / "tools" / "qo" / "tests" / "model_examples.jsonl";
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto request = qo::json::parse_json(line);
        if (!request) continue;
        const std::string name = "figures_json/" + std::string(text_member(*request, "key"));
        benchmark::RegisterBenchmark(name.c_str(), figures_of_example, line)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
