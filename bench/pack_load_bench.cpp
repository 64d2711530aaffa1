// Loading a pack document: the largest test fixture as it stands, and the
// same document with its procedures repeated to the size of a full model's
// pack (about 270 KB), which the model's pack builder loads once per process.
#include "qo_source_root.h"
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"
#include "qo/pack/pack_loader.h"

namespace {

std::string fixture_text() {
    const std::filesystem::path path = std::filesystem::path(QO_SOURCE_ROOT) / "qo-engine" / "tests" /
                                       "pack" / "fixtures" / "procedures_pack.json";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture with its procedures repeated until the text reaches `bytes`.
std::string scaled_text(std::size_t bytes) {
    auto document = qo::json::parse_json(fixture_text());
    if (!document) return {};
    const qo::json::Array procedures = document->find("procedures")->as_array();
    qo::json::Array repeated;
    std::string text;
    while (text.size() < bytes) {
        repeated.insert(repeated.end(), procedures.begin(), procedures.end());
        document->set("procedures", qo::json::Value::array(repeated));
        text = qo::json::to_text(*document);
    }
    return text;
}

void load(benchmark::State& state, const std::string& text) {
    if (text.empty() || !qo::load_pack(text)) {
        state.SkipWithError("the fixture does not load");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(qo::load_pack(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_load_pack_fixture(benchmark::State& state) { load(state, fixture_text()); }
BENCHMARK(BM_load_pack_fixture);

void BM_load_pack_model_size(benchmark::State& state) { load(state, scaled_text(270000)); }
BENCHMARK(BM_load_pack_model_size)->Unit(benchmark::kMillisecond);

}  // namespace
