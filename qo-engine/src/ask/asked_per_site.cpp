// A result asked per site ("edit distance per base", "per residue",
// "normalised") that the capability gives as a total: the number shown
// would not be the one asked, so the reading is asked back about. A result
// the reader's data declares `per_site` (a p-distance) answers, and of a
// capability giving a total and one such share ("Watterson's theta per
// site"), the share is the one asked.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"

namespace qo::input_reader {

namespace {

bool is_site_word(std::string_view w) {
    static constexpr std::array<std::string_view, 14> sites = {
        "base",    "bases",    "site",    "sites",   "position",  "positions", "nucleotide",
        "nucleotides", "residue", "residues", "letter", "letters", "character", "characters"};
    return std::find(sites.begin(), sites.end(), w) != sites.end();
}

bool is_normalised(std::string_view w) { return w == "normalised" || w == "normalized"; }

// "per base" or "normalised" in the asking clause, before its first value:
// the words that name what is asked, not an input's rate ("1e-8 per site").
std::optional<std::string> per_site_words(std::span<const Token> t, const std::vector<bool>* used = nullptr) {
    const auto [start, end] = question_clause(t);
    for (std::size_t i = start; i < end && i < t.size(); ++i) {
        if (t[i].kind == TokenKind::Number || t[i].kind == TokenKind::Group || t[i].text == "=") break;
        if (t[i].kind != TokenKind::Word || (used && (*used)[i])) continue;
        if (is_normalised(t[i].lower)) return t[i].lower;
        if (t[i].lower == "per" && i > start && t[i - 1].kind == TokenKind::Word && i + 1 < end &&
            t[i + 1].kind == TokenKind::Word && is_site_word(t[i + 1].lower))
            return "per " + t[i + 1].lower;
    }
    return std::nullopt;
}

}  // namespace

std::string per_site_result(const Procedure& procedure, const std::string& target, std::span<const Token> tokens) {
    const OutputSpec* out = procedure.find_output(target);
    if (!out || out->reading.per_site || !per_site_words(tokens)) return target;
    const OutputSpec* per_site = nullptr;
    for (const OutputSpec& o : procedure.outputs) {
        if (!o.reading.per_site) continue;
        if (per_site) return target;
        per_site = &o;
    }
    return per_site ? per_site->symbol : target;
}

void check_asked_per_site(State& s, const std::string& target) {
    const OutputSpec* out = s.procedure.find_output(target);
    if (!out || out->reading.per_site) return;
    const std::optional<std::string> found = per_site_words(s.tokens, &s.used);
    if (!found) return;
    s.add_doubt({DoubtKind::AskedResultForeign,
                 "the question asks for the result '" + *found + "', but this capability gives it as a total",
                 *found, {}});
}

}  // namespace qo::input_reader
