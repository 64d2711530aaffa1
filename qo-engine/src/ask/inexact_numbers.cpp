// Numbers that state no exact value of an input: a bound or an
// approximation before a number ("up to 8", "about 50", "> 0.1"), a range
// ("2-3", "between 30 and 40"), a ratio of two numbers ("1:3"), a count per a number of things ("3 per 1000") and a
// number relative to another value ("30% lower", "0.1 lower"), and a run of numbers
// without commas ("1 1 1 4 9"). Each is taken by no phase and leaves a
// doubt, so its input is asked for.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/reader_words.h"
#include "ask/time_units.h"

namespace qo::input_reader {

namespace {

// The first token of a bound or an approximation written right before the
// number at i, or none. "over", "under" and "within" are left out: "over 10
// generations" is a duration of 10.
std::optional<std::size_t> bound_start(std::span<const Token> t, std::size_t i) {
    static constexpr std::array<std::string_view, 9> single = {"about", "approximately", "around", "roughly", "nearly",
                                                                "almost", "some",  "below",        "above"};
    static constexpr std::array<std::string_view, 4> second = {"to", "least", "most", "than"};
    static constexpr std::array<std::string_view, 6> signs = {">", "<", "≥", "≤", "~", "≈"};
    if (i == 0) return std::nullopt;
    const Token& before = t[i - 1];
    if (std::find(signs.begin(), signs.end(), before.text) != signs.end()) {
        // "5'->3'", "3'<-5'": an arrow, not a bound.
        const bool arrow = (i >= 2 && !before.space_before && (t[i - 2].text == "-" || t[i - 2].text == "=")) ||
                           (before.text == "<" && !t[i].space_before && t[i].text.starts_with('-'));
        return arrow ? std::nullopt : std::optional<std::size_t>(i - 1);
    }
    // ">= 0.1", "<= 5"
    if (before.text == "=" && i >= 2 && (t[i - 2].text == ">" || t[i - 2].text == "<")) return i - 2;
    if (before.kind != TokenKind::Word) return std::nullopt;
    if (std::find(single.begin(), single.end(), before.lower) != single.end()) return i - 1;
    if (i < 2 || std::find(second.begin(), second.end(), before.lower) == second.end()) return std::nullopt;
    const Token& first = t[i - 2];
    if (before.lower == "to" && is_word(first, "up")) return i - 2;
    if ((before.lower == "least" || before.lower == "most") && is_word(first, "at")) return i - 2;
    static constexpr std::array<std::string_view, 5> comparatives = {"more", "less", "fewer", "greater", "lower"};
    if (before.lower == "than" && first.kind == TokenKind::Word &&
        std::find(comparatives.begin(), comparatives.end(), first.lower) != comparatives.end())
        return i - 2;
    return std::nullopt;
}

// "30% lower", "20 % more than", "10% below the residents'": a percentage
// of another value; "aa 0.1 lower": a difference from one. The token after
// the number's last is returned, or 0. "more" and "fewer" after a bare
// number count things ("10 more generations").
std::size_t relative_number(std::span<const Token> t, std::size_t i) {
    static constexpr std::array<std::string_view, 11> comparatives = {
        "lower", "higher", "more", "less", "greater", "smaller", "fewer", "larger", "bigger", "below", "above"};
    const auto comparative = [&](std::size_t k) {
        return k < t.size() && t[k].kind == TokenKind::Word &&
               std::find(comparatives.begin(), comparatives.end(), t[k].lower) != comparatives.end();
    };
    if (i + 1 < t.size() && t[i + 1].text == "%") return comparative(i + 2) ? i + 2 : 0;
    const bool counts = i + 1 < t.size() && (t[i + 1].lower == "more" || t[i + 1].lower == "fewer");
    return comparative(i + 1) && !counts ? i + 1 : 0;
}

// "each projection step is 1 year", "each step is one year": one unit of
// time after the words of each one of a thing sizes that thing; it counts
// no steps, and times in that unit count them. The token where the phrase
// starts, or none. Another size ("each age class is 2 years wide") leaves
// the times for the reader to doubt.
std::optional<std::size_t> size_of_each(std::span<const Token> t, std::size_t i) {
    static constexpr std::array<std::string_view, 5> verbs = {"is", "lasts", "takes", "equals", "represents"};
    constexpr std::size_t max_words = 3;
    const bool one = t[i].kind == TokenKind::Number ? t[i].value == 1 : t[i].lower == "one";
    if (!one || i + 1 >= t.size() || !is_time_word(t[i + 1]) || i < 3) return std::nullopt;
    if (std::find(verbs.begin(), verbs.end(), t[i - 1].lower) == verbs.end()) return std::nullopt;
    for (std::size_t k = i - 1, words = 0; k-- > 0 && words <= max_words; ++words) {
        if (t[k].kind != TokenKind::Word) return std::nullopt;
        if (t[k].lower == "each" || t[k].lower == "every") return words > 0 ? std::optional<std::size_t>(k) : std::nullopt;
    }
    return std::nullopt;
}

// An expression the question writes for a value: two numbers joined by an
// operator ("-5 - 1", "1 + 2k"), a number plus a symbol ("a gap of length
// L costs 5 + L"), or a product or power written tight ("2y", "2^k"), but
// not the "1 + s" or "1 - D" of a formula.
bool free_expression(std::span<const Token> t, std::size_t i) {
    if (written_product(t, i)) return true;
    if (!operator_after(t, i)) return false;
    return t[i + 2].kind == TokenKind::Number || (t[i + 1].text == "+" && t[i].value != 1);
}

// "3 per 1000", "3 mutations per 1000 gametes": the number after "per",
// or 0 when the number at i is no count per a number of things.
std::size_t per_a_number(const State& s, std::size_t i) {
    const std::span<const Token> t = s.tokens;
    std::size_t k = i + 1;
    if (k < t.size() && t[k].kind == TokenKind::Word && t[k].lower != "per") ++k;
    if (k + 1 >= t.size() || !is_word(t[k], "per") || !s.free_number(k + 1)) return 0;
    return k + 1;
}

// Whether an input of the capability is itself a ratio.
bool takes_a_ratio(const Procedure& procedure) {
    return std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [](const InputSpec& input) {
        return is_number_type(input.type) && input.meaning.find("ratio") != std::string::npos;
    });
}

void set_aside(State& s, std::size_t from, std::size_t to, std::string text) {
    s.add_doubt({DoubtKind::InexactNumber, std::move(text), written_text(s.tokens, from, to), {}});
    for (std::size_t k = from; k <= to; ++k)
        if (s.tokens[k].kind == TokenKind::Number) s.used[k] = true;
}

// The last token of a range written from the number at i ("2-3", "30–40",
// "30 - 40", "between 30 and 40"), or none.
std::optional<std::size_t> range_end(std::span<const Token> t, std::size_t i) {
    if (i + 2 >= t.size() || t[i + 2].kind != TokenKind::Number || t[i].value < 0 || t[i + 2].value < 0) return std::nullopt;
    if (t[i + 1].text == "-" && t[i + 1].space_before == t[i + 2].space_before) return i + 2;
    if (i > 0 && is_word(t[i - 1], "between") && is_word(t[i + 1], "and")) return i + 2;
    return std::nullopt;
}

// A fraction written "1/4": two numbers with a tight slash between them,
// standing alone: in no longer run of slashes ("14/03/2024", "1/-1/-2")
// and no formula ("F1^2/2F2").
bool slashed_fraction(std::span<const Token> t, std::size_t i) {
    const auto tight_slash = [&](std::size_t k) {
        return k < t.size() && t[k].text == "/" && !t[k].space_before && k + 1 < t.size() && !t[k + 1].space_before;
    };
    if (i + 2 >= t.size() || !tight_slash(i + 1) || t[i + 2].kind != TokenKind::Number) return false;
    const bool opens = i == 0 || t[i].space_before ||
                       (t[i - 1].text.size() == 1 && std::string_view("(=:,[").find(t[i - 1].text) != std::string_view::npos);
    const bool closes = i + 3 >= t.size() || t[i + 3].space_before ||
                        (t[i + 3].kind == TokenKind::Symbol && t[i + 3].text != "/" && t[i + 3].text != "^");
    return opens && closes;
}

}  // namespace

