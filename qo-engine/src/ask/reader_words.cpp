// Word tools the question readers share.
#include "ask/reader_words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

#include "ask/clause_words.h"
#include "ask/question_words.h"
#include "ask/tokenizer.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {

// A text with n separators gives n + 1 pieces, so "a--b" split at "-" gives "a", "" and "b", and
// an empty text gives one empty piece. The pieces are views into the caller's text, which must
// outlive them.
std::vector<std::string_view> split_at(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (true) {
        const std::size_t cut = text.find(separator);
        pieces.push_back(text.substr(0, cut));
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    return pieces;
}

// Words keep their written ending here, so "cells" stays "cells"; word_run is the form to compare
// with normalised phrases.
std::vector<std::string> question_words(std::span<const Token> tokens) {
    std::vector<std::string> words;
    for (const Token& t : tokens) {
        if (t.kind != TokenKind::Word) continue;
        for (std::string_view piece : split_at(t.lower, '-'))
            if (!piece.empty()) words.push_back(without_apostrophes(piece));
    }
    return words;
}

// The two vectors grow together, so words[k] always comes from tokens[token[k]]. A hyphenated
// token repeats its index: "cell-free extracts" gives cell, free, extract with tokens 0, 0, 1.
WordRun word_run(std::span<const Token> tokens) {
    WordRun run;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word) continue;
        const std::string lower = lower_without_apostrophes(tokens[i]);  // outlives the pieces
        for (std::string_view piece : split_at(lower, '-')) {
            if (piece.empty()) continue;
            run.words.push_back(normalize_word(piece));
            run.token.push_back(i);
        }
    }
    return run;
}

std::optional<std::size_t> WordRun::find(std::span<const std::string> phrase, const std::vector<bool>& skip) const {
    if (phrase.empty()) return std::nullopt;
    for (std::size_t i = 0; i + phrase.size() <= words.size(); ++i) {
        // Only the token of the first word is tested, so a match may run on into a skipped token.
        // A token beyond the end of skip counts as not skipped, which lets an empty vector skip
        // nothing.
        if (token[i] < skip.size() && skip[token[i]]) continue;
        if (std::equal(phrase.begin(), phrase.end(), words.begin() + i)) return i;
    }
    return std::nullopt;
}

// The result has one flag per token, the indexing WordRun::find expects of its skip argument. A
// used vector shorter than the tokens is read as false for the rest.
std::vector<bool> passed_over_tokens(std::span<const Token> tokens, const std::vector<bool>& used) {
    const auto declined = declined_words(tokens);
    const auto contrasts = contrast_spans(tokens);
    std::vector<bool> out(tokens.size(), false);
    for (std::size_t i = 0; i < tokens.size(); ++i)
        out[i] = (i < used.size() && used[i]) || inside_declined(declined, i) || inside_any(contrasts, i);
    return out;
}

// Length is counted in characters, not bytes, so a short word of two-byte letters does not pass as
// a long one.
bool is_content_word(std::string_view word) {
    return utf8::length(word) >= 3 && !is_stop_word(word) && !is_list_noun(word);
}

bool is_word(const Token& t, std::string_view lower) { return t.kind == TokenKind::Word && t.lower == lower; }

bool is_part_pronoun(const Token& t) {
    return is_word(t, "them") || is_word(t, "those") || is_word(t, "these") || is_word(t, "which");
}

