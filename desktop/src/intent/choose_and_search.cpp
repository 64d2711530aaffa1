// "pick the second result", "use the other reading", "solve for Km",
// "search for enzymes".
#include "intent/choose_and_search.h"

#include <charconv>
#include <string>

#include "intent/named_input.h"
#include "intent/phrase_sets.h"

namespace qorvel::intent {
namespace {

// Turns a sentence's words into a planned choice, solve or search, a refusal that says why, or
// NotMine when the words do not fit. Positions go through read_ordinal, which finds a number
// without holding it to the list's length, so its callers check the range before they plan. A
// choice draws on the closest readings, the other readings or the search results in Screen, while
// solving needs a named input and an open find. "find" opens both solving and searching, so
// plan_search declines it when it is the whole opening.
constexpr std::string_view kSolveVerbs[] = {"solve for", "find", "calculate", "compute", "get", "work out"};
constexpr std::string_view kSearchOpenings[] = {
    "search for", "search", "look for", "look up", "lookup", "find me", "search the app for", "is there", "are there",
    "where is", "where are", "show me capabilities for", "show me capabilities about", "find capabilities for",
    "find capabilities about", "capabilities for", "capabilities about", "find"};

// Fixed ordinals come back even when they exceed `count`; only "last" and "bottom" depend on it,
// giving 5 for a list of 5. With an empty list they set `stop`, which tells the caller to give up
// instead of reading on.
std::optional<std::uint64_t> ordinal_word(std::string_view w, std::uint64_t count, bool& stop) {
    struct Entry {
        std::string_view a, b;
        std::uint64_t value;
    };
    static constexpr Entry kOrdinals[] = {{"first", "1st", 1}, {"top", "top", 1},    {"second", "2nd", 2},
                                          {"third", "3rd", 3}, {"fourth", "4th", 4}, {"fifth", "5th", 5},
                                          {"sixth", "6th", 6}, {"seventh", "7th", 7}, {"eighth", "8th", 8},
                                          {"ninth", "9th", 9}, {"tenth", "10th", 10}};
    for (const Entry& e : kOrdinals) {
        if (w == e.a || w == e.b) return e.value;
    }
    if (w == "last" || w == "bottom") {
        if (count > 0) return count;
        stop = true;
    }
    return std::nullopt;
}

std::string names_joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : "; ") + name;
    return out;
}

Recognition choose_reading(const Words& words, const std::vector<std::string>& list) {
    if (list.empty()) return Refusal{"no other reading is on screen (ask a question first)"};
    const auto n = read_ordinal(words, list.size());
    if (!n) {
        // Reached only when no position was read, so "the second alternative" gives 2 while "the
        // other reading" gives 1.
        if (has_any(words, {"next", "other", "another", "alternative"})) return plan_of(ReadingAction{std::uint64_t{1}});
        return Refusal{"which reading: " + names_joined(list)};
    }
    // "#0" reads as a number, so the lower bound is needed as well as the upper one.
    if (*n >= 1 && *n <= list.size()) return plan_of(ReadingAction{*n});
    return Refusal{"there are " + std::to_string(list.size()) + " other readings, not " + std::to_string(*n)};
}

}  // namespace

std::optional<std::uint64_t> whole_number(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests matter: 18446744073709551616 overflows and sets the error, while "3.5" parses as
    // 3 and is caught because reading ended early.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> read_ordinal(const Words& words, std::uint64_t count) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i].lower;
        bool stop = false;
        if (const auto n = ordinal_word(w, count, stop)) return n;
        // Without this, "last result 2" on an empty list would go on and answer 2.
        if (stop) return std::nullopt;
        if (i + 1 < words.size() && is_one_of(w, {"#", "no", "number", "hit", "match", "result", "option", "figure",
                                                  "reading", "suggestion"})) {
            // The marker and the number may both carry the sign, so "result #3" is read as 3. A
            // next word that is no whole number lets the scan continue.
            std::string_view next = words[i + 1].lower;
            while (next.starts_with('#')) next.remove_prefix(1);
            if (const auto n = whole_number(next)) return n;
        }
        if (w.size() > 1 && w.front() == '#') {
            if (const auto n = whole_number(std::string_view(w).substr(1))) return n;
        }
    }
    return std::nullopt;
}

Recognition plan_choose_reading(const Words& words, const Screen& screen) {
    const bool reading = has_any(words, {"reading", "readings", "closest", "suggestion", "alternative", "interpretation"});
    const bool verb = has_any(words, {"go", "use", "try", "pick", "open", "take", "show", "click", "choose", "select"});
    const bool result_word = has_any(words, {"hit", "one", "match", "entry", "result", "option", "results", "capability"});
    const bool strong = has_any(words, {"pick", "choose", "select"});
    // A word for a reading decides at once, with no verb needed. The closest readings hide the
    // other readings whenever there are some.
    if (reading) return choose_reading(words, screen.closest.empty() ? screen.other_readings : screen.closest);
    // "open the third result" needs both its verb and its noun; "pick the third" passes on the
    // strong verb alone.
    if (!(verb && result_word) && !strong) return NotMine{};
    if (screen.search_results.empty()) {
        // With no search results, "pick the second" can still mean the closest readings on screen.
        if (!screen.closest.empty()) return choose_reading(words, screen.closest);
        if (has_any(words, {"results", "result"})) return Refusal{"there are no search results (search first)"};
        return NotMine{};
    }
    const std::uint64_t count = screen.search_results.size();
    const auto n = read_ordinal(words, count);
    if (!n) return NotMine{};
    if (*n >= 1 && *n <= count) return plan_of(ChooseAction{*n});
    return Refusal{"there are " + std::to_string(count) + " search results, not " + std::to_string(*n)};
}

Recognition plan_solve_for(const Words& words, const Screen& screen) {
    const std::size_t verb = leading_phrase_length(words, kSolveVerbs);
    if (verb == 0) return NotMine{};
    const Words rest(words.begin() + static_cast<std::ptrdiff_t>(verb), words.end());
    // A number or "=" means a value is being given, as in "get Km = 3", so it is not a request to
    // solve.
    if (std::ranges::any_of(rest, [](const Word& w) { return is_number_word(w.lower) || w.lower == "="; })) return NotMine{};
    if (!screen.find_open) return NotMine{};
    const InputMatch match = find_named_input(screen.fields, rest);
    if (const auto* found = std::get_if<const InputField*>(&match)) return plan_of(FindAction{(*found)->symbol});
    return NotMine{};
}

Recognition plan_search(const Words& words) {
    const std::size_t opening = leading_phrase_length(words, kSearchOpenings);
    if (opening == 0) return NotMine{};
    if (opening == 1 && words[0].lower == "find") return NotMine{};
    Words rest;
    for (std::size_t i = opening; i < words.size(); ++i) {
        if (words[i].lower != "?") rest.push_back(words[i]);
    }
    std::size_t first = 0;
    // Filler goes only from the front: "search for the enzymes for milk" keeps "enzymes for milk".
    // If all the words are filler, a SearchAction is still planned, from an empty word list.
    while (first < rest.size() &&
           is_one_of(rest[first].lower, {"a", "an", "on", "to", "the", "for", "any", "some", "with", "about", "stuff",
                                         "things", "related", "anything", "something", "capability", "capabilities"})) {
        ++first;
    }
    return plan_of(SearchAction{join_typed_words(Words(rest.begin() + static_cast<std::ptrdiff_t>(first), rest.end()))});
}

}  // namespace qorvel::intent
