// similar_words: exact matches, prefixes (a word being typed counts more),
// and, for words of four characters or more, spellings within a small edit
// distance.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "qo/ask/capability_search.h"
#include "ask/question_chars.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

constexpr float exact_similarity = 1.0f;
constexpr float typed_prefix_similarity = 0.85f;
constexpr float prefix_similarity = 0.7f;
constexpr float one_edit_similarity = 0.65f;
constexpr float two_edits_similarity = 0.5f;

// The Levenshtein distance of a and b when it is at most `bound`, else
// bound + 1. Only cells within `bound` of the diagonal can stay within the
// bound, and a row whose every cell exceeds it ends the computation; neither
// shortcut changes a distance at most `bound`. Words are cut to 40
// characters before they get here, so the rows fit on the stack.
template <class Char>
std::size_t bounded_edit_distance(std::basic_string_view<Char> a, std::basic_string_view<Char> b, std::size_t bound) {
    const std::size_t over = bound + 1;
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    if ((n > m ? n - m : m - n) > bound) return over;
    // Row i holds cells lo..hi; the cell just outside the band on either
    // side is set to `over`, which is all the next row reads of it.
    std::array<std::size_t, compared_word_chars + 2> prev, cur;
    for (std::size_t j = 0; j <= std::min(m, bound); ++j) prev[j] = j;
    if (bound + 1 <= m) prev[bound + 1] = over;
    for (std::size_t i = 1; i <= n; ++i) {
        const std::size_t lo = i > bound ? i - bound : 0;
        const std::size_t hi = std::min(m, i + bound);
        std::size_t row_min = over;
        if (lo == 0) {
            cur[0] = i;
            row_min = i;
        } else {
            cur[lo - 1] = over;
        }
        for (std::size_t j = std::max<std::size_t>(lo, 1); j <= hi; ++j) {
            const std::size_t substitution = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            const std::size_t cell = std::min({substitution, prev[j] + 1, cur[j - 1] + 1, over});
            cur[j] = cell;
            row_min = std::min(row_min, cell);
        }
        if (hi + 1 <= m) cur[hi + 1] = over;
        if (row_min > bound) return over;
        std::swap(prev, cur);
    }
    return std::min(prev[m], over);
}

// The first 40 characters of a query word, both as bytes (when it is ASCII)
// and as code points, so that most vocabulary words compare without decoding.
struct LeadingChars {
    explicit LeadingChars(std::string_view word)
        : ascii(utf8::is_ascii(word)),
          bytes(word.substr(0, std::min(word.size(), search_max_compared_chars))),
          chars(ask_text::decode_chars(word, search_max_compared_chars)) {}
    bool ascii;
    std::string_view bytes;
    std::u32string chars;
};

std::size_t edit_distance(const LeadingChars& a, std::string_view v, bool v_ascii, std::size_t bound) {
    if (a.ascii && v_ascii)
        return bounded_edit_distance(a.bytes, v.substr(0, std::min(v.size(), search_max_compared_chars)), bound);
    const std::u32string b = ask_text::decode_chars(v, search_max_compared_chars);
    return bounded_edit_distance(std::u32string_view(a.chars), std::u32string_view(b), bound);
}

void sort_and_cap(std::vector<WordMatch>& matches) {
    std::stable_sort(matches.begin(), matches.end(), [](const WordMatch& x, const WordMatch& y) {
        if (x.similarity != y.similarity) return x.similarity > y.similarity;
        return x.word < y.word;
    });
    if (matches.size() > search_max_word_matches) matches.resize(search_max_word_matches);
}

}  // namespace

std::vector<WordMatch> similar_words(std::span<const std::string> vocabulary, const VocabularyLookup& lookup,
                                     std::string_view w, bool typing) {
    std::vector<WordMatch> matches;
    if (vocabulary.empty()) return matches;
    const std::size_t n = utf8::length(w);
    const std::size_t allowed = n < 7 ? 1 : 2;
    const float prefix = typing ? typed_prefix_similarity : prefix_similarity;
    // Two letters only grow into longer words while they are being typed; a
    // single letter never does.
    const bool prefixes = n >= 3 || (n == 2 && typing);

    // The words equal to w and those that begin with it are one run in byte order.
    const auto& order = lookup.in_byte_order;
    auto it = std::lower_bound(order.begin(), order.end(), w,
                               [&](uint32_t pos, std::string_view x) { return vocabulary[pos] < x; });
    for (; it != order.end() && vocabulary[*it].starts_with(w); ++it) {
        const std::string& v = vocabulary[*it];
        if (v == w) {
            matches.push_back({v, exact_similarity});
        } else if (prefixes) {
            matches.push_back({v, prefix});
        } else {
            break;  // w itself sorts first in its run
        }
    }

    if (n >= 4) {
        const LeadingChars a(w);
        const std::size_t w_chars = a.chars.size();
        const std::size_t lo = w_chars > allowed ? w_chars - allowed : 0;
        const std::size_t hi = std::min(w_chars + allowed, compared_word_chars);
        for (std::size_t length = lo; length <= hi; ++length) {
            for (uint32_t pos : lookup.by_length[length]) {
                const std::string& v = vocabulary[pos];
                if (v.starts_with(w)) continue;  // matched above
                const std::size_t d = edit_distance(a, v, lookup.ascii[pos] != 0, allowed);
                if (d <= 1) {
                    matches.push_back({v, one_edit_similarity});
                } else if (d <= allowed) {
                    matches.push_back({v, two_edits_similarity});
                }
            }
        }
    }
    sort_and_cap(matches);
    return matches;
}

std::vector<WordMatch> similar_words(std::span<const std::string> vocabulary, std::string_view word, bool typing) {
    return similar_words(vocabulary, make_vocabulary_lookup(vocabulary), word, typing);
}

}  // namespace qo