// "AaBb" passes as Aa and Bb; "AB" fails because its letters differ, and "AaB" because its length
// is odd.
bool genes_in_pairs(std::string_view word) {
    if (word.empty() || word.size() % 2 != 0) return false;
    for (std::size_t k = 0; k < word.size(); k += 2) {
        // The character functions are undefined for negative values, which a plain char may hold
        // for a non-ASCII byte.
        const auto a = static_cast<unsigned char>(word[k]), b = static_cast<unsigned char>(word[k + 1]);
        if (!std::isalpha(a) || !std::isalpha(b) || std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}

// The index to must lie inside t, as it is read too. Space before the first token is dropped, and
// from greater than to gives an empty text.
std::string written_text(std::span<const Token> t, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t k = from; k <= to; ++k) text += (k > from && t[k].space_before ? " " : "") + t[k].text;
    return text;
}

std::optional<Token> bracketed_name(const Token& group) {
    constexpr std::size_t kLongest = 12;
    const std::string_view text = group.text;
    // Three bytes at least leave one between the brackets, so the front() and back() calls on the
    // name below have something to read.
    if (group.kind != TokenKind::Group || text.size() < 3 || text.front() != '[' || text.back() != ']')
        return std::nullopt;
    std::string_view name = text.substr(1, text.size() - 2);
    // "[Na+]", "[Mg2+]": an ion's charge is no part of its name.
    if (name.size() > 1 && (name.back() == '+' || name.back() == '-')) {
        name.remove_suffix(1);
        // A digit goes only when a sign followed it: "Mg2+" becomes "Mg", while "CO2" keeps its 2.
        // The size tests leave at least one character.
        if (name.size() > 1 && name.back() >= '1' && name.back() <= '9') name.remove_suffix(1);
    }
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (name.size() > kLongest || !letter(name.front())) return std::nullopt;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return std::nullopt;
    // The value is NaN because a name states no number. The first field is lower case for
    // comparing, the second keeps the case as written.
    return Token{unicode::to_lower(name), std::string(name), std::numeric_limits<double>::quiet_NaN(),
                 group.space_before, TokenKind::Word};
}

std::optional<int> number_word_value(std::string_view word) {
    static constexpr std::array<std::string_view, 12> words = {"one", "two",   "three", "four",  "five",   "six",
                                                               "seven", "eight", "nine",  "ten", "eleven", "twelve"};
    const auto it = std::find(words.begin(), words.end(), word);
    if (it == words.end()) return std::nullopt;
    return static_cast<int>(it - words.begin()) + 1;
}

bool is_number_word(std::string_view word) { return number_word_value(word).has_value(); }

TextSet meaning_words(std::string_view symbol, std::string_view meaning) {
    TextSet words;
    // "(e.g. bulls, rams)": the abbreviation's letters name nothing; nor do
    // the words of a bracketed definition ("(fitness of A = 1 + s)"): a
    // fitness of 1.1 is no selection coefficient of 1.1.
    std::string text(meaning);
    // Each replacement removes one match and the search resumes at the same place, so the loop
    // ends.
    for (std::size_t at = text.find("e.g."); at != std::string::npos; at = text.find("e.g.", at)) text.replace(at, 4, " ");
    for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
        const std::size_t close = text.find(')', open);
        if (close == std::string::npos) break;
        // Without "=" the search gives npos, which is larger than any close, so an ordinary
        // bracket such as "(per hour)" keeps its words.
        if (text.find('=', open) < close) text.replace(open, close - open + 1, " ");
    }
    for (std::string& w : content_words(text)) words.insert(std::move(w));
    const std::string lower = unicode::to_lower(symbol);
    // Symbol pieces skip the stop word test that content_words applies: "k_on" adds both "k" and
    // "on".
    for (std::string_view piece : split_at(lower, '_'))
        if (!piece.empty()) words.insert(normalize_word(piece));
    return words;
}

