// The tokenizer: character normalisation, then one scan that tries, at each
// position, a numeric tuple "(1, 2)", a bracket group "[...]", a number (one
// written with a power of ten, "3 x 10^-6" or "10^-6", included), a word, and finally a
// single symbol.
#include "ask/tokenizer.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "ask/decimal_commas.h"
#include "ask/decimal_text.h"
#include "ask/question_chars.h"
#include "qo/core/parse_float.h"
#include "qo/core/power_of_ten.h"
#include "qo/text/unicode.h"

namespace qo {

namespace {

// Look-ahead bounds for a closing ")" and "]", counted in characters.
constexpr std::size_t tuple_look_ahead = 4000;
constexpr std::size_t group_look_ahead = 4001;
constexpr std::size_t max_tuple_items = 2000;

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();

bool is_space(char32_t c) { return unicode::is_white_space(c); }
bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }
bool is_letter(char32_t c) { return unicode::is_alphabetic(c); }

// The working text: the first characters of the input with typographic
// dashes, quotes and operators replaced by their ASCII forms.
std::u32string normalise(std::string_view text) {
    const std::u32string chars = ask_text::decode_chars(text, tokenize_max_chars);
    std::u32string out;
    out.reserve(chars.size());
    for (char32_t c : chars) {
        switch (c) {
            case 0x2212: case 0x2013: case 0x2014: out += U'-'; break;
            case 0x2264: out += U"<="; break;
            case 0x2265: out += U">="; break;
            case 0x00B7: case 0x00D7: case 0x22C5: out += U'*'; break;
            case 0x00A0: out += U' '; break;
            case 0x2018: case 0x2019: out += U'\''; break;
            case 0x201C: case 0x201D: out += U'"'; break;
            default: out += c;
        }
    }
    return out;
}

class Scanner {
public:
    explicit Scanner(std::u32string chars)
        : s_(std::move(chars)), decimal_commas_(ask_text::writes_decimal_commas(s_)) {
        spaced_thousands_ = writes_spaced_thousands();
    }

    std::vector<Token> run() {
        std::size_t p = 0;
        while (p < s_.size() && tokens_.size() < tokenize_max_tokens) {
            if (is_space(s_[p])) {
                ++p;
                continue;
            }
            space_before_ = p == 0 || is_space(s_[p - 1]);
            p = scan_token(p);
        }
        return std::move(tokens_);
    }

private:
    std::u32string s_;
    // The text writes fractions with decimal commas ("p = 0,1,0,9").
    bool decimal_commas_ = false;
    // The text groups some number's thousands by spaces beyond doubt ("12
    // 000"): its other space-grouped runs ("9 500") are numbers too.
    bool spaced_thousands_ = false;
    std::vector<Token> tokens_;
    bool space_before_ = false;

    char32_t at(std::size_t i) const { return i < s_.size() ? s_[i] : char32_t{0}; }

    std::size_t scan_token(std::size_t p) {
        if (s_[p] == U'(') {
            if (auto q = tuple(p)) return *q;
        } else if (s_[p] == U'[') {
            if (auto q = bracket_group(p)) return *q;
        } else if (starts_number(p)) {
            return number(p);
        } else if (is_letter(s_[p]) || s_[p] == U'_') {
            return word(p);
        }
        emit(TokenKind::Symbol, p, p + 1);
        return p + 1;
    }

    void emit(TokenKind kind, std::size_t from, std::size_t to, double value = nan_value) {
        Token t;
        t.text = ask_text::encode_chars(std::u32string_view(s_).substr(from, to - from));
        t.lower = unicode::to_lower(t.text);
        t.value = value;
        t.space_before = space_before_;
        t.kind = kind;
        tokens_.push_back(std::move(t));
    }

