// The self-test: its report lines from made-up results, its verdict over a
// made-up model run through the real workers, the question and formula
// checks, and the thread rules.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "crash/panic.h"
#include "qo/json/json_reader.h"
#include "selftest/manifest_checks.h"
#include "selftest/run_selftest.h"
#include "selftest/selftest_report.h"
#include "selftest/selftest_threads.h"

namespace {

using namespace qorvel;

// Numbers from 1, so "m/n40" is the fortieth entry and shows exactly where a list was cut.
std::vector<std::string> numbered(std::string_view prefix, int count) {
    std::vector<std::string> entries;
    for (int i = 1; i <= count; ++i) entries.push_back(std::string(prefix) + std::to_string(i));
    return entries;
}

// Looks only at the beginning of each line, so the same words inside the summary are not counted.
// A last line without a newline is still examined, after which at jumps to the end and the loop
// stops.
std::size_t lines_starting(const std::string& text, std::string_view start) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        if (std::string_view(text).substr(at).starts_with(start)) ++count;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return count;
}

// The text must be non-empty and end with a newline. The search for the previous newline starts
// just before the final one; if there is none, npos + 1 wraps to 0 and the whole text is returned.
std::string last_line(const std::string& text) {
    const std::size_t end = text.size() - 1;
    return text.substr(text.rfind('\n', end - 1) + 1);
}

// A reading's hit on capability key of model "m".
CapabilityHit model_hit(std::string key) {
    CapabilityHit hit;
    hit.key = std::move(key);
    hit.model = "m";
    return hit;
}

TEST(SelftestReport, WholeReportOfTwoModels) {
    SelftestResults results;
    ModelReport first;
    first.capabilities = 3;
    first.solved = 2;
    first.figures = 4;
    first.capabilities_with_figures = 2;
    first.explained = 1;
    // Milliseconds are rounded in the report: 1234.6 becomes 1235, and the second model's 0.4
    // becomes 0.
    first.elapsed_ms = 1234.6;
    first.slowest_ms = 700.4;
    first.slowest = "alpha/b";
    first.not_answered = {"alpha/c: INVALID_INPUT the length must be positive"};
    first.figures_not_drawn = {"alpha/a#curve"};
    ModelReport second;
    second.capabilities = 1;
    second.crashed = {"a_model_with_a_very_long_name/x"};
    second.slowest_ms = 700.4;  // a tie: the first model keeps it
    second.slowest = "a_model_with_a_very_long_name/x";
    second.elapsed_ms = 0.4;
    results.models = {{"alpha", first}, {"a_model_with_a_very_long_name", second}};
    // Of 4 questions, 3 are read as their own capability and 4 have it in the top six, giving
    // 75.0% and 100.0%.
    results.ask = {4, 3, 4};
    // 4 of 5 formulas typeset is 80.00%. The failure text is printed as it stands after "formula
    // not typeset", above the MATH line.
    results.math = {5, 4, 6, 2, {"alpha/a: s: em"}};
    results.total_seconds = 2.26;
    results.threads = 2;

    EXPECT_EQ(selftest_header("QORVEL Orvane", 1), "QORVEL Orvane 1.5.0 self-test: 1 models\n");
    // Failures are grouped by kind over all models, not listed under their model. The summary adds
    // both models up: 3 + 1 capabilities, of which 2 are solved, 1 is unanswered and 1 crashed. A
    // name longer than its column shifts its own row instead of being cut.
    EXPECT_EQ(selftest_report(results),
              "model                       caps  solved  figures  explain        ms\n"
              "alpha                          3       2        4        1      1235\n"
              "a_model_with_a_very_long_name     1       0        0        0         0\n"
              "  not answered: alpha/c: INVALID_INPUT the length must be positive\n"
              "  crashed: a_model_with_a_very_long_name/x\n"
              "  figure not drawn: alpha/a#curve\n"
              "ASK example_questions=4 read_as_own_capability=3 (75.0%) own_in_top6=4 (100.0%)\n"
              "  formula not typeset: alpha/a: s: em\n"
              "MATH formulas=5 typeset=4 (80.00%) shown_as_text=1 conditions=6 conditions_with_typeset_math=2 "
              "failed=1\n"
              "SUMMARY models=2 capabilities=4 solved=2 not_answered=1 crashed=1 figures=4 (capabilities with "
              "figures 2) figures_not_drawn=1 explained=1 slowest=700ms (alpha/b) total=2.3s threads=2 => FAIL\n");
}

