// Reading and answering typed questions with the built-in biology model.
//
//   BM_AskWorkedExamples   every capability's worked-example question from
//                          the manifest, read and answered (solved when the
//                          reading is complete; no figures), one per
//                          iteration in turn; the median per question is the
//                          figure to watch, a few milliseconds at most
//   BM_Ask/<capability>    each worked example on its own, so that the
//                          median over the capabilities can be read off
//   BM_AskRefusedQuestion  a question that no capability reads (scoring and
//                          every reading, no solve)
//   BM_AskWordings         every wording of orvane/data/wordings (questions
//                          as biologists type them), one per iteration
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qo/ask/ask_index.h"
#include "qo/ask/question_reader.h"
#include "qo/json/json_reader.h"
#include "orvane/lib/manifest_documents.h"
#include "orvane/lib/pack_registration.h"

namespace {

struct Example {
    std::string key;
    std::string question;
};

std::vector<Example> worked_example_records() {
    std::vector<Example> out;
    const auto manifest = qo::json::parse_json(orvane::manifest_document());
    if (!manifest) return out;
    const qo::json::Value* caps = manifest->find("caps");
    if (!caps) return out;
    for (const qo::json::Member& cap : caps->as_object())
        if (const qo::json::Value* q = cap.value.find("question"); q && q->is_string())
            out.push_back({cap.key, q->as_string()});
    return out;
}

std::vector<std::string> worked_examples() {
    std::vector<std::string> questions;
    const auto manifest = qo::json::parse_json(orvane::manifest_document());
    if (!manifest) return questions;
    const qo::json::Value* caps = manifest->find("caps");
    if (!caps) return questions;
    for (const qo::json::Member& cap : caps->as_object())
        if (const qo::json::Value* q = cap.value.find("question"); q && q->is_string()) questions.push_back(q->as_string());
    return questions;
}

// Asks the questions in turn, one a benchmark iteration.
void ask_in_turn(benchmark::State& state, const std::vector<std::string>& questions, const char* none) {
    const qo::Pack& pack = orvane::pack();
    const std::shared_ptr<const qo::AskIndex> index = qo::ask_index(pack);
    if (questions.empty()) {
        state.SkipWithError(none);
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qo::ask(pack, *index, questions[i]));
        i = (i + 1) % questions.size();
    }
    state.counters["questions"] = static_cast<double>(questions.size());
}

void BM_AskWorkedExamples(benchmark::State& state) {
    ask_in_turn(state, worked_examples(), "no worked examples in the manifest");
}
BENCHMARK(BM_AskWorkedExamples)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AskRefusedQuestion(benchmark::State& state) {
    const qo::Pack& pack = orvane::pack();
    const std::shared_ptr<const qo::AskIndex> index = qo::ask_index(pack);
    for (auto _ : state)
        benchmark::DoNotOptimize(qo::ask(pack, *index, "What is the distance of the species tree and the enzyme rate?"));
}
BENCHMARK(BM_AskRefusedQuestion)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The questions of the wording tables, without their expectations.
std::vector<std::string> wordings() {
    std::vector<std::string> questions;
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(QO_WORDINGS_DIR))
        if (entry.path().extension() == ".txt") files.insert(entry.path());
    for (const auto& path : files) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line.starts_with('#') || line.starts_with('[')) continue;
            for (std::string_view prefix : {"needs: ", "open: ", "outside: "})
                if (line.starts_with(prefix)) line.erase(0, prefix.size());
            if (const std::size_t arrow = line.rfind(" => "); arrow != std::string::npos) line.erase(arrow);
            questions.push_back(line);
        }
    }
    return questions;
}

void BM_AskWordings(benchmark::State& state) { ask_in_turn(state, wordings(), "no wordings found"); }
BENCHMARK(BM_AskWordings)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AskOne(benchmark::State& state, const std::string& question) {
    const qo::Pack& pack = orvane::pack();
    const std::shared_ptr<const qo::AskIndex> index = qo::ask_index(pack);
    for (auto _ : state) benchmark::DoNotOptimize(qo::ask(pack, *index, question));
}

const bool registered = [] {
    for (const Example& e : worked_example_records())
        benchmark::RegisterBenchmark(("BM_Ask/" + e.key).c_str(), BM_AskOne, e.question)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
