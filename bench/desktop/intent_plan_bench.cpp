// Planning a sentence of one to four clauses against a capability page's
// snapshot, as the window thread does for a "do" step, without and with a
// figure-title lookup.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "automation/intent_plan.h"
#include "intent/screen_changes.h"
#include "model/manifest_shelf.h"
#include "qo/json/json_reader.h"
#include "qo_source_root.h"

namespace {

qo::json::Value capability_page(const char* name = "capability_solved") {
    std::ifstream in(std::filesystem::path(QO_SOURCE_ROOT) / "desktop/tests/window/golden" / (std::string(name) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return *qo::json::parse_json(text.str());
}

void BM_PlanSentence(benchmark::State& state) {
    static const char* const kSentences[] = {
        "compute",
        "set seq to ATGCGCGC then compute",
        "dark mode, set seq to ATGC and compute",
        "open gc content and set seq to ATGCGCGC then compute and take a screenshot",
    };
    const qo::json::Value page = capability_page();
    const char* sentence = kSentences[state.range(0) - 1];
    for (auto _ : state) {
        auto plan = qorvel::recognize_intent(sentence, page);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PlanSentence)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// The same on the GC content page, where a changed input makes the figure
// clause look the titles up: the capability is solved and its figures asked
// for, once per sentence. A lookup needs a change first: two to four clauses.
void BM_PlanSentenceWithFigureTitles(benchmark::State& state) {
    static const char* const kSentences[] = {
        "set seq to ATGCGCGC and show the second figure",
        "set seq to ATGCGCGC, enlarge the gc fraction plot and compute",
        "dark mode, set seq to ATGCGCGC, enlarge the gc fraction plot and compute",
    };
    const qo::json::Value page = capability_page("reading");
    const char* sentence = kSentences[state.range(0) - 2];
    for (auto _ : state) {
        auto plan = qorvel::recognize_intent(sentence, page);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PlanSentenceWithFigureTitles)->DenseRange(2, 4)->Unit(benchmark::kMicrosecond);

// The worst a sentence can ask of the window thread: 2000 characters of
// "set <input> to <value>, show figure 1" on the page of the capability
// whose figure-title lookup (a solve and a figure request) is the slowest.
// Every change makes the next figure clause look the titles up again. Run
// with the same value throughout and with a new value in every change.
namespace heavy {

struct HeavyPage {
    std::string key;
    double lookup_ms = 0;
    qorvel::intent::Screen screen;
    qo::json::Value snapshot;
};

// A number input whose worked value is written in plain decimals.
bool plain_number_input(const qorvel::intent::InputField& f) {
    return f.type == "number" && !f.value.empty() &&
           std::ranges::all_of(f.value, [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// Each capability's title lookup at its worked example, timed once; the
// slowest one that draws a figure and has a number input.
HeavyPage slowest_lookup() {
    HeavyPage worst;
    const qorvel::Manifest* manifest = qorvel::manifest_for("orvane");
    if (!manifest) return worst;
    std::vector<std::string> keys;
    for (const auto& [key, cap] : manifest->caps) keys.push_back(key);
    std::ranges::sort(keys);
    for (const std::string& key : keys) {
        qorvel::intent::Screen screen;
        qorvel::intent::plan_state_open_capability(screen, "orvane", key);
        const bool number_input = std::ranges::any_of(screen.fields, plain_number_input);
        const auto start = std::chrono::steady_clock::now();
        qorvel::intent::figure_titles(screen);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (number_input && !screen.figure_list.empty() && ms > worst.lookup_ms) {
            worst.key = key;
            worst.lookup_ms = ms;
            worst.screen = screen;
        }
    }
    return worst;
}

// The page as the window's state shows it: inputs and figure titles.
qo::json::Value page_snapshot(const HeavyPage& page) {
    using qo::json::Value;
    Value fields = Value::array();
    for (const qorvel::intent::InputField& f : page.screen.fields) {
        Value field = Value::object();
        field.set("symbol", Value::string(f.symbol));
        field.set("meaning", Value::string(f.meaning));
        field.set("value", Value::string(f.value));
        field.set("unit", Value::string(f.unit));
        field.set("type", Value::string(f.type));
        Value choices = Value::array();
        for (const std::string& c : f.choices) choices.push_back(Value::string(c));
        field.set("choices", std::move(choices));
        fields.push_back(std::move(field));
    }
    Value items = Value::array();
    for (const std::string& title : page.screen.figure_list) {
        Value item = Value::object();
        item.set("title", Value::string(title));
        items.push_back(std::move(item));
    }
    Value state = Value::object();
    state.set("view", Value::string("capability"));
    Value model = Value::object();
    model.set("id", Value::string("orvane"));
    state.set("model", std::move(model));
    Value capability = Value::object();
    capability.set("open", Value::string("orvane/" + page.key));
    capability.set("name", Value::string(page.screen.capability_name));
    state.set("capability", std::move(capability));
    Value inputs = Value::object();
    inputs.set("fields", std::move(fields));
    state.set("inputs", std::move(inputs));
    Value figures = Value::object();
    figures.set("items", std::move(items));
    figures.set("shown", Value::string("all"));
    state.set("figures", std::move(figures));
    return state;
}

const HeavyPage& heavy_page() {
    static const HeavyPage page = [] {
        HeavyPage p = slowest_lookup();
        if (!p.key.empty()) p.snapshot = page_snapshot(p);
        return p;
    }();
    return page;
}

// Clauses until the sentence would pass 2000 characters. With fresh values
// the number input's worked value gets more and more decimals, so every change is a new set of inputs.
std::string alternating_sentence(const HeavyPage& page, bool fresh_values, int& lookups) {
    const auto input = std::ranges::find_if(page.screen.fields, plain_number_input);
    std::string value = input->value;
    if (fresh_values && value.find('.') == std::string::npos) value += ".";
    std::string sentence;
    lookups = 0;
    for (int i = 1;; ++i) {
        const std::string v = fresh_values ? value + std::string(static_cast<std::size_t>((i - 1) / 9), '0') + std::to_string((i - 1) % 9 + 1) : value;
        std::string clause = (sentence.empty() ? "" : ", ") + std::string("set ") + input->symbol + " to " + v + ", show figure 1";
        if (sentence.size() + clause.size() > 2000) break;
        sentence += clause;
        ++lookups;
    }
    return sentence;
}

void plan_alternating(benchmark::State& state, bool fresh_values) {
    const HeavyPage& page = heavy_page();
    if (page.key.empty()) {
        state.SkipWithError("no capability with a number input draws a figure");
        return;
    }
    int lookups = 0;
    const std::string sentence = alternating_sentence(page, fresh_values, lookups);
    const auto check = qorvel::recognize_intent(sentence, page.snapshot);
    if (!check || check->actions.size() != static_cast<std::size_t>(2 * lookups)) {
        state.SkipWithError(check ? "the sentence did not plan every clause" : check.error().c_str());
        return;
    }
    for (auto _ : state) {
        auto plan = qorvel::recognize_intent(sentence, page.snapshot);
        benchmark::DoNotOptimize(plan);
    }
    state.SetLabel(page.key + ", one lookup " + std::to_string(page.lookup_ms) + " ms");
    state.counters["clause_pairs"] = lookups;
    state.counters["chars"] = static_cast<double>(sentence.size());
}

}  // namespace heavy

void BM_PlanAlternatingSetAndFigureSameValue(benchmark::State& state) { heavy::plan_alternating(state, false); }
BENCHMARK(BM_PlanAlternatingSetAndFigureSameValue)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlanAlternatingSetAndFigureNewValues(benchmark::State& state) { heavy::plan_alternating(state, true); }
BENCHMARK(BM_PlanAlternatingSetAndFigureNewValues)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