void set_aside_ranges(State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!s.free_number(i) || !s.free_number(i + 2)) continue;
        std::optional<std::size_t> end = range_end(t, i);
        const bool fraction = !end && slashed_fraction(t, i);
        if (fraction) end = i + 2;
        if (end) {
            const std::size_t start = i > 0 && is_word(t[i - 1], "between") ? i - 1 : i;
            set_aside(s, start, *end,
                      "'" + written_text(t, start, *end) + (fraction ? "' is a fraction this reader does not read"
                                                                     : "' is a range, not one value"));
            // "counts 10-20, 5, 3", "p = 1/4, 1/2": the list it stands in is no list without it.
            for (std::size_t k = start; k >= 2 && t[k - 1].text == "," && s.free_number(k - 2); k -= 2) s.used[k - 2] = true;
            std::size_t k = *end;
            while (k + 2 < t.size() && t[k + 1].text == "," && s.free_number(k + 2)) {
                s.used[k + 2] = true;
                k += 2;
                if (slashed_fraction(t, k) && s.free_number(k + 2)) s.used[k + 2] = true, k += 2;
            }
            i = k;
        }
    }
}

void set_aside_spaced_runs(State& s) {
    constexpr std::size_t min_run = 3;
    const std::span<const Token> t = s.tokens;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!s.free_number(i)) continue;
        std::size_t end = i;
        while (end + 1 < t.size() && t[end + 1].space_before && s.free_number(end + 1)) ++end;
        if (end + 1 - i >= min_run)
            set_aside(s, i, end, "'" + written_text(t, i, end) + "' is a run of numbers without commas, not one value");
        i = end;
    }
}

