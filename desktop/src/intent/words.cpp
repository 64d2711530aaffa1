// Word keys, plain numbers, phrases and the keys of names.
#include "intent/words.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel::intent {
namespace {

// Normalises words so that the planners can compare them. make_word keeps each word both in lower
// case and as typed; phrase and set tests compare the lower form exactly, while word_key reduces a
// word to a short key that forgives plurals and long endings. key_words and query_keys both build
// on word_key, so a change there shifts both sides of a name lookup together. The letter-or-digit
// test decides where text is trimmed, cut or dropped.
bool is_alphanumeric(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return qo::unicode::is_alphabetic(c) || qo::unicode::is_number_category(c);
}

// Entries are lower case because content_words compares them exactly. The array size must follow
// the list: too small does not compile, too large leaves empty entries.
constexpr std::array<std::string_view, 37> kStopWords = {
    "the", "a", "an", "of", "for", "to", "my", "this", "that", "its", "it's", "please", "value",
    "me", "on", "in", "at", "is", "be", "and", "now", "input", "field", "box", "number", "parameter",
    "setting", "so", "with", "by", "some", "just", "again", "there", "here", "your", "one"};

}  // namespace

Word make_word(std::string typed) {
    // A braced list is evaluated left to right, so the lower-case form is made before typed is
    // moved away.
    Word word{qo::unicode::to_lower(typed), std::move(typed)};
    return word;
}

// The pieces are views into text and must not outlive it. "heat-flow 2" gives "heat", "flow" and
// "2".
std::vector<std::string_view> alphanumeric_runs(std::string_view text) {
    std::vector<std::string_view> runs;
    std::size_t i = 0, start = std::string_view::npos;
    while (i < text.size()) {
        const std::size_t at = i;
        const char32_t c = qo::utf8::decode(text, i);
        if (is_alphanumeric(c)) {
            if (start == std::string_view::npos) start = at;
        } else if (start != std::string_view::npos) {
            runs.push_back(text.substr(start, at - start));
            start = std::string_view::npos;
        }
    }
    if (start != std::string_view::npos) runs.push_back(text.substr(start));
    return runs;
}

bool has_alphanumeric(std::string_view text) {
    for (char32_t c : qo::utf8::CodePoints(text)) {
        if (is_alphanumeric(c)) return true;
    }
    return false;
}

// "(Velocities)" is trimmed to "velocities", loses its s and is cut to "veloci". Punctuation
// inside the word stays, and text without a letter or digit gives an empty key.
std::string word_key(std::string_view text) {
    std::size_t first = std::string_view::npos, end = 0, i = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        if (is_alphanumeric(qo::utf8::decode(text, i))) {
            if (first == std::string_view::npos) first = at;
            end = i;
        }
    }
    if (first == std::string_view::npos) return {};
    std::string key = qo::unicode::to_lower(text.substr(first, end - first));
    // Short words and those ending in ss keep their s, so "gas" and "mass" stay whole.
    if (key.size() > 3 && key.ends_with('s') && !key.ends_with("ss")) key.pop_back();
    return key.substr(0, qo::utf8::byte_offset(key, 6));
}

bool is_number_word(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    const char first = text.front();
    // from_chars would accept "inf" and "nan"; asking for a digit or dot first keeps them out,
    // along with a second sign. A trailing dot, as in "5.", is refused too.
    if (!((first >= '0' && first <= '9') || first == '.') || text.back() == '.') return false;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An overflowing number such as "1e999" still counts, while "1,000" stops at the comma and
    // does not.
    return error != std::errc::invalid_argument && end == text.data() + text.size();
}

std::optional<std::size_t> find_phrase(const Words& words, std::string_view phrase) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    while (true) {
        const std::size_t space = phrase.find(' ', from);
        // With no space left, the count wraps to a huge value and substr cuts it to the rest of
        // the phrase.
        pieces.push_back(phrase.substr(from, space - from));
        if (space == std::string_view::npos) break;
        from = space + 1;
    }
    if (pieces.size() > words.size()) return std::nullopt;
    for (std::size_t start = 0; start + pieces.size() <= words.size(); ++start) {
        bool same = true;
        for (std::size_t k = 0; k < pieces.size() && same; ++k) same = words[start + k].lower == pieces[k];
        if (same) return start;
    }
    return std::nullopt;
}

bool begins_with_phrase(const Words& words, std::string_view phrase) {
    const auto at = find_phrase(words, phrase);
    return at && *at == 0;
}

std::size_t leading_phrase_length(const Words& words, std::span<const std::string_view> phrases) {
    std::size_t longest = 0;
    for (std::string_view phrase : phrases) {
        // A phrase has one word more than it has spaces, so phrases need single spaces. For "go to
        // home", the phrases "go" and "go to" give 2 in either order.
        if (begins_with_phrase(words, phrase)) longest = std::max<std::size_t>(longest, std::ranges::count(phrase, ' ') + 1);
    }
    return longest;
}

std::string join_typed_words(const Words& words) {
    std::string out;
    for (const Word& word : words) {
        if (!out.empty()) out += ' ';
        out += word.typed;
    }
    return out;
}

std::string clause_text(const Words& words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) out += ' ';
        out += words[i].lower;
    }
    return out;
}

std::vector<std::string> lower_texts(const Words& words) {
    std::vector<std::string> out;
    for (const Word& word : words) out.push_back(word.lower);
    return out;
}

std::vector<std::string> content_words(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& text : texts) {
        if (std::ranges::find(kStopWords, text) != kStopWords.end() || !has_alphanumeric(text)) continue;
        out.push_back(text);
    }
    return out;
}

std::vector<std::string> key_words(std::string_view text) {
    std::vector<std::string> keys;
    for (std::string_view run : alphanumeric_runs(text)) keys.push_back(word_key(run));
    return keys;
}

// Unlike key_words, this cuts only at hyphens: "v_0" stays one key here but gives "v" and "0"
// there. Empty pieces are dropped, so "-5" gives just "5".
std::vector<std::string> query_keys(const std::vector<std::string>& texts) {
    std::vector<std::string> keys;
    for (const std::string& text : texts) {
        std::size_t from = 0;
        while (true) {
            const std::size_t dash = text.find('-', from);
            std::string key = word_key(std::string_view(text).substr(from, dash - from));
            if (!key.empty()) keys.push_back(std::move(key));
            if (dash == std::string::npos) break;
            from = dash + 1;
        }
    }
    return keys;
}

bool has_word(const Words& words, std::string_view lower) {
    return std::ranges::any_of(words, [&](const Word& w) { return w.lower == lower; });
}

// Compares exactly and without word keys, so the entries of the set must be lower case and list
// each plural they want.
bool any_word_in(const Words& words, const std::vector<std::string_view>& set) {
    return std::ranges::any_of(words, [&](const Word& w) { return std::ranges::find(set, w.lower) != set.end(); });
}

}  // namespace qorvel::intent
