// The counted-words phase: a count written as a word before the thing an
// integer input counts ("a single mutant", "one generation", "two males")
// fills that input when no number did, and "half" fills the one fraction.
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ask/input_reader_state.h"
#include "ask/number_words.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"

namespace qo::input_reader {

namespace {

// The words after "number of" (or "number n of") in a meaning, up to a stop
// word or a bracket, and each word of a bracket right after them as a phrase
// of its own: "number of males that breed" -> [male]; "number n of taxa
// (species or sequences)" -> [taxon], [species], [sequence]. None when the
// meaning has no "of".
std::vector<std::vector<std::string>> counted_phrases(std::string_view meaning) {
    std::vector<std::vector<std::string>> phrases;
    const std::vector<Token> t = tokenize(meaning);
    for (std::size_t i = 0; i + 2 < t.size(); ++i) {
        if (t[i].lower != "number") continue;
        std::size_t j = i + 1;
        if (t[j].lower != "of" && t[j].kind == TokenKind::Word && t[j].text.size() <= 2 && j + 2 < t.size()) ++j;
        if (t[j].lower != "of") continue;
        std::vector<std::string> phrase;
        for (++j; j < t.size() && t[j].kind == TokenKind::Word && !is_stop_word(t[j].lower); ++j)
            phrase.push_back(normalize_word(t[j].lower));
        if (phrase.empty()) break;
        phrases.push_back(std::move(phrase));
        if (j < t.size() && t[j].text == "(")
            for (++j; j < t.size() && t[j].text != ")"; ++j)
                if (t[j].kind == TokenKind::Word && !is_stop_word(t[j].lower)) phrases.push_back({normalize_word(t[j].lower)});
        break;
    }
    return phrases;
}

// "two dozen", "three score", "a couple of", "five hundred": a word that
// multiplies the count before it. The count word alone is then no count.
bool multiplied(std::span<const Token> t, std::size_t i) {
    static constexpr std::array<std::string_view, 14> multipliers = {
        "dozen", "dozens", "score", "scores", "hundred", "hundreds", "thousand",
        "thousands", "million", "millions", "billion", "lakh", "pairs", "couple"};
    if (i + 1 >= t.size() || t[i + 1].kind != TokenKind::Word) return false;
    const std::string& next = t[i + 1].lower;
    if (next == "pair" || next == "pairs") return i + 2 < t.size() && t[i + 2].lower == "of";
    return std::find(multipliers.begin(), multipliers.end(), next) != multipliers.end();
}

// "two dozen" (24), "three score" (60), "a dozen" (12): a count word, or
// "a", times the dozen or score right after it; never "half a dozen".
std::optional<int> dozens_at(std::span<const Token> t, std::size_t i) {
    if (i + 1 >= t.size() || t[i + 1].kind != TokenKind::Word) return std::nullopt;
    const int size = t[i + 1].lower == "dozen" ? 12 : t[i + 1].lower == "score" ? 20 : 0;
    if (size == 0 || (i + 2 < t.size() && t[i + 2].lower == "of")) return std::nullopt;  // "a score of 12"
    if (t[i].lower == "a") {
        if (i > 0 && (t[i - 1].lower == "half" || t[i - 1].lower == "couple")) return std::nullopt;  // "half a dozen"
        return size;
    }
    const std::optional<int> n = number_word_value(t[i].lower);
    if (!n) return std::nullopt;
    return *n * size;
}

// The count a word at i writes: "one" to "ninety-nine", "single", or a
// dozen or score times a count ("two dozen"); none for a word of a longer
// count ("five" of "twenty five") or one another word multiplies.
std::optional<int> count_at(std::span<const Token> t, std::size_t i) {
    if (t[i].kind != TokenKind::Word) return std::nullopt;
    if (i > 0 && count_in_words(t[i - 1])) return std::nullopt;
    if (i + 1 < t.size() && count_in_words(t[i + 1])) return std::nullopt;
    if (const std::optional<int> dozens = dozens_at(t, i)) return dozens;
    if (multiplied(t, i)) return std::nullopt;
    if (t[i].lower == "single") return 1;
    return count_in_words(t[i]);
}

// Whether the words after the count at i end on the phrase's last word, at
// most one other word ("new", "breeding") before the phrase's own words.
bool counts_phrase(std::span<const Token> t, std::size_t i, const std::vector<std::string>& phrase) {
    const auto in_phrase = [&](const std::string& w) { return std::find(phrase.begin(), phrase.end(), w) != phrase.end(); };
    std::size_t j = i + 1;
    if (j < t.size() && t[j].kind == TokenKind::Word && !in_phrase(normalize_word(t[j].lower))) ++j;
    std::string last;
    for (; j < t.size() && t[j].kind == TokenKind::Word; ++j) {
        std::string w = normalize_word(t[j].lower);
        if (!in_phrase(w)) break;
        last = std::move(w);
    }
    return !last.empty() && last == phrase.back();
}

// "how long to use up half of it", "half conversion": the one word "half"
// fills the one fraction input left.
void read_half(State& state) {
    const InputSpec* fraction = nullptr;
    for (const InputSpec& input : state.procedure.inputs) {
        if (input.type != "number" || state.assigned(input) || !input.reading.fraction) continue;
        if (fraction) return;
        fraction = &input;
    }
    if (!fraction) return;
    std::optional<std::size_t> half;
    for (std::size_t i = 0; i < state.tokens.size(); ++i) {
        if (state.tokens[i].kind != TokenKind::Word || state.tokens[i].lower != "half" || state.used[i]) continue;
        // "half a dozen", "half a million": a count, no fraction.
        if (i + 2 < state.tokens.size() && (state.tokens[i + 1].lower == "a" || state.tokens[i + 1].lower == "an") &&
            multiplied(state.tokens, i + 1))
            return;
        if (half) return;
        half = i;
    }
    if (!half) return;
    state.used[*half] = true;
    state.values.insert_or_assign(fraction->symbol, InputValue::Float{0.5});
}

}  // namespace

void read_counted_words(State& state) {
    read_half(state);
    const std::span<const Token> t = state.tokens;
    for (const InputSpec& input : state.procedure.inputs) {
        if (input.type != "integer" || state.assigned(input)) continue;
        const std::vector<std::vector<std::string>> phrases = counted_phrases(input.read_as());
        const auto counts_one = [&](std::size_t i) {
            return std::any_of(phrases.begin(), phrases.end(), [&](const auto& phrase) { return counts_phrase(t, i, phrase); });
        };
        std::optional<std::pair<std::size_t, int>> found;
        bool twice = false;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const std::optional<int> count = count_at(t, i);
            if (!count || state.used[i] || !counts_one(i)) continue;
            twice = twice || found.has_value();
            found = std::pair{i, *count};
        }
        if (!found || twice) continue;
        state.used[found->first] = true;
        state.values.insert_or_assign(input.symbol, InputValue::Integer{found->second});
    }
}

}  // namespace qo::input_reader
