// The whole of a counted part: "one mutant among 50", "3 mutants out of 50",
// "a mutant in a population of 50", "ab the rest of the 100 haplotypes". The number after the part's count, its
// noun and "among", "out of" or "in" counts the whole, never the part: the
// input the noun names never takes it, and the one other count input does.
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

namespace {

// How far before the number "among", "out of" or "in" may stand ("in a
// population of 50").
constexpr std::size_t max_words_between = 4;
// The weight of the whole's one other count input: any word evidence wins.
constexpr float whole_weight = 0.5f;

bool counts(const Token& t) {
    if (t.kind == TokenKind::Number) return t.value >= 1 && std::isfinite(t.value) && t.value == std::floor(t.value);
    // "the rest aa out of 100": what is left of the whole is a part of it too.
    return t.kind == TokenKind::Word && (t.lower == "a" || t.lower == "an" || t.lower == "single" || t.lower == "rest" ||
                                         t.lower == "remainder" || number_word_value(t.lower).has_value());
}

// The position of "among", "out" (of "out of") or "in" before the number,
// only words between them; none otherwise.
std::optional<std::size_t> whole_word_before(std::span<const Token> t, std::size_t number) {
    for (std::size_t k = number, seen = 0; k-- > 0 && seen <= max_words_between; ++seen) {
        if (t[k].kind != TokenKind::Word) return std::nullopt;
        const std::string& w = t[k].lower;
        if (w == "among" || w == "amongst") return k;
        if (w == "out" && k + 1 < number && t[k + 1].lower == "of") return k;
        // "ab the rest of the 100 haplotypes": the rest is a part of the whole.
        if (w == "of" && k > 0 && (t[k - 1].lower == "rest" || t[k - 1].lower == "remainder")) return k - 1;
        if (w == "in" && k + 1 < number) return k;  // "in a population of 50", never "in 3"
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> part_counted_before(std::span<const Token> t, std::size_t number) {
    const std::optional<std::size_t> word = whole_word_before(t, number);
    if (!word || *word < 2) return std::nullopt;
    // "ab the rest of ...": the noun before "the rest".
    const bool rest = t[*word].lower == "rest" || t[*word].lower == "remainder";
    if (rest && *word >= 2 && t[*word - 1].lower == "the") {
        const Token& noun = t[*word - 2];
        if (noun.kind != TokenKind::Word || is_stop_word(noun.lower)) return std::nullopt;
        return normalize_word(noun.lower);
    }
    const Token& noun = t[*word - 1];
    // "aa out of 100" counts a part of 100 even with its count unsaid; "in" needs one.
    const bool part_word = t[*word].lower != "in";
    if (noun.kind != TokenKind::Word || is_stop_word(noun.lower) || !(part_word || counts(t[*word - 2])))
        return std::nullopt;
    return normalize_word(noun.lower);
}

void weigh_whole_of_a_part(const State& s, std::size_t number, const std::vector<const InputSpec*>& inputs,
                           const std::vector<TextSet>& words, std::vector<float>& row) {
    const std::optional<std::string> part = part_counted_before(s.tokens, number);
    if (!part) return;
    std::vector<std::size_t> others;
    bool named = false;
    for (std::size_t j = 0; j < inputs.size(); ++j) {
        if (words[j].contains(*part)) {
            row[j] = 0.0f;
            named = true;
        } else if (inputs[j]->type == "integer" || inputs[j]->reading.count) {
            others.push_back(j);
        }
    }
    if (!named || others.size() != 1) return;
    for (float score : row)
        if (score > 0.0f) return;
    row[others.front()] = whole_weight;
}

}  // namespace qo::input_reader