// The lists have different limits: 40 unanswered capabilities, 40 missing figures and 20 formulas,
// while crashes are listed in full. The counts in the MATH and SUMMARY lines come from the whole
// lists.
TEST(SelftestReport, ListsAreCutWhileTheSummaryCountsAll) {
    SelftestResults results;
    ModelReport report;
    report.capabilities = 100;
    report.solved = 55;
    report.not_answered = numbered("m/n", 45);
    report.crashed = numbered("m/c", 45);
    report.figures_not_drawn = numbered("m/f#", 41);
    results.models = {{"m", report}};
    results.math.formulas = 30;
    results.math.failures = numbered("m/x: bad ", 25);
    const std::string text = selftest_report(results);
    EXPECT_EQ(lines_starting(text, "  not answered: "), 40u);
    EXPECT_EQ(lines_starting(text, "  crashed: "), 45u);
    EXPECT_EQ(lines_starting(text, "  figure not drawn: "), 40u);
    EXPECT_EQ(lines_starting(text, "  formula not typeset: "), 20u);
    // Entry 40 is followed directly by the first crash, so no extra line marks the cut.
    EXPECT_NE(text.find("  not answered: m/n40\n  crashed: m/c1\n"), std::string::npos) << "the first 40, in order";
    EXPECT_NE(text.find("failed=25\n"), std::string::npos);
    EXPECT_NE(text.find("not_answered=45 crashed=45 "), std::string::npos);
    EXPECT_NE(text.find("figures_not_drawn=41 "), std::string::npos);
}

// With nothing counted the percentages must come out as zero instead of dividing by zero. The
// verdict is FAIL although no failure was recorded, so an empty run cannot pass.
TEST(SelftestReport, NothingTestedIsZeroEverywhereAndFails) {
    SelftestResults results;
    results.models = {{"orvane", {}}};
    results.threads = 8;
    results.total_seconds = 0.04;
    const std::string text = selftest_report(results);
    EXPECT_NE(text.find("ASK example_questions=0 read_as_own_capability=0 (0.0%) own_in_top6=0 (0.0%)\n"),
              std::string::npos);
    EXPECT_NE(text.find("MATH formulas=0 typeset=0 (0.00%) shown_as_text=0 conditions=0 "
                        "conditions_with_typeset_math=0 failed=0\n"),
              std::string::npos);
    EXPECT_EQ(last_line(text),
              "SUMMARY models=1 capabilities=0 solved=0 not_answered=0 crashed=0 figures=0 (capabilities with "
              "figures 0) figures_not_drawn=0 explained=0 slowest=0ms () total=0.0s threads=8 => FAIL\n");
}

// A made-up model: each capability behaves as its kind says; every solved
// one has two figures and an explanation.
enum class Kind { good, unsolved, panics, no_picture, not_loaded, bad_formula };

// Holds the data behind a pipeline whose functions capture this object and return pointers into
// it, so the model has to outlive every run that uses its pipeline.
struct FakeModel {
    std::vector<std::pair<std::string, Kind>> caps;
    bool has_row = true;
    IndexModel row;
    Manifest manifest;
    // Atomic because the workers call compute from several threads.
    std::atomic<int> computed{0};

