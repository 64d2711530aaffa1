// The normalised word form every question reader compares, and stop words.
#include "ask/question_words.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// STOP_WORDS sorted by bytes, for binary search.
constexpr auto sorted_stop_words = [] {
    auto words = STOP_WORDS;
    std::sort(words.begin(), words.end());
    return words;
}();

// A lone Greek letter (or the micro sign) and the name it is read as.
constexpr std::pair<std::string_view, std::string_view> greek_names[] = {
    {"σ", "sigma"}, {"μ", "mu"},     {"µ", "mu"},    {"λ", "lambda"}, {"α", "alpha"}, {"β", "beta"},
    {"ρ", "rho"},   {"θ", "theta"}, {"ω", "omega"}, {"δ", "delta"},  {"Δ", "delta"}, {"π", "pi"},
};

}  // namespace

std::string without_apostrophes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\'') out += c;
    return out;
}

bool is_stop_word(std::string_view word) {
    return std::binary_search(sorted_stop_words.begin(), sorted_stop_words.end(), word);
}

std::string normalize_word(std::string_view word) {
    for (const auto& [letter, name] : greek_names) {
        if (word == letter) {
            word = name;
            break;
        }
    }
    // "does" would lose its s and read as the content word "doe".
    if (word == "times" || word == "does") return std::string(word);
    const std::size_t n = utf8::length(word);
    if (n <= 3) return std::string(word);
    // "studies" -> "study"; a four-letter word such as "dies" only loses its s.
    if (n >= 5 && word.ends_with("ies")) return std::string(word.substr(0, word.size() - 3)) + "y";
    if (word.ends_with('s') && !word.ends_with("ss") && !word.ends_with("us") && !word.ends_with("is"))
        return std::string(word.substr(0, word.size() - 1));
    return std::string(word);
}

std::vector<std::string> content_words(std::string_view text) {
    std::vector<std::string> words;
    // One plain word (most keywords) reads as the tokenizer would give it.
    const bool plain = is_plain_hyphenated_word(text);
    const std::vector<Token> tokens = plain ? std::vector<Token>{} : tokenize(text);
    const std::size_t count = plain ? 1 : tokens.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!plain && tokens[i].kind != TokenKind::Word) continue;
        const std::string s = plain ? std::string(text) : without_apostrophes(tokens[i].lower);
        std::string w = normalize_word(s);
        if (!is_stop_word(s) && !is_stop_word(w)) words.push_back(std::move(w));
        if (s.find('-') == std::string::npos) continue;
        std::string_view rest = s;
        while (true) {
            const std::size_t cut = rest.find('-');
            const std::string_view piece = rest.substr(0, cut);
            if (!piece.empty() && !is_stop_word(piece)) words.push_back(normalize_word(piece));
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
    }
    return words;
}

}  // namespace qo
