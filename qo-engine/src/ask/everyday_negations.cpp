// Negations that govern only everyday words.
#include "ask/everyday_negations.h"

#include <memory>
#include <string>
#include <string_view>

#include "ask/input_value_reader.h"
#include "ask/procedure_words.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "qo/text/unicode.h"

namespace qo {

namespace {

constexpr std::size_t max_governed_words = 4;

bool ends_clause(const Token& t) {
    if (t.kind == TokenKind::Group) return true;
    if (t.kind != TokenKind::Symbol) return false;
    return t.text.size() == 1 && std::string_view(",.;:?!()").find(t.text[0]) != std::string_view::npos;
}

// A word of this procedure's name written in another form ("not
// complemented" of a reverse complement): the same first six letters.
bool a_form_of_its_name(const ProcedureWords& own, const std::string& w) {
    constexpr std::size_t stem = 6;
    if (w.size() < stem) return false;
    for (const std::string& n : own.name)
        if (n.size() >= stem && n.compare(0, stem, w, 0, stem) == 0) return true;
    return false;
}

// A word that could change a reading when turned down: a rare word of a
// capability's name ("exact", "affine"), of this procedure's name, keywords
// or inputs ("guanine", "inhibitor"), or one of its input symbols. Everyday words that happen to
// be a name's ("sample") or to be rare ("extra") are not.
bool read_by_some_reading(const AskIndex& index, const Procedure& procedure, const ProcedureWords& own,
                          std::string_view lower) {
    for (std::string_view piece : split_at(lower, '-')) {
        const std::string w = normalize_word(without_apostrophes(piece));
        if (w.empty() || is_stop_word(w)) continue;
        if ((index.any_name_words.contains(w) || own.named.contains(w) || own.inputs.contains(w)) &&
            is_rare_word(index, w))
            return true;
        if (a_form_of_its_name(own, w)) return true;
        for (const InputSpec& in : procedure.inputs)
            if (unicode::to_lower(in.symbol) == w) return true;
    }
    return false;
}

}  // namespace

bool negates_only_everyday_words(const AskIndex& index, const Procedure& procedure, std::span<const Token> tokens,
                                 std::size_t negation) {
    const std::shared_ptr<const ProcedureWords> own = procedure_words(index, procedure);
    std::size_t end = negation + 1, words = 0;
    for (; end < tokens.size() && !ends_clause(tokens[end]) && words < max_governed_words; ++end) {
        const Token& t = tokens[end];
        if (t.kind == TokenKind::Number) return false;
        if (t.kind != TokenKind::Word) continue;
        if (read_by_some_reading(index, procedure, *own, t.lower)) return false;
        words += is_stop_word(normalize_word(without_apostrophes(t.lower))) ? 0 : 1;
    }
    if (words == 0) return false;  // "not" alone, or before a number or a symbol
    return !writes_a_choice(procedure, tokens.subspan(negation + 1, end - negation - 1));
}

}  // namespace qo
