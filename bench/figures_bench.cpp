// The figure entry after the answer's solve, on each worked example of the
// model, clock on: the model's figures plus the engine's live figures under
// the sampling budget. Counters give the reply's size and its largest SVG.
#include "qo_source_root.h"
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "qo/core/input_value.h"
#include "qo/core/solve.h"
#include "qo/figures/figures_entry.h"
#include "qo/json/json_reader.h"
#include "orvane/lib/pack_registration.h"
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

std::size_t largest_svg(const std::string& reply) {
    std::size_t largest = 0;
    auto parsed = qo::json::parse_json(reply);
    if (!parsed) return 0;
    for (const qo::json::Value& figure : parsed->as_array())
        largest = std::max(largest, text_member(figure, "svg").size());
    return largest;
}

void figures_of_example(benchmark::State& state, std::string line) {
    const qo::Pack& pack = orvane::pack();
    if (!solve_and_remember(pack, line)) {
        state.SkipWithError("the worked example does not solve");
        return;
    }
    std::string reply;
    for (auto _ : state) {
        reply = qo::figures_json(pack, line);
        benchmark::DoNotOptimize(reply.data());
    }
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