    // "(1, 2.5)": two or more numbers between parentheses, written back as
    // "(1, 2.5)" whatever the spacing; none when the text is anything else.
    std::optional<std::size_t> tuple(std::size_t p) {
        std::size_t r = p + 1;
        const std::size_t limit = std::min(s_.size(), p + 1 + tuple_look_ahead);
        while (r < limit && s_[r] != U'(' && s_[r] != U')') ++r;
        if (r >= limit || s_[r] != U')') return std::nullopt;
        std::vector<std::string> pieces(1);
        for (std::size_t i = p + 1; i < r; ++i) {
            if (s_[i] == U',') {
                if (pieces.size() == max_tuple_items) return std::nullopt;
                pieces.emplace_back();
                continue;
            }
            if (!piece_char(s_[i], pieces.back())) return std::nullopt;
        }
        if (pieces.size() < 2) return std::nullopt;
        std::string text = "(";
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!pieces[i].empty() && pieces[i].back() == ' ') pieces[i].pop_back();
            if (!ask_text::is_decimal_literal(pieces[i])) return std::nullopt;
            if (i > 0) text += ", ";
            text += pieces[i];
        }
        text += ')';
        Token t;
        t.lower = text;
        t.text = std::move(text);
        t.space_before = space_before_;
        t.kind = TokenKind::Group;
        tokens_.push_back(std::move(t));
        return r + 1;
    }

    // Adds one character of a tuple piece; white space only at its ends.
    static bool piece_char(char32_t c, std::string& piece) {
        if (is_space(c)) {
            // Trailing space is dropped when the piece ends; an inner space
            // leaves a piece that no longer reads as a number.
            if (!piece.empty() && piece.back() != ' ') piece += ' ';
            return true;
        }
        const bool allowed = is_digit(c) || c == U'+' || c == U'-' || c == U'.' || c == U'e' || c == U'E';
        if (!allowed) return false;
        if (!piece.empty() && piece.back() == ' ') return false;
        piece += static_cast<char>(c);
        return true;
    }

    std::optional<std::size_t> bracket_group(std::size_t p) {
        const std::size_t limit = std::min(s_.size(), p + group_look_ahead);
        std::size_t depth = 0;
        for (std::size_t r = p; r < limit; ++r) {
            if (s_[r] == U'[') {
                ++depth;
            } else if (s_[r] == U']') {
                if (--depth == 0) {
                    emit(TokenKind::Group, p, r + 1);
                    return r + 1;
                }
            }
        }
        return std::nullopt;
    }

    bool sign_position(std::size_t p) const {
        if (p == 0) return true;
        const char32_t c = s_[p - 1];
        return is_space(c) || std::u32string_view(U"([{,=:;<>").find(c) != std::u32string_view::npos;
    }

    bool starts_number(std::size_t p) const {
        const char32_t c = s_[p];
        if (is_digit(c)) return true;
        if (c == U'.') return is_digit(at(p + 1));
        if (c == U'+' || c == U'-') {
            const bool digits_follow = is_digit(at(p + 1)) || (at(p + 1) == U'.' && is_digit(at(p + 2)));
            return digits_follow && sign_position(p);
        }
        return false;
    }

    std::size_t skip_digits(std::size_t i) const {
        while (i < s_.size() && is_digit(s_[i])) ++i;
        return i;
    }

    // A digit run grouped in threes: "12,000", "1,250,000", "12 000". The
    // whole run of groups joined by one separator each is judged at once: it
    // is grouped only when its first group has one to three digits and every
    // later one exactly three. A run grouped so that it could also be a list
    // ("110,220,330", "12 500") is one number only where a later group starts
    // with 0 ("12 000"), which no list item is written as, or, with commas,
    // where a single comma stands ("12,500"); otherwise the run is ambiguous.
    // A run grouped otherwise ("110,220,330,4,1") is a list, unless it holds
    // an item no list writes ("1,000,2,3", "0,5"), or halves into decimals
    // in a text that writes decimal commas ("0,1,0,9"; then also "0,1,2,5"):
    // then it is ambiguous too.
    enum class Grouping { None, Number, Ambiguous };

    static bool group_separator(char32_t c, char32_t sep) {
        if (sep == U',') return c == U',';
        return c == U' ' || c == 0x2009 || c == 0x202F;  // a space, thin or narrow no-break
    }

    // Whether the digits at `start` continue a run of groups begun before them.
    bool inside_run(std::size_t start, char32_t sep) const {
        return start >= 2 && group_separator(s_[start - 1], sep) && is_digit(s_[start - 2]);
    }

    struct Groups {
        Grouping grouping = Grouping::None;
        std::size_t end = 0;
    };

    Groups grouped(std::size_t start, std::size_t end, char32_t sep) const {
        if (end == start || inside_run(start, sep)) return {Grouping::None, end};
        bool consistent = end - start <= 3;
        bool zero_led = false, zero_led_item = false, thin = false;
        std::size_t groups = 0, q = end;
        while (group_separator(at(q), sep) && is_digit(at(q + 1))) {
            const std::size_t group_end = skip_digits(q + 1);
            consistent = consistent && group_end - (q + 1) == 3;
            zero_led = zero_led || s_[q + 1] == U'0';
            zero_led_item = zero_led_item || (s_[q + 1] == U'0' && group_end - (q + 1) > 1);
            thin = thin || (sep != U',' && s_[q] != U' ');
            ++groups;
            q = group_end;
        }
        if (groups == 0) return {Grouping::None, end};
        if (!consistent) {
            // "1,000,2,3" and "0,5": a zero-led group, or a lone comma after 0,
            // writes no list item; a thousands or decimal comma reads as well.
            const bool halves = decimal_commas_ && groups % 2 == 1 && groups >= 3;
            const bool unlisted =
                sep == U',' && (zero_led_item || halves || (groups == 1 && end - start == 1 && s_[start] == U'0'));
            return {unlisted ? Grouping::Ambiguous : Grouping::None, unlisted ? q : end};
        }
        const bool sure = zero_led || thin || (sep == U',' && groups == 1) || (sep != U',' && spaced_thousands_);
        return {sure ? Grouping::Number : Grouping::Ambiguous, q};
    }

    bool writes_spaced_thousands() const {
        for (std::size_t i = 0; i < s_.size(); ++i) {
            if (!is_digit(s_[i]) || (i > 0 && (is_digit(s_[i - 1]) || s_[i - 1] == U'.' || s_[i - 1] == U','))) continue;
            const std::size_t end = skip_digits(i);
            if (grouped(i, end, U' ').grouping == Grouping::Number) return true;
            i = end;
        }
        return false;
    }

    // "4k", "2 thousand", "1.5 million", "3bn", "5 lakh": the power of ten
    // a magnitude word after the number applies, and where the word ends.
    // "k" counts only written tight ("4 k" may be a symbol); "K" and "M"
    // are left to the reader (a temperature, a molar concentration).
    struct Magnitude {
        int power = 0;
        std::size_t end = 0;
    };

    bool word_ends(std::size_t i) const {
        return i >= s_.size() ||
               !(is_letter(s_[i]) || is_digit(s_[i]) || s_[i] == U'_' || s_[i] == U'-' || s_[i] == U'\'');
    }

    std::optional<Magnitude> magnitude(std::size_t q) const {
        if (at(q) == U'k' && word_ends(q + 1)) return Magnitude{3, q + 1};
        std::size_t i = q;
        while (i < s_.size() && is_space(s_[i])) ++i;
        static constexpr std::pair<std::u32string_view, int> words[] = {
            {U"hundred", 2},  {U"thousand", 3}, {U"thousands", 3}, {U"lakh", 5},     {U"million", 6},
            {U"millions", 6}, {U"mln", 6},      {U"mio", 6},       {U"crore", 7},    {U"billion", 9},
            {U"billions", 9}, {U"bn", 9},       {U"trillion", 12}};
        // Any case: "3 Mio", "2 Thousand".
        const auto written_as = [&](std::u32string_view word) {
            if (i + word.size() > s_.size()) return false;
            for (std::size_t k = 0; k < word.size(); ++k) {
                const char32_t c = s_[i + k];
                if ((c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c) != word[k]) return false;
            }
            return word_ends(i + word.size());
        };
        for (const auto& [word, power] : words)
            if (written_as(word)) return Magnitude{power, i + word.size()};
        return std::nullopt;
    }

    std::size_t number(std::size_t p) {
        std::size_t q = p;
        if (s_[q] == U'+' || s_[q] == U'-') ++q;
        const std::size_t digits_start = q;
        q = skip_digits(q);
        Groups groups = grouped(digits_start, q, U',');
        if (groups.grouping == Grouping::None) groups = grouped(digits_start, q, U' ');
        q = groups.end;
        if (at(q) == U'.' && is_digit(at(q + 1))) q = skip_digits(q + 1);
        if (at(q) == U'e' || at(q) == U'E') {
            std::size_t e = q + 1;
            if (at(e) == U'+' || at(e) == U'-') ++e;
            if (is_digit(at(e))) {
                const std::size_t end = skip_digits(e);
                // "1e5kg" is the number 1 and the word "e5kg".
                if (end >= s_.size() || !is_letter(s_[end])) q = end;
            }
        }
        if (groups.grouping == Grouping::Ambiguous) {
            // One number or a list: its value is left unread.
            emit(TokenKind::Number, p, q);
            return q;
        }
        std::string text;
        for (std::size_t i = p; i < q; ++i)
            if (s_[i] != U',' && !is_space(s_[i])) text += static_cast<char>(s_[i]);
        if (auto tail = power_of_ten_tail(text, s_, q)) return power_of_ten_token(p, q, text, *tail);
        // At most two in a row: "5 hundred thousand".
        for (int words = 0; words < 2; ++words) {
            const std::optional<Magnitude> m = magnitude(q);
            if (!m) break;
            text = ask_text::shifted_decimal(text, m->power);
            q = m->end;
        }
        emit(TokenKind::Number, p, q, parse_float(text).value_or(nan_value));
        tokens_.back().text = tokens_.back().lower = text;  // "12,000" reads as "12000", "4k" as "4000"
        return q;
    }

    // "3 x 10^-6" and "10^-6" are one number each, with the value of "3e-6"
    // and "1e-6". One whose power is not a whole number, or whose mantissa
    // has an exponent of its own, is still one token, of value NaN: its
    // mantissa alone is never a value.
    std::size_t power_of_ten_token(std::size_t p, std::size_t q, std::string_view number,
                                   const PowerOfTenTail& tail) {
        double value = nan_value;
        if (const std::optional<std::string> decimal = power_of_ten_number(number, tail))
            value = parse_float(*decimal).value_or(nan_value);
        emit(TokenKind::Number, p, q + tail.length, value);
        return q + tail.length;
    }

    bool continues_word(std::size_t i) const {
        const char32_t c = s_[i];
        if (is_letter(c) || c == U'_' || unicode::is_number_category(c)) return true;
        return (c == U'-' || c == U'\'') && is_letter(at(i + 1));
    }

    std::size_t word(std::size_t p) {
        std::size_t q = p + 1;
        while (q < s_.size() && continues_word(q)) ++q;
        emit(TokenKind::Word, p, q);
        return q;
    }
};

}  // namespace

std::vector<Token> tokenize(std::string_view text) { return Scanner(normalise(text)).run(); }

}  // namespace qo
