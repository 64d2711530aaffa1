// A count the question takes a share of elsewhere: "20 stags and 60 hinds,
// only half of the stags breed"; or an input the question states as a share
// of another value: "census size 10,000, but Ne is about a tenth of that".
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
constexpr std::array<std::string_view, 7> determiners = {"the", "those", "these", "its", "our", "their", "all"};

bool listed(std::span<const std::string_view> list, std::string_view w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

// The content word a number counts, right after it ("20 stags"), or none.
std::optional<std::string> counted_noun(std::span<const Token> t, std::size_t number) {
    if (number + 1 >= t.size() || t[number + 1].kind != TokenKind::Word || !is_content_word(t[number + 1].lower))
        return std::nullopt;
    return normalize_word(t[number + 1].lower);
}

// The last token of a share of the noun written from k ("half of the
// stags", "30% of the stags", "a third of those males"), or none.
std::optional<std::size_t> share_of(std::span<const Token> t, std::size_t k, const std::string& noun) {
    std::size_t i = k;
    if (t[k].kind == TokenKind::Word && listed(share_words, t[k].lower)) {
        ++i;
    } else if (t[k].kind == TokenKind::Number && k + 1 < t.size() && (t[k + 1].text == "%" || t[k + 1].lower == "percent")) {
        i += 2;
    } else {
        return std::nullopt;
    }
    if (i >= t.size() || t[i].lower != "of") return std::nullopt;
    ++i;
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
    const bool share = (t[i].kind == TokenKind::Word && listed(share_words, t[i].lower)) ||
                       (t[i].kind == TokenKind::Number && i + 1 < t.size() && (t[i + 1].text == "%" || t[i + 1].lower == "percent"));
    if (!share) return std::nullopt;
    const std::size_t of = t[i].kind == TokenKind::Number ? i + 2 : i + 1;
    if (of >= t.size() || t[of].lower != "of") return std::nullopt;
    return of;
}

}  // namespace

void set_aside_shared_counts(State& s) {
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

}  // namespace qo::input_reader