    FakeModel(std::vector<std::pair<std::string, Kind>> list, bool with_row = true)
        : caps(std::move(list)), has_row(with_row) {
        row.id = "m";
        row.topics = {{"first", {}}, {"second", {}}};
        for (std::size_t i = 0; i < caps.size(); ++i) {
            const auto& [key, kind] = caps[i];
            // Even positions go to the first topic and odd ones to the second. Catalogue order
            // therefore differs from list order: k0, k2, k4 and so on come before k1.
            row.topics[i % 2 == 0 ? 0 : 1].caps.push_back({key, key, "procedure"});
            CapData cap;
            cap.name = key;
            // The head of the tree decides the outcome: the measure function in pipeline() refuses
            // "bad" and accepts the rest.
            cap.math = *qo::json::parse_json(kind == Kind::bad_formula ? R"(["bad"])" : R"(["i","x"])");
            cap.conditions = {qo::json::Value::string("x > 0")};
            // There is one tree more than there are conditions, and the extra one is empty. It
            // must not be counted: 30 such capabilities give 30 conditions.
            cap.cond_math = {*qo::json::parse_json(R"(["i","x"])"), std::nullopt};
            cap.question = "question " + key;
            manifest.caps.emplace(key, cap);
            manifest.cap_order.push_back(key);
        }
    }

    // A key that is not in the list counts as not_loaded, which makes load answer with nothing.
    Kind kind_of(std::string_view key) const {
        for (const auto& [k, kind] : caps) {
            if (k == key) return kind;
        }
        return Kind::not_loaded;
    }

    SelftestPipeline pipeline() {
        SelftestPipeline p;
        p.model_ids = {"m"};
        // Without a row the model is still named in model_ids but has no capabilities to test,
        // which is the "nothing tested" verdict.
        p.catalogue_row = [this](std::string_view id) { return has_row && id == "m" ? &row : nullptr; };
        p.manifest = [this](std::string_view) { return &manifest; };
        p.load = [this](std::string_view, std::string_view key) -> std::optional<CapabilityForm> {
            if (kind_of(key) == Kind::not_loaded) return std::nullopt;
            CapabilityForm form;
            form.key = std::string(key);
            return form;
        };
        p.compute = [this](std::string_view, const CapabilityForm& form) {
            // Counts before a possible panic, so the total is the number of attempts and would
            // reveal a capability computed twice.
            ++computed;
            const Kind kind = kind_of(form.key);
            if (kind == Kind::panics) panic("the procedure broke");
            ComputedAnswer answer;
            answer.solved = kind != Kind::unsolved;
            answer.outcome = answer.solved ? qo::Outcome::Solved : qo::Outcome::InvalidInput;
            answer.message = answer.solved ? "" : "the length must be positive";
            if (answer.solved) answer.explanation = "because";
            // The figures function receives only the request, so the key travels in it and lets
            // that function look the kind up again.
            answer.request = form.key;
            return answer;
        };
        p.figures = [this](std::string_view, const std::string& request) {
            std::vector<ShownFigure> figures(2);
            figures[0].slug = "curve";
            figures[1].slug = "bars";
            auto picture = std::make_shared<const FigureImage>();
            figures[0].picture = picture;
            // Only the second figure loses its picture, so the report has to name "#bars" and not
            // "#curve".
            figures[1].picture = kind_of(request) == Kind::no_picture ? nullptr : picture;
            return figures;
        };
        p.read = [](std::string_view question) -> Reading {
            ReadingRead read;
            read.hit.model = "m";
            // Undoes the "question " prefix put on in the constructor. A question shorter than the
            // prefix would make substr throw, so tests with other questions replace this function.
            read.hit.key = std::string(question.substr(std::string_view("question ").size()));
            return read;
        };
        // The measure function is passed into a callback and not returned, so it is used only
        // while with_formula_measure is running.
        p.with_formula_measure = [](const std::function<void(const FormulaMeasure&)>& measuring) {
            measuring([](const qo::json::Value& tree, float size) -> std::expected<FormulaSize, std::string> {
                if (tree.as_array()[0].as_string() == "bad") return std::unexpected(std::string("unknown tag"));
                return FormulaSize{size, 1, 1};
            });
        };
        return p;
    }
};

