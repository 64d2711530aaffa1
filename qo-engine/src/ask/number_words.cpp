// Counts in words with a magnitude word after them, and decimals spoken with
// "point", read as one number.
#include "ask/number_words.h"

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ask/decimal_text.h"
#include "qo/core/parse_float.h"

namespace qo {

namespace {

constexpr std::array<std::string_view, 19> count_units_and_teens = {
    "one",   "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",    "ten",
    "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 8> count_tens = {"twenty", "thirty", "forty", "fifty",
                                                  "sixty",  "seventy", "eighty", "ninety"};

std::optional<int> count_word_value(std::string_view w) {
    for (std::size_t i = 0; i < count_units_and_teens.size(); ++i)
        if (w == count_units_and_teens[i]) return static_cast<int>(i) + 1;
    for (std::size_t i = 0; i < count_tens.size(); ++i)
        if (w == count_tens[i]) return static_cast<int>(i + 2) * 10;
    return std::nullopt;
}

// "ten", "ninety", "twenty-five": a count below a hundred.
std::optional<int> written_count(const Token& t) {
    if (t.kind != TokenKind::Word) return std::nullopt;
    const std::string_view w = t.lower;
    const std::size_t dash = w.find('-');
    if (dash == std::string_view::npos) return count_word_value(w);
    const std::optional<int> ten = count_word_value(w.substr(0, dash));
    const std::optional<int> unit = count_word_value(w.substr(dash + 1));
    if (!ten || !unit || *ten % 10 != 0 || *ten < 20 || *unit > 9) return std::nullopt;
    return *ten + *unit;
}

std::optional<int> magnitude_of(const Token& t) {
    if (t.kind != TokenKind::Word) return std::nullopt;
    static constexpr std::array<std::pair<std::string_view, int>, 6> words = {
        {{"hundred", 2}, {"thousand", 3}, {"lakh", 5}, {"million", 6}, {"crore", 7}, {"billion", 9}}};
    for (const auto& [word, power] : words)
        if (t.lower == word) return power;
    return std::nullopt;
}

struct CountPhrase {
    std::string lead;   // the count as a decimal ("10", "1", "0.5")
    std::size_t words;  // tokens the count takes ("half a": 2)
};

// The count written at i before a magnitude: a count word, "a" (not "in a
// thousand", a rate) or "half a".
std::optional<CountPhrase> count_lead_at(const std::vector<Token>& t, std::size_t i) {
    if (const std::optional<int> v = written_count(t[i])) return CountPhrase{std::to_string(*v), 1};
    if (t[i].lower == "half" && i + 1 < t.size() && t[i + 1].lower == "a") return CountPhrase{"0.5", 2};
    const bool rate = i > 0 && (t[i - 1].lower == "in" || t[i - 1].lower == "per");
    if (t[i].lower == "a" && !rate) return CountPhrase{"1", 1};
    return std::nullopt;
}

// Whether more of a number follows the phrase that ends before j: a count
// ("two hundred fifty"), "and" with one, or a number.
bool number_goes_on(const std::vector<Token>& t, std::size_t j) {
    if (j >= t.size()) return false;
    if (written_count(t[j]) || t[j].kind == TokenKind::Number) return true;
    return t[j].lower == "and" && j + 1 < t.size() && written_count(t[j + 1]).has_value();
}

Token words_number_token(const std::vector<Token>& t, std::size_t from, std::size_t to, std::optional<std::string> digits) {
    Token n = t[from];
    n.kind = TokenKind::Number;
    if (digits) {
        n.text = n.lower = *digits;
        n.value = parse_float(*digits).value_or(std::numeric_limits<double>::quiet_NaN());
        return n;
    }
    for (std::size_t k = from + 1; k < to; ++k) n.text += " " + t[k].text;
    n.lower = n.text;
    n.value = std::numeric_limits<double>::quiet_NaN();
    return n;
}

// A digit in words ("zero" to "nine").
std::optional<int> digit_word(const Token& t) {
    if (t.kind != TokenKind::Word) return std::nullopt;
    if (t.lower == "zero" || t.lower == "oh") return 0;
    const std::optional<int> v = count_word_value(t.lower);
    return v && *v <= 9 ? v : std::nullopt;
}

// "seven point four", "zero point zero five": a count, "point" and digits,
// read as the decimal they spell; the token after the last digit, or none.
std::optional<std::pair<std::string, std::size_t>> spoken_decimal(const std::vector<Token>& t, std::size_t i) {
    const std::optional<int> whole = t[i].lower == "zero" ? std::optional(0) : written_count(t[i]);
    if (!whole || i + 2 >= t.size() || t[i + 1].lower != "point" || !digit_word(t[i + 2])) return std::nullopt;
    std::string digits = std::to_string(*whole) + ".";
    std::size_t j = i + 2;
    for (; j < t.size() && digit_word(t[j]); ++j) digits += static_cast<char>('0' + *digit_word(t[j]));
    return std::pair{digits, j};
}

}  // namespace

std::optional<int> count_in_words(const Token& token) { return written_count(token); }

std::vector<Token> read_number_words(std::vector<Token> tokens) {
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (const auto decimal = spoken_decimal(tokens, i)) {
            out.push_back(words_number_token(tokens, i, decimal->second, decimal->first));
            i = decimal->second - 1;
            continue;
        }
        const std::optional<CountPhrase> lead = count_lead_at(tokens, i);
        std::size_t j = lead ? i + lead->words : i;
        int power = 0;
        for (int words = 0; lead && words < 2 && j < tokens.size(); ++words, ++j) {
            const std::optional<int> p = magnitude_of(tokens[j]);
            if (!p) break;
            power += *p;
        }
        if (power == 0) {
            out.push_back(tokens[i]);
            continue;
        }
        // "twenty five thousand": a count before the phrase is part of it.
        const bool after_count = i > 0 && written_count(tokens[i - 1]) && !out.empty() && out.back().kind == TokenKind::Word;
        std::size_t from = i;
        if (after_count) {
            out.pop_back();
            --from;
        }
        std::size_t end = j;
        const bool whole = !after_count && !number_goes_on(tokens, j);
        if (!whole)
            while (end < tokens.size() && number_goes_on(tokens, end)) end += tokens[end].lower == "and" ? 2 : 1;
        out.push_back(words_number_token(tokens, from, end,
                                   whole ? std::optional(ask_text::shifted_decimal(lead->lead, power)) : std::nullopt));
        i = end - 1;
    }
    return out;
}

}  // namespace qo