bool is_plain_lower_word(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// These tests leave no empty piece between hyphens. content_words and name_word_pairs skip the
// tokenizer on a true result, so widening the accepted characters changes what both return.
bool is_plain_hyphenated_word(std::string_view text) {
    if (text.empty() || text.front() == '-' || text.back() == '-' || text.find("--") != std::string_view::npos)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

namespace {

// The pairs of one word as the tokenizer gives it, apostrophes removed.
void add_name_word_pairs(const std::string& s, std::vector<NameWordPair>& pairs) {
    if (s.find('-') == std::string::npos) {
        std::string w = normalize_word(s);
        // Both forms are tested, since normalising can produce a stop word: "values" is none
        // itself but becomes "value", which is.
        if (is_content_word(w) && !is_stop_word(s)) pairs.push_back({std::move(w), std::nullopt});
        return;
    }
    for (std::string_view piece : split_at(s, '-')) {
        if (piece.empty()) continue;
        std::string w = normalize_word(piece);
        // Each kept piece carries the whole word it came from, and the whole gets no pair of its
        // own. In "end-to-end" the "to" is dropped for its length.
        if (is_content_word(w)) pairs.push_back({std::move(w), s});
    }
}

}  // namespace

std::vector<NameWordPair> name_word_pairs(std::string_view text) {
    std::vector<NameWordPair> pairs;
    // Most keywords are one plain word, which the tokenizer gives back whole.
    if (is_plain_hyphenated_word(text)) {
        add_name_word_pairs(std::string(text), pairs);
        return pairs;
    }
    for (const Token& t : tokenize(text))
        if (t.kind == TokenKind::Word) add_name_word_pairs(without_apostrophes(t.lower), pairs);
    return pairs;
}

bool capability_has_word(const AskIndex& index, std::size_t position, std::string_view word) {
    if (position >= index.capabilities.size()) return false;
    for (const WordField& field : index.capabilities[position].fields)
        if (field.words.find(word) != field.words.end()) return true;
    return false;
}

// The order of words decides which one is returned. Words that are not content words are passed
// over even when known lacks them.
std::optional<std::string> first_new_word(std::span<const std::string> words, const TextSet& known) {
    for (const std::string& w : words)
        if (is_content_word(w) && known.find(w) == known.end()) return w;
    return std::nullopt;
}

// Empty pieces stay as empty strings, so positions in the result match those in the text.
std::vector<std::string> split_normalized(std::string_view text, char separator) {
    std::vector<std::string> out;
    for (std::string_view piece : split_at(text, separator)) out.push_back(normalize_word(piece));
    return out;
}

// Words are compared exactly, so both sides must already be in the same form.
bool phrase_in(std::span<const std::string> phrase, std::span<const std::string> words) {
    if (phrase.empty() || phrase.size() > words.size()) return false;
    for (std::size_t i = 0; i + phrase.size() <= words.size(); ++i) {
        bool same = true;
        for (std::size_t j = 0; j < phrase.size() && same; ++j) same = words[i + j] == phrase[j];
        if (same) return true;
    }
    return false;
}

// If a key occurs twice the first position is returned; the position is the one
// capability_has_word takes.
std::optional<std::size_t> capability_position(const AskIndex& index, std::string_view key) {
    for (std::size_t i = 0; i < index.capabilities.size(); ++i)
        if (index.capabilities[i].key == key) return i;
    return std::nullopt;
}

namespace {

// An index past the end is not tight, which lets names_no_value ask about i + 1 and i + 2 without
// its own bounds checks.
bool tight_at(std::span<const Token> t, std::size_t i) { return i < t.size() && !t[i].space_before; }

bool is_operator(const Token& token, std::string_view ops) {
    return token.kind == TokenKind::Symbol && token.text.size() == 1 && ops.find(token.text[0]) != std::string_view::npos;
}

}  // namespace

// The index i must be valid, as t[i] is read directly. Spacing decides most cases: in "2+4" the 2
// is caught by the operator after it and the 4 by the one before, while "2 + 4" matches neither
// test.
bool names_no_value(std::span<const Token> t, std::size_t i) {
    if (i > 0 && tight_at(t, i) && is_operator(t[i - 1], "+-*/^(")) return true;
    if (tight_at(t, i + 1) && tight_at(t, i + 2)) {
        if (is_operator(t[i + 1], "+*/^")) return true;
        if (is_operator(t[i + 1], "-") && t[i + 2].kind != TokenKind::Word) return true;  // not "3-mers"
    }
    if ((t[i].text == "5" || t[i].text == "3") && tight_at(t, i + 1) && (t[i + 1].text == "'" || t[i + 1].text == "\u2032"))
        return true;
    // The written text is compared, not the lower-case form, so "16S" matches but "16s" and "16 S"
    // do not.
    return tight_at(t, i + 1) && t[i + 1].kind == TokenKind::Word && t[i + 1].text == "S";
}

}  // namespace qo