struct VerdictCase {
    const char* name;
    std::vector<std::pair<std::string, Kind>> caps;
    bool has_row;
    bool passes;
    const char* listed;  // a line the report must hold, or ""
    std::size_t solved;
};

TEST(SelftestVerdict, OverAMadeUpModel) {
    // A missing picture or a refused formula fails the run even though the capability itself
    // counts as solved, hence solved is 1 in both of those cases.
    const std::vector<VerdictCase> cases = {
        {"all good", {{"a", Kind::good}, {"b", Kind::good}, {"c", Kind::good}}, true, true, "", 3},
        {"one unsolved", {{"a", Kind::good}, {"b", Kind::unsolved}}, true, false,
         "  not answered: m/b: INVALID_INPUT the length must be positive\n", 1},
        {"not loadable", {{"a", Kind::good}, {"b", Kind::not_loaded}}, true, false,
         "  not answered: m/b: not in the model's data\n", 1},
        {"one panic", {{"a", Kind::good}, {"b", Kind::panics}}, true, false, "  crashed: m/b\n", 1},
        {"a figure without picture", {{"a", Kind::no_picture}}, true, false, "  figure not drawn: m/a#bars\n", 1},
        {"a formula failure", {{"a", Kind::bad_formula}}, true, false,
         "  formula not typeset: m/a: unknown tag\n", 1},
        {"nothing tested", {{"a", Kind::good}}, false, false, "MATH formulas=0 ", 0},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeModel model(c.caps, c.has_row);
        const SelftestResults results = collect_selftest(model.pipeline(), {3, false, stderr});
        const std::string report = selftest_report(results);
        EXPECT_EQ(selftest_passes(results), c.passes);
        EXPECT_TRUE(report.ends_with(c.passes ? "=> PASS\n" : "=> FAIL\n")) << report;
        if (*c.listed) {
            EXPECT_NE(report.find(c.listed), std::string::npos) << report;
        }
        const ModelReport total = total_report(results);
        EXPECT_EQ(total.solved, c.solved);
        // Without a catalogue row no capability is counted, although the manifest still holds one.
        EXPECT_EQ(total.capabilities, c.has_row ? c.caps.size() : 0u);
        EXPECT_EQ(total.solved + total.not_answered.size() + total.crashed.size(), total.capabilities)
            << "a capability is solved, not answered or crashed, once";
    }
}

TEST(SelftestVerdict, SharedWorkMergesInCatalogueOrder) {
    std::vector<std::pair<std::string, Kind>> caps;
    // Every third capability is unsolved: 10 of the 30, which leaves 20 solved ones with two
    // figures and an explanation each.
    for (int i = 0; i < 30; ++i) caps.emplace_back("k" + std::to_string(i), i % 3 == 0 ? Kind::unsolved : Kind::good);
    FakeModel model(caps);
    // Several workers share the 30 capabilities and finish in no fixed order, so the merged list
    // must be put back in catalogue order.
    const SelftestResults results = collect_selftest(model.pipeline(), {4, false, stderr});
    EXPECT_EQ(model.computed.load(), 30) << "each capability computed once";
    // Catalogue order: topic "first" (even positions), then "second".
    std::vector<std::string> expected;
    // Gives k0, k6, k12, k18, k24 from the first topic and then k3, k9, k15, k21, k27 from the
    // second.
    for (int topic = 0; topic < 2; ++topic) {
        for (int i = topic; i < 30; i += 2) {
            if (i % 3 == 0) expected.push_back("m/k" + std::to_string(i) + ": INVALID_INPUT the length must be positive");
        }
    }
    ASSERT_EQ(results.models.size(), 1u);
    EXPECT_EQ(results.models[0].report.not_answered, expected);
    EXPECT_EQ(results.models[0].report.figures, 2u * 20);
    EXPECT_EQ(results.models[0].report.capabilities_with_figures, 20u);
    EXPECT_EQ(results.models[0].report.explained, 20u);
    // Questions and conditions are checked for every capability, also for the 10 that were not
    // solved.
    EXPECT_EQ(results.ask.example_questions, 30u);
    EXPECT_EQ(results.math.conditions, 30u);
    EXPECT_EQ(results.math.conditions_typeset, 30u);
}

