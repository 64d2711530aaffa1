// The solve entry's own cost around a native procedure: reading the inputs
// by their declarations, the checks, the call through the pack's runner and
// the result record. The runner here only adds its numbers, so the time is
// the entry's; it should be microseconds, far below any procedure's work.
#include "qo_source_root.h"
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "qo/core/number_format.h"
#include "qo/core/solve.h"
#include "qo/core/solve_result_json.h"
#include "qo/json/json_reader.h"
#include "qo/pack/pack_loader.h"

namespace {

std::optional<qo::Pack> fixture_pack() {
    const std::filesystem::path path = std::filesystem::path(QO_SOURCE_ROOT) / "qo-engine" / "tests" /
                                       "pack" / "fixtures" / "solve_pack.json";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto pack = qo::load_pack(text.str());
    if (!pack) return std::nullopt;
    pack->native = [](std::string_view, const qo::NativeArguments& arguments) -> qo::NativeOutcome {
        double total = 0;
        for (const auto& [name, value] : arguments) {
            if (const auto* n = value.get_if<qo::CoercedInput::Number>()) total += n->value;
        }
        return qo::NativeOutcome::Solved{{{"total", qo::json::Value::number_text(qo::json_double_text(total))}}, 0.0};
    };
    return std::move(*pack);
}

std::vector<qo::NamedInput> request_inputs(std::string_view object) {
    auto parsed = qo::json::parse_json(object);
    if (!parsed) return {};
    auto named = qo::named_inputs_from_json(*parsed);
    return named ? std::move(*named) : std::vector<qo::NamedInput>{};
}

void solve_case(benchmark::State& state, std::string_view key, std::string_view inputs_object, bool write_json) {
    const std::optional<qo::Pack> pack = fixture_pack();
    const std::vector<qo::NamedInput> inputs = request_inputs(inputs_object);
    if (!pack || inputs.empty() || qo::solve(*pack, key, inputs).outcome != qo::Outcome::Solved) {
        state.SkipWithError("the fixture does not solve this request");
        return;
    }
    for (auto _ : state) {
        qo::SolveResult result = qo::solve(*pack, key, inputs);
        if (write_json) benchmark::DoNotOptimize(qo::solve_result_json(result));
        benchmark::DoNotOptimize(result);
    }
}

// Two plain numbers, one given as a quotient text.
void BM_solve_native_numbers(benchmark::State& state) {
    solve_case(state, "fx_sum", R"({"x": 1.5, "y": "3/4"})", false);
}
BENCHMARK(BM_solve_native_numbers)->Unit(benchmark::kMicrosecond);

// Numbers with units, a choice, a vector and an edge list besides.
void BM_solve_native_mixed(benchmark::State& state) {
    solve_case(state, "fx_sum",
               R"({"x": 1.5, "y": 2, "len": "2 km", "mode": "fast", "v": "1, 2, 3", "g": "A-B 4, B-C 2"})", false);
}
BENCHMARK(BM_solve_native_mixed)->Unit(benchmark::kMicrosecond);

// The same two numbers, with the reply written as JSON text.
void BM_solve_native_numbers_json(benchmark::State& state) {
    solve_case(state, "fx_sum", R"({"x": 1.5, "y": "3/4"})", true);
}
BENCHMARK(BM_solve_native_numbers_json)->Unit(benchmark::kMicrosecond);

// A procedure the engine evaluates: three output expressions and a residual.
void BM_solve_evaluated(benchmark::State& state) {
    solve_case(state, "fx_rod", R"({"a": "3 m", "b": "100 cm"})", false);
}
BENCHMARK(BM_solve_evaluated)->Unit(benchmark::kMicrosecond);

}  // namespace
