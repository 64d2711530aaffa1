// Checking one capability's worked example and counting it into a report.
#include "selftest/capability_check.h"

#include <fmt/format.h>

#include "crash/panic.h"

namespace qorvel {

// Runs one worked example through the pipeline's load, compute and figure steps inside a guard,
// then classifies what was reached; add_check later folds the result into the model's report. The
// answer and figures live outside the guarded lambda, so they can be examined after it ends, even
// early.
CapabilityCheck check_capability(const SelftestPipeline& pipeline, std::string_view model, std::string_view key) {
    CapabilityCheck check;
    check.label = fmt::format("{}/{}", model, key);
    check.started = std::chrono::steady_clock::now();
    std::optional<ComputedAnswer> answer;
    std::vector<ShownFigure> figures;
    const bool finished = run_guarded([&] {
        // Returning here still counts as finished; the empty `answer` is what later marks the
        // check as not loaded.
        const std::optional<CapabilityForm> form = pipeline.load(model, key);
        if (!form) return;
        answer = pipeline.compute(model, *form);
        if (answer->solved) figures = pipeline.figures(model, answer->request);
    });
    // Taken right after the guard, so the time covers loading, computing and figures, and is set
    // for a crashed run too.
    check.ended = std::chrono::steady_clock::now();
    // Tested before `answer`, because a crash while building figures leaves a solved answer
    // behind. Such a check reports no figures.
    if (!finished) {
        check.result = CapabilityCheck::Result::crashed;
        return check;
    }
    if (!answer) {
        check.result = CapabilityCheck::Result::not_loaded;
    } else if (!answer->solved) {
        check.result = CapabilityCheck::Result::not_solved;
        check.outcome_and_message = fmt::format("{} {}", qo::outcome_code(answer->outcome), answer->message);
    } else {
        check.result = CapabilityCheck::Result::solved;
        check.explained = answer->explanation.has_value();
    }
    check.figures = figures.size();
    for (const ShownFigure& figure : figures) {
        if (!figure.picture) check.figure_slugs_not_drawn.push_back(figure.slug);
    }
    return check;
}

void add_check(ModelReport& report, const CapabilityCheck& check) {
    ++report.capabilities;
    const double ms = check.milliseconds();
    // The strict comparison keeps the earlier of two equally slow checks. Crashed and unsolved
    // checks compete as well.
    if (ms > report.slowest_ms) {
        report.slowest_ms = ms;
        report.slowest = check.label;
    }
    switch (check.result) {
        case CapabilityCheck::Result::crashed:
            report.crashed.push_back(check.label);
            break;
        case CapabilityCheck::Result::not_loaded:
            report.not_answered.push_back(fmt::format("{}: not in the model's data", check.label));
            break;
        case CapabilityCheck::Result::not_solved:
            report.not_answered.push_back(fmt::format("{}: {}", check.label, check.outcome_and_message));
            break;
        case CapabilityCheck::Result::solved:
            ++report.solved;
            if (check.explained) ++report.explained;
            break;
    }
    // Only a solved check can have figures here, since the others never fill the list.
    if (check.figures > 0) {
        ++report.capabilities_with_figures;
        report.figures += check.figures;
        for (const std::string& slug : check.figure_slugs_not_drawn) {
            report.figures_not_drawn.push_back(fmt::format("{}#{}", check.label, slug));
        }
    }
}

}  // namespace qorvel
