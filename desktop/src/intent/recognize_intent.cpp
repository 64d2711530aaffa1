// The planner's entry: a sentence and the window's snapshot into a plan of
// actions, a text to say, or a refusal. Each clause goes down a fixed
// cascade of recognisers; the planned clause then updates the picture of
// the window that later clauses see.
#include <cmath>
#include <functional>

#include "automation/intent_plan.h"
#include "intent/change_input.h"
#include "intent/choose_and_search.h"
#include "intent/clause_order.h"
#include "intent/figures.h"
#include "intent/help_text.h"
#include "intent/open_capability.h"
#include "intent/phrase_sets.h"
#include "intent/politeness.h"
#include "intent/read_out.h"
#include "intent/screen_changes.h"
#include "intent/sentence.h"
#include "intent/set_input.h"
#include "intent/units.h"
#include "intent/view_commands.h"
#include "intent/window_phrases.h"
#include "intent/numbers.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel {
namespace {

using namespace intent;

constexpr std::size_t kLongestSentence = 2000;

bool is_symbol_word(const std::string& typed) {
    if (typed.empty() || typed.size() > 6) return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!letter(typed[0])) return false;
    int capitals = 0;
    bool has_digit = false;
    for (char c : typed) {
        if (!letter(c) && !digit(c) && c != '_') return false;
        capitals += c >= 'A' && c <= 'Z';
        has_digit = has_digit || digit(c);
    }
    if (!has_digit && capitals < 2) return false;
    return !read_unit_at(Words{make_word(typed)}, 1, 0);
}

// The symbol words of every clause, each from the clauses after it; built
// back to front so a long sentence costs one pass.
std::vector<std::vector<std::string>> later_symbol_words(const std::vector<Words>& clauses) {
    std::vector<std::vector<std::string>> out(clauses.size());
    std::vector<std::string> later;
    for (std::size_t c = clauses.size(); c-- > 0;) {
        out[c] = later;
        std::vector<std::string> own;
        for (const Word& w : clauses[c]) {
            if (is_symbol_word(w.typed)) own.push_back(w.typed);
        }
        later.insert(later.begin(), own.begin(), own.end());
    }
    return out;
}

Recognition recognise_clause(const Words& clause, const std::vector<std::string>& symbols, Screen& screen) {
    const std::function<Recognition()> cascade[] = {
        [&] { return plan_window_phrase(clause, screen); },
        [&] { return plan_compute_or_reset(clause, screen.view); },
        [&] { return plan_tab(clause, screen); },
        [&] { return plan_read_out(clause, screen); },
        [&] { return plan_choose_reading(clause, screen); },
        [&] { return plan_change_input(clause, clause.size(), screen); },
        [&] { return plan_set_input(clause, screen); },
        [&] { return plan_open_named_like_figure(clause, symbols, screen); },
        [&] { return plan_figure(clause, screen); },
        [&] { return plan_scroll(clause, screen.view); },
        [&] { return plan_resize(clause); },
        [&] { return plan_wait(clause); },
        [&] { return plan_solve_for(clause, screen); },
        [&] { return plan_search(clause); },
        [&] { return plan_open(clause, symbols); },
    };
    for (const auto& recogniser : cascade) {
        Recognition answer = recogniser();
        if (!std::holds_alternative<NotMine>(answer)) return answer;
    }
    return NotMine{};
}

constexpr double kMostRepeats = 20;

bool answers(const Recognition& answer) { return !std::holds_alternative<NotMine>(answer); }

// Whether the count words of an arithmetic change are its own: "increase Km
// by 10% twice" and "make Km 3 times" are one change, "set Km to 3 twice" is
// a setting repeated.
bool change_reads_count(const Words& clause, const Words& step, const Screen& screen) {
    if (answers(plan_change_input(step, step.size(), screen))) return true;
    return answers(plan_change_input(clause, clause.size(), screen)) && !answers(plan_set_input(step, screen));
}