void set_aside_inexact_numbers(State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // "each step is 1 year", "... is one year": in digits or in words.
        const bool count_word = t[i].kind == TokenKind::Word && !s.used[i] && is_number_word(t[i].lower);
        if (count_word || s.free_number(i))
            if (const std::optional<std::size_t> each = size_of_each(t, i)) {
                set_aside(s, *each, i + 1, "'" + written_text(t, *each, i + 1) + "' sizes each one, it counts none");
                s.used[i] = true;
                ++i;
                continue;
            }
        if (!s.free_number(i)) continue;
        const std::size_t end = i + 1 < t.size() && t[i + 1].text == "%" ? i + 1 : i;
        if (const std::optional<std::size_t> start = bound_start(t, i)) {
            set_aside(s, *start, end, "'" + written_text(t, *start, end) + "' is not an exact value");
        } else if (free_expression(t, i)) {
            // "2N" ends with its symbol, "2^k" and "5 + L" with their last term.
            const std::size_t last = written_product(t, i) && t[i + 1].text != "^" ? i + 1 : i + 2;
            set_aside(s, i, last, "'" + written_text(t, i, last) + "' is an expression, not a value");
            i = last;
        } else if (const std::size_t last = relative_number(t, i)) {
            set_aside(s, i, last, "'" + written_text(t, i, last) + "' is relative to another value, not a value");
        } else if (i + 2 < t.size() && t[i + 1].text == ":" && s.free_number(i + 2) && !takes_a_ratio(s.procedure)) {
            set_aside(s, i, i + 2, "'" + written_text(t, i, i + 2) + "' is a ratio, not one value");
            i += 2;
        } else if (const std::size_t per = per_a_number(s, i)) {
            set_aside(s, i, per, "'" + written_text(t, i, per) + "' is a number per a number, not one value");
            i = per;
        }
    }
}

}  // namespace qo::input_reader