TEST(SelftestVerdict, PanicsAreSilentUnlessVerbose) {
    FakeModel model({{"a", Kind::panics}});
    const SelftestPipeline pipeline = model.pipeline();
    ::testing::internal::CaptureStderr();
    // The results are not needed here. The capture spans the whole run, so a report from any
    // worker thread would be caught.
    collect_selftest(pipeline, {2, false, stderr});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // A file of its own keeps the progress lines apart from the panic report, which goes to
    // stderr.
    std::FILE* verbose_out = std::tmpfile();
    ::testing::internal::CaptureStderr();
    collect_selftest(pipeline, {2, true, verbose_out});
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("the procedure broke"), std::string::npos);
    // The stream was last written to, so it has to be repositioned before it can be read.
    std::rewind(verbose_out);
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, verbose_out), nullptr);
    EXPECT_STREQ(line, "start m\n");
    std::fclose(verbose_out);

    ::testing::internal::CaptureStderr();
    // Reports a panic directly, outside any run. A silencing hook left behind by the quiet run
    // would swallow this text.
    report_panic("after the run", "here");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("after the run"), std::string::npos)
        << "the hook of before the run is back";
}

TEST(SelftestChecks, QuestionsCountOwnReadingsAndTopSix) {
    FakeModel model({{"own", Kind::good}, {"other", Kind::good}, {"alternative", Kind::good}, {"none", Kind::good}});
    // An empty question is skipped and not counted, so "none" adds to no total.
    model.manifest.caps.at("none").question.clear();
    CapData unread;
    unread.question = "question unread";
    model.manifest.caps.emplace("unread", std::move(unread));
    // The capability is in the manifest but in no catalogue topic. It is still counted, so the
    // check goes by the manifest's order.
    model.manifest.cap_order.push_back("unread");
    SelftestPipeline pipeline = model.pipeline();
    pipeline.read = [](std::string_view question) -> Reading {
        ReadingRead read;
        read.hit.model = "m";
        if (question == "question own") read.hit.key = "own";
        if (question == "question other") read.hit.key = "elsewhere";
        if (question == "question alternative") {
            read.hit.key = "elsewhere";
            read.alternatives = {model_hit("x"), model_hit("alternative")};
        }
        // A question that could not be read counts as asked, but its suggestions do not count
        // towards the top six, even when the right key is among them.
        if (question == "question unread") return ReadingNotRead{"no", {model_hit("unread")}};
        return read;
    };
    AskCounts counts;
    check_questions(pipeline, "m", model.manifest, counts);
    // Asked are own, other, alternative and unread. Only own is read as itself; the top six adds
    // alternative, found as the second of the other readings.
    EXPECT_EQ(counts.example_questions, 4u);
    EXPECT_EQ(counts.read_as_own, 1u);
    EXPECT_EQ(counts.own_in_top6, 2u);
}

