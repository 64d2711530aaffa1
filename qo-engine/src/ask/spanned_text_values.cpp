// Written values that run over several tokens: the space-separated names,
// Newick trees and name:SEQUENCE states of text inputs that declare such a
// value form, and the parent-child pairs of edges inputs ("A-C, B-C" or
// "[A-C, B-C]"). The value runs to the next "name =" pair or the end of the
// sentence and must read as the input's form as a whole.
#include <algorithm>
#include <optional>
#include <string>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/tokenizer.h"

namespace qo::input_reader {

namespace {

bool symbol_is(const Token& t, std::string_view text) { return t.kind == TokenKind::Symbol && t.text == text; }

// Where another written pair starts: any name before "=", or one of this
// procedure's own inputs before ":" (leaf names before ":" belong to the value).
bool pair_starts(const State& s, std::size_t e) {
    const std::span<const Token> t = s.tokens;
    if (e + 1 >= t.size() || t[e].kind != TokenKind::Word) return false;
    if (symbol_is(t[e + 1], "=")) return true;
    return symbol_is(t[e + 1], ":") && input_named(s.procedure, t[e]) != nullptr;
}

// One past the value's last token: before the next pair or sentence end; a
// Newick tree's own ";" belongs to it.
std::size_t spanned_end(const State& s, const InputSpec& input, std::size_t v) {
    const std::span<const Token> t = s.tokens;
    // "seqs = ACGT ACGA TCGA, segregating sites and ...": a list written with
    // spaces ends at its first comma.
    const bool spaced_items = input.value_form == "words" || input.value_form == "states";
    std::size_t e = v;
    for (; e < t.size(); ++e) {
        if (e > v && pair_starts(s, e)) break;
        if (spaced_items && symbol_is(t[e], ",") && e >= v + 2 && t[e - 1].kind != TokenKind::Symbol &&
            t[e - 2].kind != TokenKind::Symbol && std::none_of(t.begin() + v, t.begin() + e, [](const Token& k) { return symbol_is(k, ","); }))
            break;
        if (symbol_is(t[e], "?") || symbol_is(t[e], "!") || symbol_is(t[e], ".")) break;
        if (symbol_is(t[e], "\"") || symbol_is(t[e], "'")) break;  // a closing quote
        // "taxa = A C E on tree = ...": the sentence's own little words end a list of names.
        // "taxa = A B vs the rest": a comparison ends them too.
        if (e > v && input.value_form == "words" && t[e].kind == TokenKind::Word &&
            (is_stop_word(t[e].lower) || t[e].lower == "vs" || t[e].lower == "versus"))
            break;
        // "pedigree = A-C, B-C (parent-child)": an aside after the value.
        if (e > v && input.value_form != "newick" && symbol_is(t[e], "(") && t[e].space_before) break;
        // ", what is ...", ", and what is ...", " - what is ...": the
        // question goes on.
        if (symbol_is(t[e], ",") || (symbol_is(t[e], "-") && t[e].space_before)) {
            const std::size_t verb = e + 2 < t.size() && t[e + 1].lower == "and" ? e + 2 : e + 1;
            if (verb < t.size() && is_question_verb(t[verb].lower)) break;
        }
        if (symbol_is(t[e], ";")) {
            if (input.value_form == "newick") ++e;
            break;
        }
    }
    while (e > v && (symbol_is(t[e - 1], ",") || (t[e - 1].kind == TokenKind::Word && t[e - 1].lower == "and"))) --e;
    return e;
}

// Items separated by spaces or commas, each read by `item` from position k,
// which returns the item's text and the position after it.
template <typename Item>
std::optional<std::string> separated_items(std::span<const Token> t, std::string_view joint, Item item) {
    std::string out;
    std::size_t k = 0;
    while (k < t.size()) {
        if (!out.empty() && symbol_is(t[k], ",")) ++k;
        auto next = k < t.size() ? item(k) : std::nullopt;
        if (!next) return std::nullopt;
        if (!out.empty()) out += joint;
        out += next->first;
        k = next->second;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

using ItemRead = std::optional<std::pair<std::string, std::size_t>>;

std::optional<std::string> words_value(std::span<const Token> t) {
    return separated_items(t, " ", [&](std::size_t k) -> ItemRead {
        if (t[k].kind != TokenKind::Word) return std::nullopt;
        return std::pair{t[k].text, k + 1};
    });
}

std::optional<std::string> states_value(std::span<const Token> t) {
    return separated_items(t, " ", [&](std::size_t k) -> ItemRead {
        const bool named = t[k].kind == TokenKind::Word || t[k].kind == TokenKind::Number;
        if (!named || k + 2 >= t.size() || !symbol_is(t[k + 1], ":") || t[k + 2].kind != TokenKind::Word)
            return std::nullopt;
        return std::pair{t[k].text + ":" + t[k + 2].text, k + 3};
    });
}

// A parent-child pair is one word with a "-" between two names.
bool is_edge_word(const Token& t) {
    if (t.kind != TokenKind::Word) return false;
    const std::size_t dash = t.text.find('-');
    return dash != std::string::npos && dash > 0 && dash + 1 < t.text.size() && t.text.find('-', dash + 1) == std::string::npos;
}

std::optional<std::string> edges_value(std::span<const Token> t) {
    if (t.size() == 1 && t[0].kind == TokenKind::Group && t[0].text.starts_with('[')) {
        const std::string inner = t[0].text.substr(1, t[0].text.size() - 2);
        const std::vector<Token> items = tokenize(inner);
        return edges_value(items);
    }
    return separated_items(t, ", ", [&](std::size_t k) -> ItemRead {
        if (!is_edge_word(t[k])) return std::nullopt;
        return std::pair{t[k].text, k + 1};
    });
}

// The tree as written, with its parentheses balanced.
std::optional<std::string> newick_value(std::span<const Token> t) {
    std::string out;
    for (const Token& token : t) {
        if (!out.empty() && token.space_before) out += ' ';
        out += token.text;
    }
    if (!out.starts_with('(')) return std::nullopt;
    long depth = 0;
    for (char c : out) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth < 0) return std::nullopt;
    }
    if (depth != 0 || !(out.ends_with(')') || out.ends_with(';'))) return std::nullopt;
    return out;
}

std::optional<std::string> read_form(const InputSpec& input, std::span<const Token> t) {
    if (input.type == "edges") return edges_value(t);
    if (input.value_form == "words") return words_value(t);
    if (input.value_form == "states") return states_value(t);
    if (input.value_form == "newick") return newick_value(t);
    return std::nullopt;
}

}  // namespace

bool takes_spanned_value(const InputSpec& input) {
    return input.type == "edges" || (input.type == "text" && !input.value_form.empty());
}

std::optional<SpannedValue> read_spanned_value(const State& s, const InputSpec& input, std::size_t v) {
    const std::size_t end = spanned_end(s, input, v);
    auto text = read_form(input, s.tokens.subspan(v, end - v));
    if (!text) return std::nullopt;
    return SpannedValue{std::move(*text), end};
}

}  // namespace qo::input_reader
