// Sentence words, clauses and the test for a science question.
#include "intent/sentence.h"

#include <algorithm>
#include <utility>

#include "intent/numbers.h"
#include "intent/phrase_sets.h"
#include "intent/politeness.h"
#include "intent/units.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel::intent {
namespace {

// Turns a typed sentence into Words, splits those into clauses, and judges whether they read as a
// science question. Text passes through rewrite, which evens out punctuation, then
// split_white_space, then add_piece, which may cut a piece further and builds the words.
// cut_clauses and is_science_question each work on such a list and share no state. The science
// test looks for "?", a word cut_clauses leaves out of its clauses, so it can use that mark only
// when given the uncut list.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The thousands comma of "1,000": a digit before, exactly three after.
bool thousands_comma(std::string_view text, std::size_t i) {
    // The size test keeps the reads of text[i + 1] to text[i + 3] in range.
    if (i == 0 || !is_digit(text[i - 1]) || i + 3 >= text.size()) return false;
    for (std::size_t k = 1; k <= 3; ++k) {
        if (!is_digit(text[i + k])) return false;
    }
    // A fourth digit means this is no thousands group: "1,0000" keeps its comma, while in
    // "1,000,000" both commas pass.
    return i + 4 == text.size() || !is_digit(text[i + 4]);
}

// Works on whole code points: decode moves i past the one it reads, so at to i is its byte range
// and the default case copies it unchanged. A mark padded with spaces becomes a word of its own,
// so "R1=5" ends as three words.
std::string rewrite(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        const char32_t c = qo::utf8::decode(text, i);
        switch (c) {
            case '!': case '"': case '(': case ')': case ';': case '?': case '=':
                out += ' ';
                out += static_cast<char>(c);
                out += ' ';
                break;
            case U'\u00D7': out += " x "; break;
            case ',':
                // A thousands comma leaves no space behind, which keeps "1,000" one number,
                // "1000". The test takes at, since i is already past the comma.
                if (!thousands_comma(text, at)) out += " , ";
                break;
            case U'\u2013': case U'\u2014': out += ' '; break;
            case U'\u2018': case U'\u2019': out += '\''; break;
            case U'\u201C': case U'\u201D': out += '"'; break;
            default: out.append(text.substr(at, i - at));
        }
    }
    return out;
}

// The pieces are views into text, which must outlive them. start is npos between pieces and
// otherwise the byte where the current piece began, so a run of white space yields no empty piece.
std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t i = 0, start = std::string_view::npos;
    while (i < text.size()) {
        const std::size_t at = i;
        const bool space = qo::unicode::is_white_space(qo::utf8::decode(text, i));
        if (space && start != std::string_view::npos) {
            pieces.push_back(text.substr(start, at - start));
            start = std::string_view::npos;
        } else if (!space && start == std::string_view::npos) {
            start = at;
        }
    }
    if (start != std::string_view::npos) pieces.push_back(text.substr(start));
    return pieces;
}

// Digits are refused here, so "3m/s2" stays one word. An empty rest passes, which is why add_piece
// checks first that something follows the number.
bool is_unit_rest(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size()) {
        const char32_t c = qo::utf8::decode(rest, i);
        const bool ok = (c < 0x80 && (is_ascii_letter(static_cast<char>(c)) || c == '/' || c == '%')) ||
                        (c > 0xA9 && qo::unicode::is_alphabetic(c)) || c == U'°' || c == U'µ' || c == U'Ω';
        if (!ok) return false;
    }
    return true;
}

// The length of a leading number ("+4.7e-3"), or 0.
std::size_t number_prefix(std::string_view piece) {
    std::size_t i = 0;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) ++i;
    const std::size_t body = i;
    while (i < piece.size() && (is_digit(piece[i]) || piece[i] == '.')) ++i;
    // A sign with no digit or dot after it is not a number.
    if (i == body) return 0;
    if (i < piece.size() && (piece[i] == 'e' || piece[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < piece.size() && (piece[j] == '+' || piece[j] == '-')) ++j;
        const std::size_t digits = j;
        while (j < piece.size() && is_digit(piece[j])) ++j;
        // The exponent counts only if digits follow the "e": "5eV" stops at 1 and leaves "eV" as
        // the unit, while "4.7e-3" is taken whole.
        if (j > digits) i = j;
    }
    return i;
}

// "2nd", "3RD", "10th": digits and an ordinal ending stay one word, so the
// ordinal table can read them.
bool is_written_ordinal(std::string_view piece) {
    const std::size_t digits = static_cast<std::size_t>(std::ranges::find_if_not(piece, is_digit) - piece.begin());
    if (digits == 0 || piece.size() != digits + 2) return false;
    std::string ending(piece.substr(digits));
    // Setting bit 0x20 lowers ASCII capitals, so "RD" compares as "rd".
    for (char& c : ending) c = static_cast<char>(c | 0x20);
    return ending == "st" || ending == "nd" || ending == "rd" || ending == "th";
}

