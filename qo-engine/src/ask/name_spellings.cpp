// Misspelt name words read as the name word they are one edit from.
#include "ask/name_spellings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ask/question_words.h"
#include "ask/reader_words.h"

namespace qo {

namespace {

constexpr std::size_t min_spelt_letters = 5;
constexpr std::size_t min_surname_letters = 6;
constexpr std::size_t min_common_word_letters = 8;

// Counts written in words are read as numbers, never respelt ("eight" is no
// "height").
bool counting_word(std::string_view w) {
    static constexpr std::array<std::string_view, 14> tens = {
        "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen",
        "twenty",   "thirty",   "forty",   "fifty",   "sixty",     "seventy",  "eighty"};
    return is_number_word(w) || w == "ninety" || w == "hundred" || w == "thousand" || w == "million" ||
           std::find(tens.begin(), tens.end(), w) != tens.end();
}

bool small_letters(std::string_view w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool capitals_only(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Names are written with a capital and then small letters ("Shanon",
// "Michealis-Menton").
bool written_as_a_name(std::string_view text) {
    return !text.empty() && text[0] >= 'A' && text[0] <= 'Z' && !capitals_only(text);
}

// For a word written as a name: surnames of six letters or more, and other
// name words of seven; shorter ones have everyday words one edit away
// ("print" for "point"). For a word in small letters only the longer
// common words of the names ("diverisity"): everyday words lie one edit
// from surnames ("marker" for "Parker").
bool spelling_target(const AskIndex& index, std::string_view name, bool as_a_name) {
    const bool surname = index.proper_names.contains(name);
    if (!as_a_name) return !surname && name.size() >= min_common_word_letters;
    return name.size() >= min_surname_letters + (surname ? 0 : 1);
}

// The one name word `w` is a misspelling of, if it is one.
std::optional<std::string> spelt_name_word(const AskIndex& index, std::string_view w, bool as_a_name) {
    if (w.size() < min_spelt_letters || !small_letters(w) || counting_word(w)) return std::nullopt;
    if (index.rarity.contains(normalize_word(w)) || is_stop_word(w)) return std::nullopt;
    std::optional<std::string> found;
    for (const std::string& name : index.any_name_words) {
        if (!spelling_target(index, name, as_a_name) || !one_edit_apart(w, name)) continue;
        if (found) return std::nullopt;  // two name words: no telling which
        found = name;
    }
    return found;
}


// The word with each misspelt piece read as its name word; none when no
// piece changes.
std::optional<std::string> respelt(const AskIndex& index, std::string_view lower, bool as_a_name) {
    std::string out;
    bool changed = false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = lower.find('-', start);
        const std::string_view piece = lower.substr(start, dash == std::string_view::npos ? dash : dash - start);
        const std::optional<std::string> name = spelt_name_word(index, piece, as_a_name);
        out += name ? std::string_view(*name) : piece;
        changed = changed || name.has_value();
        if (dash == std::string_view::npos) break;
        out += '-';
        start = dash + 1;
    }
    if (!changed) return std::nullopt;
    return out;
}

}  // namespace

// Whether b is a with one letter changed, added or dropped, or with two
// neighbouring letters swapped; a itself is not.
bool one_edit_apart(std::string_view a, std::string_view b) {
    if (a.size() > b.size()) std::swap(a, b);
    if (b.size() - a.size() > 1) return false;
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i]) ++i;
    if (i == b.size()) return false;  // the same word
    if (a.size() < b.size()) return a.substr(i) == b.substr(i + 1);
    if (a.substr(i + 1) == b.substr(i + 1)) return true;
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
}

std::vector<Token> correct_name_spellings(const AskIndex& index, std::vector<Token> tokens) {
    for (Token& t : tokens) {
        if (t.kind != TokenKind::Word || capitals_only(t.text) || index.rarity.contains(t.lower)) continue;
        if (std::optional<std::string> word = respelt(index, t.lower, written_as_a_name(t.text))) t.lower = std::move(*word);
    }
    return tokens;
}

}  // namespace qo
