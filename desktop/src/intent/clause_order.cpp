// Negations, "first", "before", "after" and repeat counts over a sentence's
// clauses.
#include "intent/clause_order.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "intent/numbers.h"
#include "intent/phrase_sets.h"

namespace qorvel::intent {
namespace {

// The "-ing" forms the planner's commands take after "before" and "after".
constexpr std::pair<std::string_view, std::string_view> kGerunds[] = {
    {"computing", "compute"},     {"calculating", "calculate"}, {"recomputing", "recompute"},
    {"recalculating", "recalculate"}, {"running", "run"},       {"solving", "solve"},
    {"evaluating", "evaluate"},   {"resetting", "reset"},       {"restoring", "restore"},
    {"undoing", "undo"},          {"reverting", "revert"},      {"setting", "set"},
    {"putting", "put"},           {"using", "use"},             {"changing", "change"},
    {"making", "make"},           {"taking", "take"},           {"opening", "open"},
    {"showing", "show"},          {"enlarging", "enlarge"},     {"zooming", "zoom"},
    {"switching", "switch"},      {"turning", "turn"},          {"going", "go"},
    {"increasing", "increase"},   {"decreasing", "decrease"},   {"doubling", "double"},
    {"halving", "halve"},         {"tripling", "triple"},       {"reducing", "reduce"},
    {"raising", "raise"},         {"lowering", "lower"},        {"multiplying", "multiply"},
    {"dividing", "divide"},       {"adding", "add"},            {"subtracting", "subtract"},
    {"scrolling", "scroll"},      {"searching", "search"},      {"choosing", "choose"},
    {"picking", "pick"},          {"waiting", "wait"},          {"pausing", "pause"},
    {"copying", "copy"},          {"closing", "close"},         {"hiding", "hide"},
    {"capturing", "capture"},     {"saving", "save"},           {"entering", "enter"},
    {"typing", "type"},           {"updating", "update"},       {"launching", "launch"},
    {"loading", "load"},          {"displaying", "display"},    {"viewing", "view"},
    {"resizing", "resize"},       {"toggling", "toggle"},       {"explaining", "explain"},
    {"expanding", "expand"},      {"magnifying", "magnify"},    {"giving", "give"},
    {"filling", "fill"},          {"assigning", "assign"},      {"trying", "try"},
    {"cutting", "cut"},           {"bringing", "bring"},        {"jumping", "jump"},
    {"navigating", "navigate"},   {"starting", "start"},        {"pulling", "pull"},
    {"finding", "find"},          {"looking", "look"},          {"grabbing", "grab"},
    {"getting", "get"},           {"dismissing", "dismiss"},    {"boosting", "boost"},
    {"bumping", "bump"},          {"dropping", "drop"},         {"shrinking", "shrink"},
    {"screenshotting", "screenshot"}};

// Matches the whole lower-case word. The view returned points into the static table, so it stays
// valid after `word` is gone.
std::optional<std::string_view> verb_of_gerund(std::string_view word) {
    for (const auto& [gerund, verb] : kGerunds) {
        if (gerund == word) return verb;
    }
    return std::nullopt;
}

// Reads the same table from the other side, so a verb counts as a command only if its "-ing" form
// has a row. A new row therefore also changes how strip_first and add_units split clauses.
bool is_command_verb(std::string_view word) {
    return std::ranges::any_of(kGerunds, [&](const auto& pair) { return pair.second == word; });
}

// Where the command after "before" or "after" begins, when one does:
// "computing", "you compute", "we set".
std::optional<std::size_t> command_after(const Words& words, std::size_t i) {
    if (i + 1 >= words.size()) return std::nullopt;
    if (verb_of_gerund(words[i + 1].lower)) return i + 1;
    // A bare verb right after "before" is not accepted; it needs a pronoun, and the index returned
    // skips that pronoun so it never reaches the command.
    if (is_one_of(words[i + 1].lower, {"you", "i", "we"}) && i + 2 < words.size() && is_command_verb(words[i + 2].lower)) {
        return i + 2;
    }
    return std::nullopt;
}

// The words from `from` on, with a leading "-ing" form made a command.
Words as_command(const Words& words, std::size_t from) {
    // `from` must lie inside `words`, because front() is read next. command_after gives such an
    // index, and add_units keeps that word when it cuts the part.
    Words out(words.begin() + static_cast<std::ptrdiff_t>(from), words.end());
    if (auto verb = verb_of_gerund(out.front().lower)) out.front() = Word{std::string(*verb), std::string(*verb)};
    return out;
}

// `later` and `earlier` are settled while place_units walks the units; `front` and `last` are
// applied afterwards to the whole list, so they override the local order.
enum class Move { stay, front, later, earlier, last };

// One command to carry out. `sequenced` marks a unit that releases the units waiting before it.
struct Unit {
    Words words;
    bool sequenced = false;
    Move move = Move::stay;
};

// "first take a screenshot", "take a screenshot first": the clause goes
// first; the words of "the first figure" stay an ordinal.
bool strip_first(Words& words) {
    // The command verb test separates "first compute" from "first figure", which keeps its
    // ordinal.
    if (words.size() > 1 && words.front().lower == "first" && is_command_verb(words[1].lower)) {
        words.erase(words.begin());
        return true;
    }
    if (words.size() > 2 && words.front().lower == "first" && words[1].lower == "of" && words[2].lower == "all") {
        words.erase(words.begin(), words.begin() + 3);
        // "first of all" with nothing behind it leaves no words and answers false; the empty unit
        // that results is dropped at the end of order_clauses.
        return !words.empty();
    }
    // "compute first" loses its last word, but in "pick the first" the word before shows that
    // "first" is a position.
    if (words.size() > 1 && words.back().lower == "first" &&
        !is_one_of(words[words.size() - 2].lower, {"the", "a", "my", "its", "very"})) {
        words.pop_back();
        return true;
    }
    return false;
}

// Words that only say the clause comes after the others ("afterwards", "in
// that order") go; "last" and "finally" send it to the end. Answers where
// the clause goes.
Move strip_sequence_words(Words& words) {
    Move move = Move::stay;
    if (words.size() > 1 && is_one_of(words.front().lower, {"finally", "lastly", "afterwards", "afterward", "later"})) {
        if (is_one_of(words.front().lower, {"finally", "lastly"})) move = Move::last;
        words.erase(words.begin());
    }
    for (std::string_view phrase : {"in that order", "in this order", "at the end", "in the end"}) {
        const auto at = find_phrase(words, phrase);
        // Each phrase has three words, so this accepts it only as the clause's ending. Cutting it
        // may empty the clause, which order_clauses then skips.
        if (!at || *at + 3 != words.size()) continue;
        if (phrase.ends_with("end")) move = Move::last;
        words.resize(*at);
    }
    if (words.size() > 1 && is_one_of(words.back().lower, {"afterwards", "afterward", "later", "last", "finally"})) {
        // "compute last" moves to the end, while "pick the last" keeps its word because it names a
        // position.
        if (is_one_of(words.back().lower, {"last", "finally"}) && !is_one_of(words[words.size() - 2].lower, {"the", "a"})) {
            move = Move::last;
        } else if (is_one_of(words.back().lower, {"last", "finally"})) {
            return move;
        }
        words.pop_back();
    }
    return move;
}

// One clause into the units it holds: "compute after setting Vmax to 2" is
// two, the setting first.
void add_units(std::vector<Unit>& units, CutClause clause) {
    // Only the first "before" or "after" with a command behind it splits the clause. In "after 3"
    // there is no command, so the scan goes on and the words stay together.
    Words& words = clause.words;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool before = words[i].lower == "before";
        if (!before && words[i].lower != "after") continue;
        // "before that, compute" refers to the unit already placed, so it is marked to go in front
        // of that one.
        if (before && i == 0 && words.size() > 2 && words[1].lower == "that") {
            units.push_back({Words(words.begin() + 2, words.end()), clause.sequenced, Move::earlier});
            return;
        }
        const auto from = command_after(words, i);
        if (!from) continue;
        if (i == 0) {
            // "after setting Km to 3 compute": a later command word ends the
            // "-ing" part even without a comma.
            std::size_t end = *from + 1;
            // For "after setting Km to 3 compute" the scan starts at "Km" and stops at "compute",
            // giving "set Km to 3" and "compute". An article or possessive before the verb marks
            // it as a noun, as in "the change", and the scan passes it.
            while (end < words.size() && !(is_command_verb(words[end].lower) &&
                                           !is_one_of(words[end - 1].lower, {"a", "an", "the", "my", "this", "its"}))) {
                ++end;
            }
            const Words part(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(end));
            // With "after" this part already comes first and stays; with "before" it has to wait
            // for what follows.
            units.push_back({as_command(part, *from), clause.sequenced, before ? Move::later : Move::stay});
            if (end < words.size()) units.push_back({Words(words.begin() + static_cast<std::ptrdiff_t>(end), words.end())});
            return;
        }
        Unit command{as_command(words, *from)};
        Unit rest{Words(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(i))};
        // Here the push order alone sets the sequence: "compute after setting Vmax to 2" pushes
        // the setting first, "set Km to 3 before computing" pushes the setting first too.
        Unit& earlier = before ? rest : command;
        Unit& later = before ? command : rest;
        // The flag goes to the unit pushed first, so waiting units are released ahead of the pair
        // and not between its halves.
        earlier.sequenced = clause.sequenced;
        units.push_back(std::move(earlier));
        units.push_back(std::move(later));
        return;
    }
    units.push_back({std::move(words), clause.sequenced, Move::stay});
}

// "before computing, set Km to 3 and Vmax to 2": the computing waits for the
// clauses up to the next "then", or the end.
std::vector<Unit> place_units(std::vector<Unit> units) {
    std::vector<Unit> placed, waiting;
    for (Unit& unit : units) {
        // Waiting units must be released before this unit is placed: "before computing, set Km to
        // 3, then zoom" runs set, compute, zoom.
        if (unit.sequenced) {
            for (Unit& w : waiting) placed.push_back(std::move(w));
            waiting.clear();
        }
        if (unit.move == Move::later) {
            waiting.push_back(std::move(unit));
        } else if (unit.move == Move::earlier && !placed.empty()) {
            // Goes just ahead of the unit placed last. With nothing placed yet there is nothing to
            // precede, and it is appended like any other.
            placed.insert(placed.end() - 1, std::move(unit));
        } else {
            placed.push_back(std::move(unit));
        }
    }
    for (Unit& w : waiting) placed.push_back(std::move(w));
    // Stable partitions keep the order just built within each group, so two clauses marked `front`
    // still run as spoken.
    std::ranges::stable_partition(placed, [](const Unit& u) { return u.move == Move::front; });
    std::ranges::stable_partition(placed, [](const Unit& u) { return u.move != Move::last; });
    return placed;
}

// "compute without taking a screenshot", "use dark mode instead of light
// mode": the words from "without", "instead of" or "rather than" on are not
// carried out. Answers whether any were cut.
bool cut_negated_tail(Words& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i].lower;
        const bool pair = i + 1 < words.size() && ((w == "instead" && words[i + 1].lower == "of") ||
                                                   (w == "rather" && words[i + 1].lower == "than"));
        if (w == "without" || pair) {
            // A clause that opens with "without" becomes empty here; order_clauses counts that as
            // negated. When words remain, the clause runs and is not counted.
            words.resize(i);
            return true;
        }
    }
    // A closing "instead" only says the clause replaces another.
    if (words.size() > 1 && words.back().lower == "instead") words.pop_back();
    return false;
}

