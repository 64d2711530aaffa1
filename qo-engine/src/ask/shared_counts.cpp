// A count the question takes a share of elsewhere: "20 stags and 60 hinds,
// only half of the stags breed", or right where it writes it: "40% of their
// 60 gene copies"; or an input the question states as a share of another
// value: "census size 10,000, but Ne is about a tenth of that".
// The number placed is then not the value the input needs, and the input is
// left empty.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"

namespace qo::input_reader {

namespace {

constexpr std::array<std::string_view, 13> share_words = {"half",  "halves", "third",  "thirds", "quarter",
                                                          "quarters", "fifth", "fifths", "tenth", "tenths",
                                                          "twice", "double", "triple"};
constexpr std::array<std::string_view, 8> determiners = {"the", "those", "these", "its", "our", "their", "all", "them"};

bool listed(std::span<const std::string_view> list, std::string_view w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

// The content word a number counts, right after it ("20 stags"), or none.
std::optional<std::string> counted_noun(std::span<const Token> t, std::size_t number) {
    if (number + 1 >= t.size() || t[number + 1].kind != TokenKind::Word || !is_content_word(t[number + 1].lower))
        return std::nullopt;
    return normalize_word(t[number + 1].lower);
}

// The "of" after a share written from i ("half of", "a tenth of", "30% of"),
// or none.
std::optional<std::size_t> share_at(std::span<const Token> t, std::size_t i) {
    std::size_t of = i + 1;
    if (t[i].kind == TokenKind::Number && i + 1 < t.size() && (t[i + 1].text == "%" || t[i + 1].lower == "percent"))
        of = i + 2;
    else if (t[i].kind != TokenKind::Word || !listed(share_words, t[i].lower))
        return std::nullopt;
    if (of >= t.size() || t[of].lower != "of") return std::nullopt;
    return of;
}

// The last token of a share of the noun written from k ("half of the
// stags", "30% of the stags", "a third of those males"), or none.
std::optional<std::size_t> share_of(std::span<const Token> t, std::size_t k, const std::string& noun) {
    const std::optional<std::size_t> of = share_at(t, k);
    if (!of) return std::nullopt;
    std::size_t i = *of + 1;
    if (i < t.size() && listed(determiners, t[i].lower)) ++i;
    if (i < t.size() && t[i].kind == TokenKind::Word && normalize_word(t[i].lower) == noun) return i;
    return std::nullopt;
}

// "Ne is (about) a tenth of", "Ne = half of": the input's symbol followed by
// a share of something; the last token of the share, or none.
std::optional<std::size_t> stated_as_share(std::span<const Token> t, std::size_t k) {
    static constexpr std::array<std::string_view, 8> between = {"is", "was", "=", "about", "roughly", "only",
                                                                "just", "approximately"};
    std::size_t i = k + 1;
    while (i < t.size() && i <= k + 4 && (listed(between, t[i].lower) || t[i].lower == "a" || t[i].lower == "one")) ++i;
    if (i == k + 1 || i >= t.size()) return std::nullopt;
    return share_at(t, i);
}

// The input written as a share of another value by its own symbol.
void set_aside_shares_by_symbol(State& s) {
    const std::span<const Token> t = s.tokens;
    for (const InputSpec& input : s.procedure.inputs) {
        const auto value = s.values.find(input.symbol);
        if (value == s.values.end()) continue;
        for (std::size_t k = 0; k < t.size(); ++k) {
            if (t[k].kind != TokenKind::Word || t[k].text != input.symbol) continue;
            const std::optional<std::size_t> end = stated_as_share(t, k);
            if (!end) continue;
            s.add_doubt({DoubtKind::SharedCount,
                         "'" + written_text(t, k, *end) + "' states " + input.symbol + " as a share of another value",
                         written_text(t, k, *end), input.symbol});
            s.values.erase(value);
            break;
        }
    }
}

// The count of a noun the question takes a share of elsewhere.
void set_aside_shared_nouns(State& s) {
    const std::span<const Token> t = s.tokens;
    for (const auto& [number, at] : s.pairs) {
        const InputSpec& input = s.procedure.inputs[at];
        const auto value = s.values.find(input.symbol);
        if (value == s.values.end()) continue;
        const std::optional<std::string> noun = counted_noun(t, number);
        if (!noun) continue;
        for (std::size_t k = 0; k < t.size(); ++k) {
            if (k == number) continue;
            const std::optional<std::size_t> end = share_of(t, k, *noun);
            if (!end) continue;
            s.add_doubt({DoubtKind::SharedCount,
                         "'" + written_text(t, k, *end) + "' changes " + t[number].text + " " + t[number + 1].text +
                             ", which " + input.symbol + " would take",
                         written_text(t, k, *end), input.symbol});
            s.values.erase(value);
            break;
        }
    }
}

// Whether an input declared a fraction took a value: a share the question
// writes is then that value.
bool fraction_taken(const State& s) {
    return std::any_of(s.procedure.inputs.begin(), s.procedure.inputs.end(),
                       [&](const InputSpec& in) { return in.reading.fraction && s.assigned(in); });
}

// "40% of their 60 gene copies", "24 of their 60 gene copies" (24 placed
// nowhere): a number of things right after a share and "of" is the whole
// the share is taken of, no part, unless the share is a fraction's value.
void set_aside_shared_wholes(State& s) {
    const std::span<const Token> t = s.tokens;
    // "convert 25% of 2 mM substrate": the share is a fraction's value, and
    // the whole another input's.
    if (fraction_taken(s)) return;
    for (const auto& [number, at] : s.pairs) {
        const InputSpec& input = s.procedure.inputs[at];
        const auto value = s.values.find(input.symbol);
        if (value == s.values.end() || number < 2 || !counted_noun(t, number)) continue;
        const std::size_t of = number >= 3 && listed(determiners, t[number - 1].lower) ? number - 2 : number - 1;
        if (t[of].lower != "of") continue;
        for (std::size_t k = of >= 2 ? of - 2 : 0; k < of; ++k) {
            // "24 of their 60 gene copies", the part placed on no input, is
            // a share too.
            const bool part = k + 1 == of && t[k].kind == TokenKind::Number && !s.input_of_number(k);
            if (share_at(t, k) != of && !part) continue;
            s.add_doubt({DoubtKind::SharedCount,
                         "'" + written_text(t, k, number) + "' takes a share of " + t[number].text + ", which " +
                             input.symbol + " would take",
                         written_text(t, k, number), input.symbol});
            s.values.erase(value);
            break;
        }
    }
}

// "half of the founders died", "a fifth of the paint marks had worn off",
// "twice as common as the rarest": a share or a multiple of something the
// question names, which no input took: a value the reader cannot place
// changes the answer.
void doubt_unplaced_shares(State& s) {
    const std::span<const Token> t = s.tokens;
    if (fraction_taken(s)) return;
    for (std::size_t k = 0; k + 2 < t.size(); ++k) {
        std::optional<std::size_t> end;
        if (const std::optional<std::size_t> of = share_at(t, k);
            of && (t[k].kind != TokenKind::Number || !s.input_of_number(k)) && *of + 1 < t.size() &&
            listed(determiners, t[*of + 1].lower))
            end = *of + 1;
        const bool multiple = (is_word(t[k], "twice") || is_word(t[k], "thrice") || is_word(t[k], "half")) &&
                              is_word(t[k + 1], "as");
        if (multiple) end = k + 1;
        if (!end) continue;
        const std::string written = written_text(t, k, *end);
        if (std::any_of(s.doubts.begin(), s.doubts.end(), [](const Doubt& d) { return d.kind == DoubtKind::SharedCount; }))
            return;
        s.add_doubt({DoubtKind::SharedCount, "'" + written + "' changes a value by a share this reader does not place",
                     written, {}});
        return;
    }
}

}  // namespace

void set_aside_shared_counts(State& s) {
    set_aside_shares_by_symbol(s);
    set_aside_shared_nouns(s);
    set_aside_shared_wholes(s);
    doubt_unplaced_shares(s);
}

}  // namespace qo::input_reader
