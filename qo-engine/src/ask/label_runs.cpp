// Numbers that name things, not values: "age classes 1, 2 and 3 hold 40, 25
// and 10 animals", "plots 1, 2 and 3". A plural noun things are numbered by,
// right before a run of consecutive whole numbers from 0 or 1 (two or more,
// joined by commas and "and"), numbers them: the run is set aside before any
// phase reads it as a list. So is a whole number right after a name no
// capability knows, ending its phrase ("the ADH assay (Cary 60, 340 nm)":
// an instrument's).
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "qo/text/unicode.h"

namespace qo::input_reader {

namespace {

bool numbering_noun(const Token& t) {
    static constexpr std::array<std::string_view, 18> nouns = {
        "classes", "stages", "plots", "sites", "quadrats", "ponds", "lanes", "replicates", "occasions",
        "chromosomes", "islands", "strains", "treatments", "patches", "transects", "tubes", "wells", "samples"};
    return t.kind == TokenKind::Word && std::find(nouns.begin(), nouns.end(), t.lower) != nouns.end();
}

bool whole_written(const Token& t) {
    return t.kind == TokenKind::Number && t.value >= 0 && t.value == std::floor(t.value) &&
           t.text.find_first_of(".eE") == std::string::npos;
}

// The number tokens of the run starting at k, if they count on from 0 or 1.
std::vector<std::size_t> counting_run(std::span<const Token> t, std::size_t k) {
    std::vector<std::size_t> run;
    std::size_t i = k;
    while (i < t.size() && whole_written(t[i])) {
        if (!run.empty() && t[i].value != t[run.back()].value + 1) return {};
        if (run.empty() && t[i].value > 1) return {};
        run.push_back(i++);
        if (i + 1 < t.size() && (t[i].text == "," || t[i].lower == "and")) {
            ++i;
            if (i < t.size() && t[i].lower == "and") ++i;  // ", and"
            continue;
        }
        break;
    }
    // The run ends in words or a stop, never in another number.
    if (run.size() < 2 || (i < t.size() && t[i].kind == TokenKind::Number)) return {};
    return run;
}

// "Cary 60", "MiSeq 2": a capitalised word with small letters after it, not
// opening a sentence, that no capability knows and no input is named by.
bool unknown_name(const State& s, std::size_t k) {
    const Token& t = s.tokens[k];
    if (t.kind != TokenKind::Word || t.text.size() < 3 || !(t.text[0] >= 'A' && t.text[0] <= 'Z')) return false;
    if (!std::any_of(t.text.begin() + 1, t.text.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return false;
    if (k == 0 || s.tokens[k - 1].text == "." || s.tokens[k - 1].text == "?" || s.tokens[k - 1].text == "!")
        return false;
    if (word_rarity(s.index, normalize_word(t.lower)) > 0.0f) return false;
    return std::none_of(s.procedure.inputs.begin(), s.procedure.inputs.end(), [&](const InputSpec& in) {
        return unicode::to_lower(in.symbol) == t.lower;
    });
}

// "7 moths of species 1, 3 of species 2, ...": small whole numbers after
// "of" and one word, twice or more with that word and different numbers,
// number the things the word names.
void set_aside_numbered_ofs(State& s) {
    constexpr double max_label = 20;
    const std::span<const Token> t = s.tokens;
    // The number token of each "of <word> <number>", by the word.
    TextMap<std::vector<std::size_t>> numbered;
    for (std::size_t k = 0; k + 2 < t.size(); ++k)
        if (t[k].lower == "of" && t[k + 1].kind == TokenKind::Word && whole_written(t[k + 2]) &&
            t[k + 2].value <= max_label)
            numbered[t[k + 1].lower].push_back(k + 2);
    for (const auto& [word, numbers] : numbered) {
        const bool differ = std::any_of(numbers.begin(), numbers.end(),
                                        [&](std::size_t k) { return t[k].value != t[numbers.front()].value; });
        if (!differ) continue;
        for (std::size_t k : numbers) s.used[k] = true;
    }
}

}  // namespace

void set_aside_label_runs(State& s) {
    set_aside_numbered_ofs(s);
    const std::span<const Token> t = s.tokens;
    // "Cary 60," but not "Drosophila 20 generations": the number ends its phrase.
    const auto ends_phrase = [&](std::size_t k) {
        return k + 1 == t.size() || (t[k + 1].kind == TokenKind::Symbol &&
                                     std::string_view(",;:.)").find(t[k + 1].text) != std::string_view::npos);
    };
    for (std::size_t k = 1; k < t.size(); ++k)
        if (whole_written(t[k]) && t[k].space_before && ends_phrase(k) && unknown_name(s, k - 1)) s.used[k] = true;
    for (std::size_t k = 0; k + 2 < t.size(); ++k) {
        if (!numbering_noun(t[k])) continue;
        for (std::size_t i : counting_run(t, k + 1)) s.used[i] = true;
    }
}

}  // namespace qo::input_reader