// Plans one clause, applying its actions to the screen as it goes. A count
// that ends the clause repeats the step, each time against the screen the
// last one left.
Recognition plan_clause(const Words& clause, const std::vector<std::string>& symbols, Screen& screen) {
    Words step = clause;
    int times = 1;
    bool repeated = false;
    if (const auto count = trailing_count(clause)) {
        Words counted(clause.begin(), clause.begin() + static_cast<std::ptrdiff_t>(count->at));
        if (!change_reads_count(clause, counted, screen)) {
            if (!(count->times >= 1 && count->times <= kMostRepeats && count->times == std::floor(count->times))) {
                return Refusal{"a step can be repeated 1 to 20 times"};
            }
            step = std::move(counted);
            times = static_cast<int>(count->times);
            repeated = true;
        }
    }
    Plan plan;
    for (int k = 0; k < times; ++k) {
        Recognition answer = recognise_clause(step, symbols, screen);
        if (!std::holds_alternative<Plan>(answer)) return answer;
        Plan& part = std::get<Plan>(answer);
        if (repeated && part.actions.empty()) return Refusal{"only an action can be repeated"};
        for (Action& action : part.actions) {
            apply_action(screen, action);
            plan.actions.push_back(std::move(action));
        }
        if (k == 0) plan.say = std::move(part.say);
    }
    return plan;
}

// Two or more quantities in a question make it one for the ask box.
bool question_with_quantities(const Words& words) {
    if (!has_any(words, {"?", "how", "what", "find", "which", "compute", "estimate", "calculate", "determine"})) return false;
    int count = 0;
    bool previous = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto number = read_number_at(words, words.size(), i);
        if (number && number->unit && *number->unit != "%" && !previous) ++count;
        previous = number.has_value();
    }
    return count > 1 && is_science_question(words);
}

std::expected<Plan, std::string> not_understood(const Words& words, std::string_view sentence) {
    if (is_science_question(words)) return Plan{{AskAction{std::string(sentence)}}, std::nullopt};
    return std::unexpected("Not understood: \"" + std::string(sentence) + "\". " + std::string(kHelpText));
}

}  // namespace

std::expected<Plan, std::string> recognize_intent(std::string_view sentence, const qo::json::Value& state) {
    const std::string_view trimmed = qo::unicode::trim_white_space(sentence);
    if (trimmed.empty()) return std::unexpected("Say what to do. " + std::string(kHelpText));
    // The sentence is quoted in refusals and copied into actions, both UTF-8.
    if (!qo::utf8::valid(trimmed)) return std::unexpected(std::string("The sentence is not UTF-8 text."));
    if (qo::utf8::length(trimmed) > kLongestSentence) {
        return std::unexpected(std::string("The sentence is longer than 2000 characters."));
    }
    const Words words = strip_politeness(sentence_words(trimmed));
    Screen screen = read_screen(state);
    if (auto refusal = refuse_request(words)) return std::unexpected(*refusal);
    if (question_with_quantities(words)) return Plan{{AskAction{std::string(trimmed)}}, std::nullopt};
    const bool question = is_science_question(words);
    const OrderedClauses ordered = order_clauses(cut_clauses(words), question);
    if (ordered.clauses.empty() && ordered.negated > 0 && !question) {
        return std::unexpected("nothing to do: \"" + std::string(trimmed) + "\" only says what not to do");
    }
    const std::vector<Words>& clauses = ordered.clauses;
    const auto symbols = later_symbol_words(clauses);
    Plan plan;
    for (std::size_t c = 0; c < clauses.size(); ++c) {
        Recognition answer = plan_clause(clauses[c], symbols[c], screen);
        if (auto* refusal = std::get_if<Refusal>(&answer)) return std::unexpected(refusal->text);
        if (std::holds_alternative<NotMine>(answer)) return not_understood(words, trimmed);
        Plan& part = std::get<Plan>(answer);
        for (Action& action : part.actions) plan.actions.push_back(std::move(action));
        if (part.say) plan.say = plan.say ? *plan.say + " " + *part.say : *part.say;
    }
    if (plan.actions.empty() && !plan.say) return not_understood(words, trimmed);
    return plan;
}

}  // namespace qorvel