TEST(SelftestChecks, FormulaFailuresComeInManifestOrder) {
    Manifest manifest;
    const auto add = [&](const std::string& key, const char* math, std::vector<std::optional<qo::json::Value>> cond) {
        CapData cap;
        if (math) cap.math = *qo::json::parse_json(math);
        cap.cond_math = std::move(cond);
        // Always one condition more than there are trees, so that conditions without any tree are
        // covered as well.
        cap.conditions.resize(cap.cond_math.size() + 1);
        manifest.caps.emplace(key, std::move(cap));
        manifest.cap_order.push_back(key);
    };
    // "zeta" is added before "alpha" so that manifest order and alphabetical order differ.
    add("zeta", R"(["bad"])", {*qo::json::parse_json(R"(["bad"])")});
    add("alpha", R"(["bad"])", {std::nullopt});
    add("text_only", nullptr, {});
    // An equation given as text still counts as a formula, though there is no tree to measure.
    manifest.caps.at("text_only").eq = {{"N = n", 0}};
    add("no_formula", nullptr, {});
    std::vector<float> sizes;
    const FormulaMeasure measure = [&](const qo::json::Value& tree, float size) -> std::expected<FormulaSize, std::string> {
        sizes.push_back(size);
        if (tree.as_array()[0].as_string() == "bad") return std::unexpected(std::string("nope"));
        return FormulaSize{1, 1, 1};
    };
    MathCounts counts;
    check_formulas(measure, "m", manifest, counts);
    EXPECT_EQ(counts.failures, (std::vector<std::string>{"m/zeta: nope", "m/zeta (condition): nope", "m/alpha: nope"}));
    // Formulas are measured at 21 and conditions at 15.5. Only three calls are made: zeta's
    // formula, its condition and alpha's formula; the empty condition tree never reaches the
    // measure function.
    EXPECT_EQ(sizes, (std::vector<float>{21.0f, 15.5f, 21.0f}));
    // zeta, alpha and text_only count as formulas, but no_formula doesn't. Conditions are counted
    // from their own list: 2 + 2 + 1 + 1 = 6.
    EXPECT_EQ(counts.formulas, 3u);
    EXPECT_EQ(counts.typeset, 0u);
    EXPECT_EQ(counts.conditions, 6u);
    EXPECT_EQ(counts.conditions_typeset, 0u);
}

TEST(SelftestThreads, CountRule) {
    // An unknown processor count, given as 0, means two threads; otherwise there is one thread per
    // processor, up to 8.
    const std::pair<std::size_t, unsigned> cases[] = {{0, 2}, {1, 1}, {2, 2}, {8, 8}, {16, 8}};
    for (const auto& [processors, threads] : cases) EXPECT_EQ(selftest_thread_count(processors), threads) << processors;
    EXPECT_GE(usable_processors(), 1u);
}

TEST(SelftestThreads, WorkersRunJoinedWithTheirStack) {
    std::atomic<int> ran{0};
    std::atomic<bool> small_stack{false};
    const auto ok = run_workers(3, 64u << 20, [&] {
        pthread_attr_t attributes;
        // Stays 0 if the attributes cannot be read, so a failed query counts as a stack that is
        // too small instead of passing unnoticed.
        std::size_t size = 0;
        if (::pthread_getattr_np(::pthread_self(), &attributes) == 0) {
            ::pthread_attr_getstacksize(&attributes, &size);
            ::pthread_attr_destroy(&attributes);
        }
        if (size < (64u << 20)) small_stack = true;
        ++ran;
    }, [&] { ran += 10; });
    EXPECT_TRUE(ok);
    // Each of the three workers adds 1 and the caller's part adds 10, so 13 shows that both ran
    // the right number of times.
    EXPECT_EQ(ran.load(), 13) << "every worker has ended when the scope returns, the caller's part ran once";
    EXPECT_FALSE(small_stack.load());

    // Silences the expected panic. The hook is put back before the assertion, because a failing
    // ASSERT leaves the test at once and would keep the silent hook for later tests.
    const PanicHook kept = take_panic_hook();
    set_panic_hook([](const PanicInfo&) {});
    // A panic that escapes a worker's function comes back as an error value and does not end the
    // process.
    const auto stopped = run_workers(2, 64u << 20, [] { panic("outside the guarded work"); });
    set_panic_hook(kept);
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.error(), "a self-test worker stopped");
}

}  // namespace