// "don't forget to take a screenshot" asks for the screenshot.
void drop_dont_forget(Words& words) {
    // Has to run before is_negated, which would otherwise drop the clause for its "don't".
    std::size_t i = words.size() > 1 && is_one_of(words[0].lower, {"i", "we"}) ? 1 : 0;
    if (i < words.size() && is_one_of(words[i].lower, {"don't", "dont", "never"})) {
        ++i;
    } else if (i + 1 < words.size() && words[i].lower == "do" && words[i + 1].lower == "not") {
        i += 2;
    } else {
        return;
    }
    // Other negations leave unchanged, for is_negated to judge.
    if (i >= words.size() || words[i].lower != "forget") return;
    ++i;
    if (i < words.size() && words[i].lower == "to") ++i;
    // "don't forget" with nothing after it also stays whole, so it is later left out as a
    // negation.
    if (i < words.size()) words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(i));
}

// A clause that is only a count ("next figure, twice") belongs to the one
// before it.
bool is_count_only(const Words& words) {
    Words with_step{Word{"step", "step"}};
    with_step.insert(with_step.end(), words.begin(), words.end());
    const auto count = trailing_count(with_step);
    return count && count->at == 1;
}

}  // namespace

bool is_negated(const Words& words, bool opens_a_question) {
    std::size_t i = 0;
    // Skips the pronoun so that "we never compute" is judged from "never".
    if (words.size() > 2 && is_one_of(words[0].lower, {"i", "we"})) i = 1;
    const std::size_t left = words.size() - i;
    // A lone "no" or "never" is not a negated clause, since no word follows for it to deny.
    if (left < 2) return false;
    const std::string& w = words[i].lower;
    if (is_one_of(w, {"don't", "dont"})) return true;
    if (is_one_of(w, {"not", "no"})) return !opens_a_question;
    // "never mind" is kept as a clause of its own.
    if (w == "never") return words[i + 1].lower != "mind";
    return left > 2 && w == "do" && words[i + 1].lower == "not";
}

