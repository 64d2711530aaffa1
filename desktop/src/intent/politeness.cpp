// Leading and trailing fillers, and the refused words.
#include "intent/politeness.h"

#include <algorithm>
#include <array>

#include "intent/help_text.h"

namespace qorvel::intent {
namespace {

// Trims courtesy words from both ends of a sentence and turns away sentences that ask for
// something the program does not do. The planner strips first, then checks the remaining words
// against the refused list before it cuts them into clauses. Stripping repeats until a pass
// removes nothing, since one removal can expose another filler.
constexpr std::array<std::string_view, 28> kLeadingFillers = {
    "please", "can you", "could you", "would you", "will you", "can i", "i want to", "i'd like to",
    "i would like to", "id like to", "let's", "lets", "let me", "now", "then", "ok", "okay", "hey",
    "so", "and", "also", "just", "kindly", "go ahead and", "try to", "i need to", "you should", "next"};
constexpr std::array<std::string_view, 8> kTrailingFillers = {",", "!", "me", "you", "for", "thank", "please", "thanks"};
constexpr std::array<std::string_view, 6> kProtecting = {"a", "show", "give", "tell", "for", "the"};
constexpr std::array<std::string_view, 6> kKeepNext = {"one", "plot", "graph", "chart", "figure", "result"};
constexpr std::array<std::string_view, 26> kRefused = {
    "buy", "pay", "send", "post", "kill", "hack", "wipe", "erase", "email", "share", "print", "tweet", "delete",
    "upload", "e-mail", "reboot", "format", "remove", "install", "publish", "restart", "download", "purchase",
    "shutdown", "password", "uninstall"};

template <std::size_t N>
bool in(const std::array<std::string_view, N>& set, std::string_view word) {
    return std::ranges::find(set, word) != set.end();
}

// Counts words by their spaces, so a table phrase needs single spaces: "go ahead and" gives 3.
std::size_t phrase_length(std::string_view phrase) { return std::ranges::count(phrase, ' ') + 1; }

void strip_leading_phrase(Words& words) {
    for (std::string_view phrase : kLeadingFillers) {
        if (!begins_with_phrase(words, phrase)) continue;
        if (phrase == "next") {
            // A lone "next" stays, and so does "next plot", where the word is part of the command.
            if (words.size() == 1 || in(kKeepNext, words[1].lower)) return;
            words.erase(words.begin(), words.begin() + (words[1].lower == "," ? 2 : 1));
            return;
        }
        words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(phrase_length(phrase)));
        return;
    }
}

}  // namespace

Words strip_politeness(Words words) {
    while (true) {
        const std::size_t before = words.size();
        strip_leading_phrase(words);
        while (!words.empty() && words.front().lower == ",") words.erase(words.begin());
        // Handled before the single fillers, because "for" protects "me" in the loop below. "open
        // it for me , thanks" loses "thanks" and "," in one pass, then "for me" in the next,
        // leaving "open it".
        if (words.size() > 2 && words[words.size() - 2].lower == "for" && words.back().lower == "me") {
            words.resize(words.size() - 2);
            continue;
        }
        while (words.size() > 1 && in(kTrailingFillers, words.back().lower)) {
            // Keeps the object of phrases such as "show me".
            if (in(kProtecting, words[words.size() - 2].lower)) break;
            if (words.back().lower == "me" && words.size() < 3) break;
            words.pop_back();
        }
        if (words.size() == before) return words;
    }
}

std::optional<std::string> refuse_request(const Words& words) {
    for (const Word& word : words) {
        // The first refused word anywhere refuses the whole sentence.
        if (in(kRefused, word.lower)) {
            return "\"" + word.typed +
                   "\" is not something this app does: it computes and shows, offline, and changes nothing on the "
                   "computer. " +
                   std::string(kHelpText);
        }
    }
    return std::nullopt;
}

}  // namespace qorvel::intent
