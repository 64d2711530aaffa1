// Questions about another subject than this model's.
#include "ask/other_subjects.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ask/clause_words.h"
#include "ask/molar_units.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/unit_words.h"
#include "qo/ask/capability_search.h"
#include "qo/text/ascii.h"
#include "qo/text/unicode.h"

namespace qo {

namespace {

constexpr std::size_t min_list_numbers = 3;  // "counts 8 4 2": data, whatever the words

struct WordCounts {
    std::size_t field = 0;               // words some capability holds and not all
    std::vector<std::string> unknown;    // words of three letters or more no capability holds
    std::size_t numbers = 0;
    bool data = false;                   // a sequence, a bracket or a list is written
    bool other_subject = false;          // a word the reader data give as another subject's
};

// "ATGC", "MKWV", "XHXh": letters written in capitals after the first are data or labels.
bool capitals_inside(std::string_view s) {
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i] >= 'A' && s[i] <= 'Z') return true;
    return false;
}

// "heterozygosty": a word a typing error or two from an index word.
bool like_an_index_word(const AskIndex& index, const std::string& w) {
    return !similar_words(index.vocabulary, index.vocabulary_lookup, w, false).empty();
}

WordCounts count_words(const Pack& pack, const AskIndex& index, std::span<const Token> tokens) {
    const float everyday = word_rarity(index, "data");
    WordCounts c;
    TextSet seen;
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Number) ++c.numbers;
        if (t.kind == TokenKind::Group) c.data = true;
        if (t.kind != TokenKind::Word) continue;
        const auto of_another_subject = [&](const std::string& w) {
            return std::find(pack.other_subjects.begin(), pack.other_subjects.end(), w) != pack.other_subjects.end();
        };
        // "GitHub", "VLOOKUP": another subject's names, no data.
        if (of_another_subject(t.lower)) {
            c.other_subject = true;
            continue;
        }
        if (ascii::has_digit(t.text) || capitals_inside(t.text)) {
            if (t.text.size() >= 4 && !ascii::has_digit(t.text)) c.data = true;
            continue;
        }
        const std::string w = normalize_word(lower_without_apostrophes(t));
        if (is_number_word(w)) ++c.numbers;  // "seven guppies, four neon tetras"
        if (w.size() < 2 || is_stop_word(w) || is_number_word(w) || !seen.insert(w).second) continue;
        if (of_another_subject(w)) c.other_subject = true;
        const float r = word_rarity(index, w);
        if (r > everyday) ++c.field;  // "Ne", "GC" too
        else if (r == 0.0f && w.size() >= 3) c.unknown.push_back(w);
    }
    return c;
}

// The quantity a unit written from k measures ("molar" of "mM", "time" of
// "hours"), with its token count; none where no unit is written.
std::optional<std::pair<std::string, std::size_t>> quantity_at(std::span<const Token> t, std::size_t k) {
    if (k >= t.size() || t[k].kind != TokenKind::Word) return std::nullopt;
    if (k > 0 && t[k - 1].kind == TokenKind::Number)
        if (const std::optional<MolarUnit> molar = read_molar_after(t, k - 1); molar && molar->count == 1)
            return std::pair{std::string("molar"), std::size_t{1}};
    if (molar_unit_power(t[k].text)) return std::pair{std::string("molar"), std::size_t{1}};
    const std::optional<WrittenUnit> unit = unit_written_at(t, k);
    if (!unit) return std::nullopt;
    return std::pair{unit->quantity, unit->count};
}

// "Convert 0.2 M to mM", "Convert 5 hours to minutes", "How many seconds
// are there in 3.5 hours?": a number in a unit asked in another unit of
// the same quantity, which no capability's result is.
bool converts_a_unit(std::span<const Token> t) {
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        if (t[k].kind != TokenKind::Number) continue;
        const auto from = quantity_at(t, k + 1);
        if (!from) continue;
        const std::size_t after = k + 1 + from->second;
        if (after + 1 < t.size() && (t[after].lower == "to" || t[after].lower == "into"))
            if (const auto to = quantity_at(t, after + 1); to && to->first == from->first) return true;
        if (k >= 1 && t[k - 1].lower == "in")
            for (std::size_t j = 0; j + 2 < k; ++j)
                if (t[j].lower == "how" && t[j + 1].lower == "many")
                    if (const auto asked = quantity_at(t, j + 2); asked && asked->first == from->first) return true;
    }
    return false;
}

// "$1000", "5,000 dollars", "20 euros": a sum of money, which no capability
// takes, whatever a reading places.
bool writes_money(std::span<const Token> t) {
    static constexpr std::array<std::string_view, 3> signs = {"$", "£", "¥"};
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        if (t[k + 1].kind == TokenKind::Number && std::find(signs.begin(), signs.end(), t[k].text) != signs.end())
            return true;
        if (t[k].kind == TokenKind::Number)
            if (const auto unit = quantity_at(t, k + 1); unit && unit->first == "money") return true;
    }
    return false;
}

}  // namespace

bool about_another_subject(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                           const CandidateReading& best) {
    const WordCounts c = count_words(pack, index, tokens);
    if (!c.data && ((c.numbers < min_list_numbers && converts_a_unit(tokens)) || writes_money(tokens))) return true;
    if (!best.inputs.empty()) return false;
    if (c.data || c.numbers >= min_list_numbers) return false;
    if (c.other_subject) return true;
    if (c.unknown.size() <= c.field) return false;
    // Words no capability holds, nor a typing error from one, outnumber the field's.
    std::size_t foreign = 0;
    for (const std::string& w : c.unknown)
        if (!like_an_index_word(index, w) && ++foreign > c.field) return true;
    return false;
}

}  // namespace qo