void add_piece(Words& words, std::string_view piece) {
    // Drops the full stop that ends a sentence: "10." becomes "10", and the inner dot of "4.7"
    // stays.
    if (piece.size() > 1 && piece.back() == '.') piece.remove_suffix(1);
    while (!piece.empty() && piece.front() == '\'') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == '\'') piece.remove_suffix(1);
    if (piece.empty() || piece == ".") return;
    const std::size_t x = piece.find_first_of("xX");
    // A size such as "1920x1080" becomes "1920", "x", "1080". Both sides must be all digits, so a
    // word like "exit" is not cut.
    if (x != std::string_view::npos && x > 0 && x + 1 < piece.size() &&
        std::ranges::all_of(piece.substr(0, x), is_digit) && std::ranges::all_of(piece.substr(x + 1), is_digit)) {
        words.push_back(make_word(std::string(piece.substr(0, x))));
        words.push_back(Word{"x", "x"});
        words.push_back(make_word(std::string(piece.substr(x + 1))));
        return;
    }
    // An ordinal gets length 0 and so skips the cut below, which would otherwise make "2nd" into
    // "2" and "nd". For "5V" the length is 1 and the rest is "V".
    const std::size_t n = is_written_ordinal(piece) ? 0 : number_prefix(piece);
    if (n > 0 && n < piece.size() && is_number_word(piece.substr(0, n)) && is_unit_rest(piece.substr(n))) {
        words.push_back(make_word(std::string(piece.substr(0, n))));
        words.push_back(make_word(std::string(piece.substr(n))));
        return;
    }
    words.push_back(make_word(std::string(piece)));
}

bool has_letter(std::string_view text) {
    for (char32_t c : qo::utf8::CodePoints(text)) {
        if ((c < 0x80 && is_ascii_letter(static_cast<char>(c))) || (c >= 0x80 && qo::unicode::is_alphabetic(c))) return true;
    }
    return false;
}

}  // namespace

Words sentence_words(std::string_view trimmed) {
    Words words;
    // The pieces point into this string, so it has to stay a named local until the loop has copied
    // them into words.
    const std::string text = rewrite(trimmed);
    for (std::string_view piece : split_white_space(text)) add_piece(words, piece);
    return words;
}

std::vector<CutClause> cut_clauses(const Words& words) {
    std::vector<CutClause> clauses;
    CutClause current;
    bool sequenced = false;  // a "then" or "after that" since the last clause
    const auto close = [&] {
        // Closing an empty clause does nothing, so separators in a row, as in ", then", make no
        // empty clauses.
        if (!current.words.empty()) clauses.push_back(std::exchange(current, CutClause{}));
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i].lower;
        if (w == "," || w == ";" || w == "and" || w == "but" || w == "then") {
            close();
            // The flag is held until the next clause gets its first word: in "open A, then set B"
            // the comma closes the first clause and "then" marks the second.
            sequenced = sequenced || w == "then";
        } else if (w == "after" && i + 1 < words.size() && words[i + 1].lower == "that") {
            close();
            sequenced = true;
            ++i;
        } else if (w != "?") {
            // The exchange clears the flag, so one "then" marks one clause only. A "?" is skipped
            // without closing, so words on both sides of it share a clause.
            if (current.words.empty()) current.sequenced = std::exchange(sequenced, false);
            current.words.push_back(words[i]);
        }
    }
    close();
    std::vector<CutClause> kept;
    for (CutClause& clause : clauses) {
        clause.words = strip_politeness(std::move(clause.words));
        // A clause made only of polite words is empty by now and is dropped.
        if (!clause.words.empty()) kept.push_back(std::move(clause));
    }
    return kept;
}

bool is_science_question(const Words& words) {
    // One word about the app's own interface rules out a science question, whatever else the
    // sentence holds.
    if (has_any(words, {"tab", "app", "menu", "mode", "page", "theme", "click", "button", "window", "screen", "scroll",
                        "figure", "search", "sidebar", "screenshot", "navigation"})) {
        return false;
    }
    bool quantity = has_word(words, "=");
    for (std::size_t i = 0; i < words.size() && !quantity; ++i) {
        const auto number = read_number_at(words, words.size(), i);
        // A percentage is not counted as a quantity; an "=" or a number with another unit is.
        quantity = number && number->unit && *number->unit != "%";
    }
    const bool opener = !words.empty() &&
                        is_one_of(words[0].lower, {"a", "is", "an", "if", "how", "why", "can", "what", "find", "when",
                                                   "does", "which", "solve", "given", "derive", "compute", "explain",
                                                   "estimate", "calculate", "determine"});
    const auto letters = std::ranges::count_if(words, [](const Word& w) { return has_letter(w.typed); });
    // Only words holding a letter are counted. "What is the current" has an opener and four such
    // words, so it passes; "R1 = 5 V" has a quantity but only two, so it does not.
    if ((opener && letters > 3) || (quantity && letters > 2)) return true;
    return has_word(words, "?") && letters > 3;
}

}  // namespace qorvel::intent