OrderedClauses order_clauses(std::vector<CutClause> clauses, bool question) {
    OrderedClauses out;
    std::vector<Unit> units;
    bool next_first = false;
    for (CutClause& clause : clauses) {
        const bool opens_a_question = question && &clause == &clauses.front();
        drop_dont_forget(clause.words);
        // Runs before the other tests and joins the count to the unit added last, so "next figure,
        // twice" becomes one clause. A count with no unit before it goes on as a clause itself.
        if (!units.empty() && is_count_only(clause.words)) {
            Words& last = units.back().words;
            last.insert(last.end(), clause.words.begin(), clause.words.end());
            continue;
        }
        // The cut is made on every clause that gets here; only one left empty is counted and
        // skipped.
        if (cut_negated_tail(clause.words) && clause.words.empty()) {
            ++out.negated;
            continue;
        }
        if (is_negated(clause.words, opens_a_question)) {
            ++out.negated;
            continue;
        }
        if (clause.words.size() == 1 && clause.words[0].lower == "first") {
            // "first, compute" arrives as two clauses, so the word is remembered for the next one.
            // Negated clauses in between do not use it up.
            next_first = true;
            continue;
        }
        // Reading the flag also clears it, so a lone "first" moves one clause only.
        const bool after_lone_first = std::exchange(next_first, false);
        const Move sequence = strip_sequence_words(clause.words);
        if (clause.words.empty()) continue;
        const bool first = strip_first(clause.words) || after_lone_first;
        const std::size_t from = units.size();
        add_units(units, std::move(clause));
        // Every unit split from this clause gets the same move, which replaces the one add_units
        // chose. `last` is set second and so wins over `front`.
        for (std::size_t u = from; u < units.size(); ++u) {
            if (first) units[u].move = Move::front;
            if (sequence == Move::last) units[u].move = Move::last;
        }
    }
    for (Unit& unit : place_units(std::move(units))) {
        if (!unit.words.empty()) out.clauses.push_back(std::move(unit.words));
    }
    return out;
}

std::optional<RepeatCount> trailing_count(const Words& words) {
    if (words.size() < 2) return std::nullopt;
    const std::string& last = words.back().lower;
    const std::size_t end = words.size() - 1;
    if (last == "once") return RepeatCount{1, end};
    if (last == "twice") return RepeatCount{2, end};
    if (last == "thrice") return RepeatCount{3, end};
    if (last != "times") return std::nullopt;
    // "next 5 more times" ends its number before "more", so the count is 5 and begins at index 1,
    // leaving "next" as the command.
    const std::size_t number_end = end > 0 && words[end - 1].lower == "more" ? end - 1 : end;
    // The number must reach right up to "times" and carry no unit: in "set R to 5 Hz 3 times" the
    // 5 is passed over and the count is 3. Starting at 1 leaves at least one word for the command.
    for (std::size_t p = 1; p < number_end; ++p) {
        const auto number = read_number_at(words, number_end, p);
        if (number && !number->unit && p + number->used == number_end) return RepeatCount{number->value, p};
    }
    return std::nullopt;
}

}  // namespace qorvel::intent
