// Whole-clause phrases for compute, reset and tabs; wait with a duration.
#include "intent/view_commands.h"

#include <cmath>

#include "intent/numbers.h"
#include "intent/phrase_sets.h"

namespace qorvel::intent {
namespace {

constexpr const char* kNoCapability = "no capability is open (open one first)";

}  // namespace

Recognition plan_compute_or_reset(const Words& words, std::string_view view) {
    const std::string text = clause_text(words);
    bool compute = false;
    if (is_one_of(text, {"compute", "calculate", "run", "go", "solve", "evaluate", "compute it", "compute this",
                         "compute again", "recompute", "calculate it", "calculate this", "calculate again",
                         "recalculate", "solve it", "run it", "evaluate it", "work it out", "do the math",
                         "compute the answer", "calculate the answer", "update the answer", "refresh", "compute now",
                         "calculate now", "solve this", "run the computation"})) {
        compute = true;
    } else if (is_one_of(text, {"reset", "reset it", "reset everything", "reset the inputs", "reset the values",
                                "restore", "restore the example", "restore the worked example", "undo",
                                "undo my changes", "undo that", "revert", "start over", "back to the worked example",
                                "go back to the worked example", "use the worked example", "default values",
                                "the default values", "restore the defaults", "reset to default",
                                "reset to the defaults", "reset to the worked example", "original values",
                                "use the original values", "put the example back"})) {
    } else {
        return NotMine{};
    }
    if (view != "capability") return Refusal{kNoCapability};
    if (compute) return plan_of(ComputeAction{});
    return plan_of(ResetAction{});
}

Recognition plan_tab(const Words& words, const Screen& screen) {
    const std::string text = clause_text(words);
    TabKind tab;
    if (is_one_of(text, {"inputs", "the inputs", "inputs tab", "show inputs", "show the inputs", "show me the inputs"})) {
        tab = TabKind::inputs;
    } else if (is_one_of(text, {"figures", "the figures", "figures tab", "show figures", "show the figures",
                                "show me the figures", "show the plots", "show the graphs"})) {
        tab = TabKind::figures;
    } else if (is_one_of(text, {"why", "explain", "explain it", "explain this", "explanation", "what this means",
                                "what does it mean", "explain the answer", "what does this mean",
                                "show the explanation", "show what this means", "show me the explanation",
                                "what does the answer mean"})) {
        tab = TabKind::explanation;
    } else {
        return NotMine{};
    }
    if (screen.view != "capability") return Refusal{kNoCapability};
    Plan plan{{TabAction{tab}}, std::nullopt};
    if (tab == TabKind::explanation && screen.explanation) plan.say = *screen.explanation;
    return plan;
}

Recognition plan_wait(const Words& words) {
    std::size_t first = 0;
    while (first < words.size() && !is_one_of(words[first].lower, {"pause", "wait", "hold"})) ++first;
    if (first == words.size()) return NotMine{};
    if (words.size() == 1 || find_phrase(words, "until done") || find_phrase(words, "until it is done")) {
        return plan_of(WaitIdleAction{});
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto number = read_number_at(words, words.size(), i);
        if (!number) continue;
        double ms = 0;
        if (!number->unit || *number->unit == "s") {
            ms = number->value * 1000;
        } else if (*number->unit == "ms") {
            ms = number->value;
        } else if (*number->unit == "min") {
            ms = number->value * 60000;
        } else {
            return NotMine{};
        }
        if (!(ms >= 0 && ms <= 600000)) return Refusal{"a wait is at most 10 minutes"};
        return plan_of(WaitAction{static_cast<std::uint64_t>(std::round(ms))});
    }
    return NotMine{};
}

}  // namespace qorvel::intent
