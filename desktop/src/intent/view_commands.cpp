// Whole-clause phrases for compute, reset and tabs; wait with a duration;
// resizing the window and scrolling a panel.
#include "intent/view_commands.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "automation/action_args.h"

#include "intent/numbers.h"
#include "intent/phrase_sets.h"

namespace qorvel::intent {
namespace {

// Turns the words of one clause into a plan to compute, reset, change tab, wait, resize or scroll.
// The planners are independent and keep no state: one answers NotMine when the words do not fit,
// so that the caller can offer the clause elsewhere, and a Refusal with the reason when a request
// is understood but cannot be met. Compute, reset and tab requests must equal a listed phrase from
// first word to last, while wait, resize and scroll look for telling words inside a longer clause.
constexpr const char* kNoCapability = "no capability is open (open one first)";

// A whole word read as a 32-bit float, signs, exponents, "inf" and "nan" included.
std::optional<float> whole_float(std::string_view text) {
    std::string_view body = text;
    // from_chars takes no leading plus, so one is removed here; a second one, as in "++5", makes
    // the word no number.
    if (!body.empty() && body.front() == '+') body.remove_prefix(1);
    if (body.empty() || body.front() == '+') return std::nullopt;
    float value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    // The number must fill the word: "800px" stops at the p and is turned down. An out-of-range
    // value passes on to the next step.
    if (end != body.data() + body.size() || error == std::errc::invalid_argument) return std::nullopt;
    // from_chars leaves value untouched when out of range, so strtof supplies the limit: "1e50"
    // becomes infinity. The copy adds the terminating null that a string_view may lack.
    if (error == std::errc::result_out_of_range) value = std::strtof(std::string(body).c_str(), nullptr);
    return value;
}

// Without a precision, to_chars writes the fewest digits that read back as the same float: 800
// gives "800". It adds no terminating null, hence the explicit end.
std::string shortest(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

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
    // Tested after the phrases, so that a clause about something else is passed on and not refused
    // for want of an open capability.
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
    // The explanation tab also says its text when the screen holds one; the other two tabs add no
    // words.
    if (tab == TabKind::explanation && screen.explanation) plan.say = *screen.explanation;
    return plan;
}

Recognition plan_wait(const Words& words) {
    std::size_t first = 0;
    while (first < words.size() && !is_one_of(words[first].lower, {"pause", "wait", "hold"})) ++first;
    if (first == words.size()) return NotMine{};
    // A lone "wait" waits for idle, as "until done" does. This comes before the number search, so
    // "wait 5 until done" ignores the 5.
    if (words.size() == 1 || find_phrase(words, "until done") || find_phrase(words, "until it is done")) {
        return plan_of(WaitIdleAction{});
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto number = read_number_at(words, words.size(), i);
        if (!number) continue;
        double ms = 0;
        // A number without a unit counts as seconds: 2 gives 2000 ms, while 1.5 with "min" gives
        // 90000. The first number found decides, and a unit not handled here makes the clause
        // NotMine.
        if (!number->unit || *number->unit == "s") {
            ms = number->value * 1000;
        } else if (*number->unit == "ms") {
            ms = number->value;
        } else if (*number->unit == "min") {
            ms = number->value * 60000;
        } else {
            return NotMine{};
        }
        // The negated range also refuses NaN, which fails both comparisons. Both 0 and 600000
        // pass, and the limit keeps the rounded value inside the integer type.
        if (!(ms >= 0 && ms <= 600000)) return Refusal{"a wait is at most 10 minutes"};
        return plan_of(WaitAction{static_cast<std::uint64_t>(std::round(ms))});
    }
    return NotMine{};
}

Recognition plan_resize(const Words& words) {
    if (!has_any(words, {"size", "resize", "window"})) return NotMine{};
    std::vector<float> numbers;
    for (const Word& w : words) {
        if (const auto value = whole_float(w.lower)) numbers.push_back(*value);
    }
    // The two numbers must be words of their own: "resize to 800 by 600" gives 800 and 600, which
    // are joined as "800x600" for parse_size.
    if (numbers.size() != 2 || !has_any(words, {"by", "x"})) return NotMine{};
    const auto size = parse_size(shortest(numbers[0]) + "x" + shortest(numbers[1]));
    if (!size) return Refusal{size.error()};
    return plan_of(ResizeAction{size->width, size->height});
}

Recognition plan_scroll(const Words& words, std::string_view view) {
    if (!has_word(words, "scroll") && !begins_with_phrase(words, "page down") && !begins_with_phrase(words, "page up")) {
        return NotMine{};
    }
    ScrollAmount amount{ScrollKind::By, 300};
    // The ends outrank the direction: "scroll up to the top" goes to the top, not 300 points up.
    if (has_any(words, {"beginning", "start", "top"})) {
        amount.kind = ScrollKind::Top;
    } else if (has_any(words, {"end", "bottom"})) {
        amount.kind = ScrollKind::Bottom;
    } else if (has_word(words, "up")) {
        amount.points = -300;
    }
    struct Place {
        std::string_view name;
        std::vector<std::string_view> words;
    };
    // Row order settles a clause that names two places: "scroll the answer in the form" finds
    // inputs first. Words must match exactly, so "forms" names no place and the default for the
    // view stands.
    const Place places[] = {{"navigation", {"menu", "list", "sidebar", "navigation"}},
                            {"inputs", {"form", "inputs"}},
                            {"answer", {"answer", "result"}},
                            {"explanation", {"meaning", "explanation"}},
                            {"home", {"models", "cards", "home"}},
                            {"model", {"capabilities", "topics", "model"}}};
    std::string target = view == "model" ? "model" : view == "home" ? "home" : "inputs";
    for (const Place& place : places) {
        if (any_word_in(words, place.words)) {
            target = place.name;
            break;
        }
    }
    return plan_of(ScrollAction{target, amount});
}

}  // namespace qorvel::intent
