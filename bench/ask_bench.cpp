// Question index and capability search.
//
//   BM_AskIndexBuild/BuiltIn     the index of the built-in biology pack (built
//                                once per process, on the warm-up thread)
//   BM_AskIndexBuild/Synthetic   an 83-capability pack written out in full:
//                                keywords, templates, questions and 415
//                                documented forms with checks
//   BM_SearchAsTyped/...         one search per keystroke of a query, limit 60
//                                (the search panel); the median is the figure
//                                to watch, it must stay well under a millisecond
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "qo/ask/ask_index.h"
#include "qo/ask/capability_search.h"
#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"
#include "orvane/lib/pack_registration.h"
#include "qo/pack/pack_loader.h"

namespace {

// Times how long the question index takes to build and how long a capability search takes, on the
// built-in pack and on a generated one. The generated pack starts from this word list: words are
// picked by arithmetic, joined into phrases, placed in a JSON document and loaded like any pack
// text, so its content is the same on every run. The build benchmarks make a new index in each
// iteration, while the search benchmarks prepare the shared index first and then step through the
// prefixes of a query.
const char* const vocabulary[] = {
    "enzyme", "kinetics", "rate", "substrate", "sequence", "alignment", "score", "gap", "protein", "mass",
    "charge", "tree", "distance", "species", "richness", "diversity", "allele", "frequency", "selection",
    "drift", "population", "growth", "logistic", "coverage", "estimator", "melting", "temperature", "primer",
    "codon", "translation", "reading", "frame", "restriction", "site", "hydropathy", "index", "parsimony",
    "neighbour", "joining", "heterozygosity", "inbreeding", "pedigree", "linkage", "map", "chemostat",
    "dilution", "yield", "leslie", "matrix", "flux", "balance", "network", "michaelis", "menten", "hill",
    "inhibition", "lineweaver", "burk", "eadie", "hofstee", "hanes", "woolf", "simpson", "shannon", "chao",
    "rarefaction", "mark", "recapture", "lincoln", "petersen", "tajima", "watterson", "theta", "coalescent",
};
constexpr int vocabulary_size = sizeof(vocabulary) / sizeof(vocabulary[0]);

// The remainder wraps the index: with 74 words, word(74) is "enzyme" again. The index must not be
// negative, since the remainder would then be negative too.
std::string word(int i) { return vocabulary[i % vocabulary_size]; }

// Word k has the index seed * 7 + k * 13, so phrase(0, 3) takes words 0, 13 and 26: "enzyme
// species temperature". Since 7 and 74 share no factor, two seeds give the same phrase only when
// they lie a multiple of 74 apart.
std::string phrase(int seed, int words) {
    std::string out;
    for (int k = 0; k < words; ++k) out += (k ? " " : "") + word(seed * 7 + k * 13);
    return out;
}

// A pack the size of the built-in one, with every text field filled.
std::string synthetic_pack() {
    using qo::json::Value;
    Value procedures = Value::array();
    Value forms = Value::array();
    for (int i = 0; i < 83; ++i) {
        Value p = Value::object();
        // The number at the end keeps the keys distinct. The words alone repeat after 74
        // procedures: i = 0 and i = 74 both give "bio_enzyme_kinetics_".
        const std::string key = "bio_" + word(i) + "_" + word(i * 3 + 1) + "_" + std::to_string(i);
        p.set("key", Value::string(key));
        p.set("name", Value::string(phrase(i, 3)));
        p.set("topic", Value::string(word(i % 10) + " / " + word(i % 7 + 20)));
        p.set("method", Value::string(phrase(i + 5, 14)));
        Value keywords = Value::array();
        // Seeds i * 4 + k do not overlap between neighbours: procedure 0 uses 0 to 3, procedure 1
        // uses 4 to 7.
        for (int k = 0; k < 4; ++k) keywords.push_back(Value::string(phrase(i * 4 + k, 2)));
        p.set("keywords", keywords);
        Value templates = Value::array();
        Value questions = Value::array();
        for (int k = 0; k < 3; ++k)
            templates.push_back(Value::string("What is the " + phrase(i + k, 4) + " of [1, 2, 3] at 25 °C?"));
        for (int k = 0; k < 2; ++k) questions.push_back(Value::string("How does " + phrase(i * 2 + k, 5) + " work?"));
        p.set("templates", templates);
        p.set("questions", questions);
        Value inputs = Value::array();
        for (int k = 0; k < 3; ++k) {
            Value in = Value::object();
            in.set("symbol", Value::string("x" + std::to_string(k)));
            in.set("kind", Value::string("number"));
            // x0 is the vector and x1 a plain number, matching the bracketed list and the "x1 ="
            // value in the form questions below.
            in.set("type", Value::string(k == 0 ? "vector" : "number"));
            in.set("meaning", Value::string(phrase(i + k * 11, 4)));
            inputs.push_back(in);
        }
        p.set("inputs", inputs);
        procedures.push_back(p);
        // 83 procedures with five forms each give 415, so the limit of 444 is not reached with
        // these counts.
        for (int f = 0; f < 5 && forms.size() < 444; ++f) {
            Value form = Value::object();
            // For i = 0 and f = 0 this reads "enzyme species temperature of [1, 2, 3] with x1 =
            // 10". The values set below must state the same numbers as the text.
            const std::string q = phrase(i + f, 3) + " of [1, 2, " + std::to_string(f + 3) + "] with x1 = " +
                                  std::to_string(10 + f);
            form.set("q", Value::string(q));
            form.set("outcome", Value::string(f < 2 ? "SOLVED" : "NEEDS_INPUT"));
            form.set("key", Value::string(key));
            Value values = Value::object();
            values.set("x0", Value::string("1, 2, " + std::to_string(f + 3)));
            values.set("x1", Value::integer(10 + f));
            form.set("inputs", values);
            Value checks = Value::array();
            Value check = Value::object();
            // The check asks the form's question again with x1 = 99, and its inputs differ from
            // the form's in that one value.
            check.set("q", Value::string(phrase(i + f, 3) + " of [1, 2, " + std::to_string(f + 3) + "] with x1 = 99"));
            Value changed = values;
            changed.set("x1", Value::integer(99));
            check.set("inputs", changed);
            checks.push_back(check);
            form.set("checks", checks);
            forms.push_back(form);
        }
    }
    Value document = Value::object();
    document.set("model", Value::string("synthetic"));
    // Declares the single kind "number", the name that every input above gives as its kind.
    document.set("kinds", qo::json::parse_json(R"({"number": {"unit": "1", "dim": ["0"]}})").value());
    document.set("relations", Value::array());
    document.set("procedures", procedures);
    document.set("forms", forms);
    return qo::json::to_text(document);
}

const qo::Pack& synthetic() {
    // Loaded on the first call and kept until the program ends, so the build and search benchmarks
    // share one pack and references to it stay valid.
    static const qo::Pack pack = *qo::load_pack(synthetic_pack());
    return pack;
}

void BM_AskIndexBuild_BuiltIn(benchmark::State& state) {
    const qo::Pack& pack = orvane::pack();
    // Calls the builder directly instead of going through ask_index, so each iteration pays for a
    // full build.
    for (auto _ : state) benchmark::DoNotOptimize(qo::build_ask_index(pack));
    state.counters["capabilities"] = static_cast<double>(pack.procedures.size() + pack.formulas.size());
}
BENCHMARK(BM_AskIndexBuild_BuiltIn)->Unit(benchmark::kMillisecond);

void BM_AskIndexBuild_Synthetic(benchmark::State& state) {
    const qo::Pack& pack = synthetic();
    for (auto _ : state) benchmark::DoNotOptimize(qo::build_ask_index(pack));
    state.counters["forms"] = static_cast<double>(pack.forms.size());
}
BENCHMARK(BM_AskIndexBuild_Synthetic)->Unit(benchmark::kMillisecond);

// Every prefix of the query, as the user types it, through the shared index.
void search_as_typed(benchmark::State& state, const qo::Pack& pack, const std::string& query) {
    qo::ask_index(pack);  // built once, as the warm-up thread does
    std::vector<std::string> prefixes;
    // The prefixes are cut before the loop to keep the string copies out of the time. The query
    // must not be empty: the loop reads prefixes[0] and divides by the number of prefixes.
    for (std::size_t n = 1; n <= query.size(); ++n) prefixes.push_back(query.substr(0, n));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qo::rank_capabilities(pack, prefixes[i], 60));
        // Starts over after the full query, so the time per iteration is an average over short and
        // long prefixes.
        i = (i + 1) % prefixes.size();
    }
}

void BM_SearchAsTyped_BuiltIn(benchmark::State& state) {
    search_as_typed(state, orvane::pack(), "michaelis menten enzyme kinetics");
}
// The median is taken over nine repetitions, each already an average over its iterations; it is
// not the median of single keystrokes.
BENCHMARK(BM_SearchAsTyped_BuiltIn)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_SearchAsTyped_Synthetic(benchmark::State& state) {
    search_as_typed(state, synthetic(), "michaelis menten enzyme kinetics substrate rate");
}
BENCHMARK(BM_SearchAsTyped_Synthetic)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
