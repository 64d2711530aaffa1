// Initialisms of the methods the capabilities' names carry ("MM" for
// "Michaelis-Menten"), and their reading in a question.
#include "ask/initialisms.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "ask/procedure_words.h"
#include "ask/question_words.h"
#include "ask/tokenizer.h"
#include "qo/text/unicode.h"

namespace qo {

namespace {

bool titlecase_ascii(std::string_view w) {
    if (w.size() < 2 || w[0] < 'A' || w[0] > 'Z') return false;
    return std::all_of(w.begin() + 1, w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// "Michaelis-Menten" -> "MM"; none for any other word.
std::optional<std::string> initials_of(std::string_view word) {
    const std::size_t dash = word.find('-');
    if (dash == std::string_view::npos || word.find('-', dash + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view a = word.substr(0, dash), b = word.substr(dash + 1);
    if (!titlecase_ascii(a) || !titlecase_ascii(b)) return std::nullopt;
    return std::string{a[0], b[0]};
}

// Two capitals, or two small letters as people type them ("mm kinetics",
// "jc distance"): the initialism in capitals, or none.
std::optional<std::string> initialism_of(const Token& t) {
    if (t.kind != TokenKind::Word || t.text.size() != 2) return std::nullopt;
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    if (upper(t.text[0]) && upper(t.text[1])) return t.text;
    if (!lower(t.text[0]) || !lower(t.text[1])) return std::nullopt;
    return std::string{static_cast<char>(t.text[0] - 'a' + 'A'), static_cast<char>(t.text[1] - 'a' + 'A')};
}

// Whether the word after the initialism is a word of a capability whose
// name carries its compound ("MM fit", "NW score"): a method's short name,
// not a genotype ("45 MM") or a symbol ("MM = 3").
bool names_its_capability(const AskIndex& index, const Initialism& initialism, const Token& next) {
    if (next.kind != TokenKind::Word) return false;
    const std::string w = normalize_word(next.lower);
    if (is_stop_word(w)) return false;
    for (const std::string& key : initialism.keys) {
        const auto it = index.procedure_words.find(key);
        if (it != index.procedure_words.end() && it->second->named.contains(w)) return true;
    }
    return false;
}

}  // namespace

void add_initialisms(AskIndex& index, const Pack& pack) {
    TextSet shared;  // initials two compounds have
    for (const Procedure& p : pack.procedures) {
        for (const Token& t : tokenize(p.name)) {
            if (t.kind != TokenKind::Word) continue;
            const std::optional<std::string> initials = initials_of(t.text);
            if (!initials || shared.contains(*initials)) continue;
            auto [it, added] = index.initialisms.try_emplace(*initials, Initialism{t.text, {}});
            if (!added && it->second.compound != t.text) {
                index.initialisms.erase(it);
                shared.insert(*initials);
                continue;
            }
            if (std::find(it->second.keys.begin(), it->second.keys.end(), p.key) == it->second.keys.end())
                it->second.keys.push_back(p.key);
        }
    }
}

// "JC-corrected distance": an initialism opening a hyphenated word, before
// a word of its capabilities, reads as its compound there too.
bool expand_leading_initialism(const AskIndex& index, Token& t, const Token& next) {
    const std::size_t dash = t.text.find('-');
    if (t.kind != TokenKind::Word || dash != 2) return false;
    Token piece = t;
    piece.text = t.text.substr(0, dash);
    const std::optional<std::string> initials = initialism_of(piece);
    if (!initials) return false;
    const auto it = index.initialisms.find(*initials);
    if (it == index.initialisms.end() || !names_its_capability(index, it->second, next)) return false;
    t.text = it->second.compound + t.text.substr(dash);
    t.lower = unicode::to_lower(t.text);
    return true;
}

std::vector<Token> expand_initialisms(const AskIndex& index, std::vector<Token> tokens) {
    if (index.initialisms.empty()) return tokens;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (i > 0 && tokens[i - 1].kind == TokenKind::Number) continue;
        // "12-bp fragments": a unit joined to its number.
        if (i >= 2 && tokens[i - 1].text == "-" && !tokens[i - 1].space_before && !t.space_before &&
            tokens[i - 2].kind == TokenKind::Number)
            continue;
        if (expand_leading_initialism(index, t, tokens[i + 1])) continue;
        const std::optional<std::string> initials = initialism_of(t);
        if (!initials) continue;
        const auto it = index.initialisms.find(*initials);
        if (it == index.initialisms.end() || !names_its_capability(index, it->second, tokens[i + 1])) continue;
        t.text = it->second.compound;
        t.lower = unicode::to_lower(it->second.compound);
    }
    return tokens;
}

}  // namespace qo
