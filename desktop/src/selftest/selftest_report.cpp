// The self-test's report lines and verdict.
#include "selftest/selftest_report.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "identity/program_identity.h"

namespace qorvel {

namespace {

// Turns collected results into text and a verdict without changing them. total_report folds the
// per-model reports into one, and both the verdict and the report start from that sum, so the
// SUMMARY counts and PASS or FAIL rest on the same figures. The report is one string built by
// appending in reading order: table, lists, ASK, MATH, SUMMARY. These limits cut only the printed
// lists.
constexpr std::size_t kListedNotAnswered = 40;
constexpr std::size_t kListedNotDrawn = 40;
constexpr std::size_t kListedFormulaFailures = 20;

// An empty total divides by 1, so 0 of 0 gives 0.0 and not NaN; 3 of 8 gives 37.5.
double percent(std::size_t count, std::size_t of) {
    return 100.0 * static_cast<double>(count) / static_cast<double>(of == 0 ? 1 : of);
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Entries past the limit are dropped without a note: 45 entries with a limit of 40 print 40 lines,
// and the full 45 appears only in the summary counts.
void list_lines(std::string& out, std::string_view prefix, const std::vector<std::string>& entries,
                std::size_t limit) {
    const std::size_t shown = std::min(limit, entries.size());
    for (std::size_t i = 0; i < shown; ++i) fmt::format_to(std::back_inserter(out), "  {}: {}\n", prefix, entries[i]);
}

}  // namespace

std::string selftest_header(std::string_view title, std::size_t models) {
    return fmt::format("{} {} self-test: {} models\n", title, kProgramVersion, models);
}

ModelReport total_report(const SelftestResults& results) {
    ModelReport total;
    for (const TestedModel& model : results.models) {
        const ModelReport& r = model.report;
        total.capabilities += r.capabilities;
        total.solved += r.solved;
        total.figures += r.figures;
        total.capabilities_with_figures += r.capabilities_with_figures;
        total.explained += r.explained;
        // This adds up the models' own spans, which may overlap in time, so the sum can exceed the
        // wall time of the run.
        total.elapsed_ms += r.elapsed_ms;
        append(total.not_answered, r.not_answered);
        append(total.crashed, r.crashed);
        append(total.figures_not_drawn, r.figures_not_drawn);
        // The strict comparison keeps the earlier model on a tie: times of 12, 30 and 30 ms leave
        // the second model's label. When no time is above 0 the label stays empty.
        if (r.slowest_ms > total.slowest_ms) {
            total.slowest_ms = r.slowest_ms;
            total.slowest = r.slowest;
        }
    }
    return total;
}

bool selftest_passes(const SelftestResults& results) {
    const ModelReport total = total_report(results);
    // A run that tested nothing has shown nothing to be sound.
    return total.capabilities > 0 && total.solved == total.capabilities && total.crashed.empty() &&
           total.figures_not_drawn.empty() && results.math.failures.empty();
}

std::string selftest_report(const SelftestResults& results) {
    std::string out;
    // The iterator appends to the end of out, as list_lines does, so the two can be mixed and the
    // text stays in call order.
    auto to = std::back_inserter(out);
    // The column widths must match those of the row format in the loop, or the headings drift from
    // their numbers.
    fmt::format_to(to, "{:<26} {:>5} {:>7} {:>8} {:>8} {:>9}\n", "model", "caps", "solved", "figures", "explain", "ms");
    for (const TestedModel& model : results.models) {
        const ModelReport& r = model.report;
        fmt::format_to(to, "{:<26} {:>5} {:>7} {:>8} {:>8} {:>9.0f}\n", model.id, r.capabilities, r.solved, r.figures,
                       r.explained, r.elapsed_ms);
    }
    const ModelReport total = total_report(results);
    list_lines(out, "not answered", total.not_answered, kListedNotAnswered);
    // The list's own size is the limit, so crashes are printed in full.
    list_lines(out, "crashed", total.crashed, total.crashed.size());
    list_lines(out, "figure not drawn", total.figures_not_drawn, kListedNotDrawn);

    const AskCounts& ask = results.ask;
    fmt::format_to(to, "ASK example_questions={} read_as_own_capability={} ({:.1f}%) own_in_top6={} ({:.1f}%)\n",
                   ask.example_questions, ask.read_as_own, percent(ask.read_as_own, ask.example_questions),
                   ask.own_in_top6, percent(ask.own_in_top6, ask.example_questions));

    const MathCounts& math = results.math;
    list_lines(out, "formula not typeset", math.failures, kListedFormulaFailures);
    // shown_as_text is an unsigned difference, so typeset must not exceed formulas. With 200
    // formulas and 197 typeset the line reads 98.50% and shown_as_text=3.
    fmt::format_to(to,
                   "MATH formulas={} typeset={} ({:.2f}%) shown_as_text={} conditions={} "
                   "conditions_with_typeset_math={} failed={}\n",
                   math.formulas, math.typeset, percent(math.typeset, math.formulas), math.formulas - math.typeset,
                   math.conditions, math.conditions_typeset, math.failures.size());

    fmt::format_to(to,
                   "SUMMARY models={} capabilities={} solved={} not_answered={} crashed={} figures={} "
                   "(capabilities with figures {}) figures_not_drawn={} explained={} slowest={:.0f}ms ({}) "
                   "total={:.1f}s threads={} => {}\n",
                   results.models.size(), total.capabilities, total.solved, total.not_answered.size(),
                   total.crashed.size(), total.figures, total.capabilities_with_figures,
                   total.figures_not_drawn.size(), total.explained, total.slowest_ms, total.slowest,
                   results.total_seconds, results.threads, selftest_passes(results) ? "PASS" : "FAIL");
    return out;
}

}  // namespace qorvel
