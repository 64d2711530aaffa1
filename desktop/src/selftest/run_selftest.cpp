// The self-test run: workers over the capabilities, then the question and
// formula checks, then the report.
#include "selftest/run_selftest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <latch>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "crash/panic.h"
#include "identity/program_identity.h"
#include "platform/thread_start.h"
#include "selftest/capability_check.h"
#include "selftest/manifest_checks.h"
#include "selftest/selftest_report.h"
#include "selftest/selftest_threads.h"

namespace qorvel {

namespace {

// Runs the self-test in one pass. A flat list of work items is built from the pipeline; worker
// threads claim indices from a shared atomic counter and write into a vector with one slot per
// item. Meanwhile the calling thread opens the formula measure, waits on a latch for the workers,
// then checks questions and formulas. Only after the join are the slots folded into one report per
// model, so the order of the model table survives whatever the scheduling was. run_selftest wraps
// this with timing, printing and the exit code.
void silent_panic_hook(const PanicInfo&) {}

// One unit of the workers' shared work: a capability of a model, or the
// bare start of a model that has none.
struct WorkItem {
    std::size_t model = 0;
    std::optional<std::string> key;
    bool first_of_model = false;
};

// Items are grouped by model in table order. With capabilities a and b on model 0 and no catalogue
// row for model 1, the list is {0, a, first}, {0, b}, {1, no key, first}.
std::vector<WorkItem> work_items(const SelftestPipeline& pipeline) {
    std::vector<WorkItem> items;
    for (std::size_t m = 0; m < pipeline.model_ids.size(); ++m) {
        const std::size_t first = items.size();
        if (const IndexModel* row = pipeline.catalogue_row(pipeline.model_ids[m])) {
            for (const IndexTopic& topic : row->topics) {
                for (const CapabilityTriple& cap : topic.caps) items.push_back({m, cap.key, false});
            }
        }
        // Nothing was pushed for this model, so a keyless item takes its place; this also
        // guarantees that items[first] exists below.
        if (items.size() == first) items.push_back({m, std::nullopt, false});
        items[first].first_of_model = true;
    }
    return items;
}

// Apart from the counter it holds only references, so what they refer to must outlive the workers.
struct SharedWork {
    const SelftestPipeline& pipeline;
    const SelftestOptions& options;
    const std::vector<WorkItem>& items;
    std::vector<CapabilityCheck>& checks;  // one slot per item, each written by one worker
    std::atomic<std::size_t> next{0};
};

void selftest_worker(SharedWork& work) {
    for (;;) {
        // fetch_add hands each index to a single worker, which lets checks[i] be written without a
        // lock. With 3 items and 2 workers the counter ends at 5, since each worker leaves on its
        // own index past the end.
        const std::size_t i = work.next.fetch_add(1);
        if (i >= work.items.size()) return;
        const WorkItem& item = work.items[i];
        const std::string& model = work.pipeline.model_ids[item.model];
        if (item.first_of_model && work.options.verbose) {
            fmt::print(work.options.verbose_out, "start {}\n", model);
            std::fflush(work.options.verbose_out);
        }
        if (item.key) {
            work.checks[i] = check_capability(work.pipeline, model, *item.key);
        } else {
            // Equal start and end give a model without capabilities a span of zero, so its row
            // shows 0 ms.
            work.checks[i].started = work.checks[i].ended = std::chrono::steady_clock::now();
        }
    }
}

// The checks of each model added up in catalogue order; a model's time runs
// from its first capability's start to its last one's end.
std::vector<TestedModel> model_reports(const SelftestPipeline& pipeline, const std::vector<WorkItem>& items,
                                       const std::vector<CapabilityCheck>& checks) {
    std::vector<TestedModel> models;
    for (const std::string& id : pipeline.model_ids) models.push_back({id, {}});
    std::vector<std::optional<std::pair<std::chrono::steady_clock::time_point, std::chrono::steady_clock::time_point>>>
        spans(models.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto& span = spans[items[i].model];
        if (!span) span.emplace(checks[i].started, checks[i].ended);
        // Capabilities of one model may overlap on different workers, so the outer span is taken
        // and not the sum: 10 to 40 ms and 20 to 90 ms give 80 ms.
        span->first = std::min(span->first, checks[i].started);
        span->second = std::max(span->second, checks[i].ended);
        if (items[i].key) add_check(models[items[i].model].report, checks[i]);
    }
    for (std::size_t m = 0; m < models.size(); ++m) {
        if (spans[m]) {
            models[m].report.elapsed_ms =
                std::chrono::duration<double, std::milli>(spans[m]->second - spans[m]->first).count();
        }
    }
    return models;
}

// The models whose questions and formulas are checked: those with a
// catalogue row and a manifest.
std::vector<std::pair<std::string_view, const Manifest*>> checked_manifests(const SelftestPipeline& pipeline) {
    // The views point into pipeline.model_ids, so the result must not outlive the pipeline.
    std::vector<std::pair<std::string_view, const Manifest*>> checked;
    for (const std::string& id : pipeline.model_ids) {
        if (pipeline.catalogue_row(id) == nullptr) continue;
        if (const Manifest* manifest = pipeline.manifest(id)) checked.emplace_back(id, manifest);
    }
    return checked;
}

// The panic hook swapped for a silent one until restored (once).
class QuietPanics {
public:
    explicit QuietPanics(bool quiet) {
        if (!quiet) return;
        kept_ = take_panic_hook();
        set_panic_hook(silent_panic_hook);
    }
    // Emptying kept_ makes a second call do nothing, as does building the object with quiet false;
    // collect_selftest relies on this by calling restore in two places.
    void restore() {
        if (kept_) set_panic_hook(std::move(*kept_));
        kept_.reset();
    }

private:
    std::optional<PanicHook> kept_;
};

}  // namespace

SelftestResults collect_selftest(const SelftestPipeline& pipeline, const SelftestOptions& options) {
    SelftestResults results;
    results.threads = options.threads;
    const std::vector<WorkItem> items = work_items(pipeline);
    // Sized in full before the threads start and not resized while they run, since a reallocation
    // would move slots that workers are writing to.
    std::vector<CapabilityCheck> checks(items.size());
    SharedWork work{pipeline, options, items, checks};
    const auto checked = checked_manifests(pipeline);

    QuietPanics quiet(!options.verbose);
    // The question and formula checks follow the workers; the formula
    // check's fonts bake on this thread while the workers run.
    std::latch workers_done(options.threads);
    const auto worker = [&work, &workers_done] {
        // Counting down in a destructor also covers a body left by an exception; otherwise the
        // wait on the calling thread would never return.
        struct CountDown {
            std::latch& latch;
            ~CountDown() { latch.count_down(); }
        } count_down{workers_done};
        selftest_worker(work);
    };
    const auto checks_after_workers = [&] {
        if (checked.empty()) return;
        pipeline.with_formula_measure([&](const FormulaMeasure& measure) {
            workers_done.wait();
            // The workers are past their work here, so the kept hook comes back before the checks
            // on this thread, whose panics are then reported as usual.
            quiet.restore();
            for (const auto& [id, manifest] : checked) check_questions(pipeline, id, *manifest, results.ask);
            for (const auto& [id, manifest] : checked) check_formulas(measure, id, *manifest, results.math);
        });
    };
    const auto ran = run_workers(options.threads, kWorkerStackSize, worker, checks_after_workers);
    // Covers the paths where the callback did not run: no model to check, or a thread that failed
    // to start. It comes before panic so that the error goes through the restored hook.
    quiet.restore();
    if (!ran) panic(ran.error());

    results.models = model_reports(pipeline, items, checks);
    return results;
}

bool selftest_verbose_from_environment() { return std::getenv("QORVEL_SELFTEST_VERBOSE") != nullptr; }

int run_selftest() {
    // Taken before the pipeline is built, so total_seconds includes that set-up as well as the
    // run, but not the writing of the report.
    const auto started = std::chrono::steady_clock::now();
    const SelftestPipeline pipeline = program_pipeline();
    fmt::print("{}", selftest_header(app_title(), pipeline.model_ids.size()));
    std::fflush(stdout);
    SelftestOptions options;
    options.verbose = selftest_verbose_from_environment();
    options.threads = selftest_thread_count(usable_processors());
    SelftestResults results = collect_selftest(pipeline, options);
    results.total_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    fmt::print("{}", selftest_report(results));
    std::fflush(stdout);
    return selftest_passes(results) ? 0 : 1;
}

}  // namespace qorvel
