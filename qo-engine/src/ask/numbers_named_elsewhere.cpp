// Numbers named as another capability's input.
#include "ask/numbers_named_elsewhere.h"

#include <optional>
#include <span>
#include <string>

#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "qo/text/utf8.h"

namespace qo::input_reader {

namespace {

// Whether another capability's input is named by w: its symbol, or a word
// of its meaning that this capability does not know.
bool another_input_word(const State& s, std::size_t own, const std::string& w) {
    if (capability_has_word(s.index, own, w)) return false;
    const auto held = s.index.input_words.find(w);
    if (held == s.index.input_words.end()) return false;
    return held->second > 1 || !s.words->inputs.contains(w);
}

// A sibling of the procedure: it takes two or more of its inputs.
bool shares_inputs(const Procedure& p, const Procedure& other) {
    std::size_t shared = 0;
    for (const InputSpec& in : other.inputs)
        if (const InputSpec* same = p.find_input(in.symbol); same && same->type == in.type) ++shared;
    return shared >= 2;
}

// Whether w is a word of one of the other's inputs that p does not take.
bool names_an_input_it_lacks(const Procedure& p, const Procedure& other, const std::string& w) {
    for (const InputSpec& in : other.inputs)
        if (!p.find_input(in.symbol) && meaning_words(in.symbol, in.read_as()).contains(w)) return true;
    return false;
}

}  // namespace

// Whether the words right before the number name another capability's
// input ("match +1", "a gap extension of -1" read for a capability without
// them): the number is a value of its own, left unread.
bool named_as_another(const State& s, std::size_t position) {
    const std::optional<std::size_t> own = capability_position(s.index, s.procedure.key);
    if (!own) return false;
    for (std::size_t k = position, words = 0; k-- > 0 && words < 3;) {
        const Token& t = s.tokens[k];
        if (t.kind == TokenKind::Symbol && (t.text == "=" || t.text == ":")) continue;
        if (t.kind != TokenKind::Word) return false;
        ++words;
        const std::string w = normalize_word(t.lower);
        if (is_stop_word(w) || utf8::length(w) < 2) continue;
        if (input_named(s.procedure, t)) return false;
        return another_input_word(s, *own, w);
    }
    return false;
}

// "gap opening -5": the word right before a lone number, past "=" or ":".
bool lone_value_named_as_another(const State& s, std::size_t position) {
    const std::span<const Token> t = s.tokens;
    if (position + 2 < t.size() && t[position + 1].text == "," && t[position + 2].kind == TokenKind::Number) return false;
    std::size_t k = position;
    while (k > 0 && t[k - 1].kind == TokenKind::Symbol && (t[k - 1].text == "=" || t[k - 1].text == ":")) --k;
    if (k == 0 || t[k - 1].kind != TokenKind::Word) return false;
    if (k >= 2 && t[k - 2].kind == TokenKind::Number) return false;
    const std::string w = normalize_word(t[k - 1].lower);
    if (is_stop_word(w) || utf8::length(w) < 2 || input_named(s.procedure, t[k - 1])) return false;
    if (!s.index.input_words.contains(w)) return false;  // no capability's input
    const std::optional<std::size_t> own = capability_position(s.index, s.procedure.key);
    if (!own || capability_has_word(s.index, *own, w)) return false;
    for (const Procedure& other : s.pack.procedures)
        if (&other != &s.procedure && shares_inputs(s.procedure, other) && names_an_input_it_lacks(s.procedure, other, w))
            return true;
    return false;
}

}  // namespace qo::input_reader
