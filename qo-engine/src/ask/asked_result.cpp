// read_target, step by step:
//   focus words F (target words, hyphen pieces added, stop words and list
//   nouns dropped) -> key word k -> candidate outputs -> score records
//   -> else the capability's name -> else overlap with the asking clause;
//   focus words that only name the capability give its primary output.
#include "ask/asked_result.h"

#include <algorithm>
#include <array>

#include "ask/clause_words.h"
#include "ask/context_words.h"
#include "ask/input_reader_state.h"
#include "ask/input_value_reader.h"
#include "ask/molar_units.h"
#include "ask/procedure_words.h"
#include "ask/question_units.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

bool dropped(std::string_view w) { return is_stop_word(w) || is_list_noun(w); }

std::vector<std::string> focus_words(std::span<const Token> tokens) {
    std::vector<std::string> taken;
    for (const std::string& w : target_words(tokens)) {
        taken.push_back(normalize_word(w));
        if (w.find('-') == std::string::npos) continue;
        for (std::string_view piece : split_at(w, '-'))
            if (!piece.empty()) taken.push_back(normalize_word(piece));
    }
    std::erase_if(taken, [](const std::string& w) { return dropped(w) || is_request_word(w); });
    return taken;
}

bool symbol_piece_is(const OutputSpec& out, std::string_view k) {
    const std::string lower = unicode::to_lower(out.symbol);
    for (std::string_view piece : split_at(lower, '_'))
        if (normalize_word(piece) == k) return true;
    return false;
}

bool is_single_uppercase(std::string_view text) {
    std::size_t i = 0;
    if (text.empty()) return false;
    const char32_t c = utf8::decode(text, i);
    return i == text.size() && unicode::is_uppercase(c);
}

struct ScoreRecord {
    std::size_t matches = 0;
    std::size_t extras = 0;
    std::string symbol;
};

ScoreRecord score_output(const OutputSpec& out, const TextSet& words, std::span<const std::string> focus) {
    ScoreRecord record{0, 0, out.symbol};
    for (const std::string& f : focus)
        if (words.contains(f)) ++record.matches;
    TextSet focus_set(focus.begin(), focus.end());
    TextSet extras;
    for (const std::string& w : content_words(out.read_as()))
        if (!focus_set.contains(w) && !is_list_noun(w)) extras.insert(w);
    for (const Token& t : tokenize(out.read_as()))
        if (t.kind == TokenKind::Word && is_single_uppercase(t.text)) extras.insert("label " + t.text);
    record.extras = extras.size();
    return record;
}


// The outputs the key word names (the last word of its meaning or a piece
// of its symbol first, else any output whose words hold it), scored
// against all focus words.
std::vector<ScoreRecord> score_records(const Procedure& procedure, const ProcedureWords& own, const std::string& k,
                                       std::span<const std::string> focus) {
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < procedure.outputs.size(); ++i) {
        const std::optional<std::string>& last = own.output_heads[i];
        if ((last && *last == k) || symbol_piece_is(procedure.outputs[i], k)) candidates.push_back(i);
    }
    if (candidates.empty())
        for (std::size_t i = 0; i < procedure.outputs.size(); ++i) candidates.push_back(i);

    std::vector<ScoreRecord> records;
    for (std::size_t i : candidates) {
        const TextSet& words = own.outputs[i];
        if (words.contains(k)) records.push_back(score_output(procedure.outputs[i], words, focus));
    }
    return records;
}

std::optional<std::string> primary_output(const Procedure& p) {
    if (p.outputs.empty()) return std::nullopt;
    for (const OutputSpec& out : p.outputs)
        if (out.symbol == p.primary) return p.primary;
    if (p.outputs.size() == 1) return p.outputs[0].symbol;
    return std::nullopt;
}

// Whether one of the focus words names an output other than the primary.
bool names_another_output(const Procedure& p, const ProcedureWords& own, std::span<const std::string> focus) {
    for (std::size_t i = 0; i < p.outputs.size(); ++i) {
        if (p.outputs[i].symbol == p.primary) continue;
        for (const std::string& f : focus)
            if (own.outputs[i].contains(f)) return true;
    }
    return false;
}

// "Wright's F for ...": a one-letter focus word written exactly as an
// output's symbol names that output.
std::optional<std::string> one_letter_symbol(const Procedure& p, std::span<const std::string> focus,
                                             std::span<const Token> tokens) {
    for (const OutputSpec& out : p.outputs) {
        if (utf8::length(out.symbol) != 1) continue;
        const std::string lower = unicode::to_lower(out.symbol);
        if (std::find(focus.begin(), focus.end(), lower) == focus.end()) continue;
        if (std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) { return t.text == out.symbol; }))
            return out.symbol;
    }
    return std::nullopt;
}

// The output whose meaning shares the most words with the asking clause,
// among those `among` allows (all when it is empty); none on a tie.
std::optional<std::string> by_clause(const Procedure& p, std::span<const Token> tokens,
                                     std::span<const std::string> among = {}) {
    if (p.outputs.empty()) return std::nullopt;
    const auto [start, end] = question_clause(tokens);
    TextSet clause;
    for (std::size_t i = start; i < end && i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word) continue;
        std::string w = normalize_word(lower_without_apostrophes(tokens[i]));
        if (!dropped(w)) clause.insert(std::move(w));
    }
    std::vector<std::pair<std::size_t, std::size_t>> counts;  // (count, output index)
    for (std::size_t i = 0; i < p.outputs.size(); ++i) {
        if (!among.empty() && std::find(among.begin(), among.end(), p.outputs[i].symbol) == among.end()) continue;
        TextSet m;
        for (std::string& w : content_words(p.outputs[i].read_as())) m.insert(std::move(w));
        m.insert(normalize_word(unicode::to_lower(p.outputs[i].symbol)));
        std::size_t n = 0;
        for (const std::string& w : m)
            if (clause.contains(w)) ++n;
        counts.emplace_back(n, i);
    }
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (counts.empty() || counts[0].first == 0) return std::nullopt;
    if (counts.size() >= 2 && counts[0].first <= counts[1].first) return std::nullopt;
    return p.outputs[counts[0].second].symbol;
}

// Whether token i stands after a number as its unit or as a noun of an
// input's meaning: "S 0.5, 1, 2 mM", "for 3 steps".
bool labels_the_number_before(const ProcedureWords& own, std::span<const Token> tokens, std::size_t i) {
    if (i == 0 || (tokens[i - 1].kind != TokenKind::Number && tokens[i - 1].kind != TokenKind::Group)) return false;
    if (read_molar_after(tokens, i - 1) || read_unit_after(tokens, i - 1)) return true;
    const std::string w = normalize_word(tokens[i].lower);
    return own.inputs.contains(w) && !own.named.contains(w);
}

// "eadie-hofstee S 0.5, 1, 2 v 1.9, 3.1": a symbol of an input written
// before its numbers states the input and asks for nothing.
void drop_stated_symbols(const Procedure& p, std::span<const Token> tokens, std::vector<std::string>& focus) {
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (states_an_input(p, tokens, i)) std::erase(focus, normalize_word(tokens[i].lower));
}

// The words of tokens [start, end) that may name something: input names,
// their labels, the values written after "name =" and the units and nouns of
// numbers left out.
std::vector<std::string> naming_words(const Procedure& p, const ProcedureWords& own, std::span<const Token> tokens,
                                      std::size_t start, std::size_t end) {
    std::vector<std::string> words;
    for (std::size_t i = start; i < end && i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word || labels_the_number_before(own, tokens, i)) continue;
        if (p.find_input(tokens[i].text) || input_reader::input_labelled(p, tokens[i].text)) {
            // "seqs = GATTCA GACTCA, ...": the written value names nothing.
            if (i + 1 < end && (tokens[i + 1].text == "=" || tokens[i + 1].text == ":"))
                for (i += 2; i < end && tokens[i].text != "," && !is_terminator(tokens[i]); ++i) {
                }
            continue;
        }
        const std::string w = lower_without_apostrophes(tokens[i]);
        for (std::string_view piece : split_at(w, '-')) {
            std::string n = normalize_word(piece);
            if (!n.empty() && !dropped(n) && !is_request_word(n) && !is_number_word(n) && !words_a_choice(p, n))
                words.push_back(std::move(n));
        }
    }
    return words;
}

// A request that names only the capability in a sentence of its own ("Run
// an exact Hardy-Weinberg test please", "Do an Eadie-Hofstee analysis: ...").
bool request_names_only_the_capability(const Procedure& p, const ProcedureWords& own, std::span<const Token> tokens) {
    std::size_t from = 0;
    for (std::size_t i = 0; i <= tokens.size(); ++i) {
        if (i < tokens.size() && !is_terminator(tokens[i]) && tokens[i].text != ":") continue;
        const std::vector<std::string> sentence = naming_words(p, own, tokens, from, i);
        if (!sentence.empty() && names_only_the_capability(own, sentence)) return true;
        from = i + 1;
    }
    return false;
}

}  // namespace

bool states_an_input(const Procedure& p, std::span<const Token> tokens, std::size_t i) {
    if (i + 1 >= tokens.size() || tokens[i].kind != TokenKind::Word) return false;
    const TokenKind next = tokens[i + 1].kind;
    return (next == TokenKind::Number || next == TokenKind::Group) && input_reader::input_named(p, tokens[i]);
}

// Whether the focus words only name the capability ("Tajima's D test",
// "Translate"): each is a word of its name or keywords.
bool names_only_the_capability(const ProcedureWords& words, std::span<const std::string> focus) {
    const TextSet& own = words.named;
    // "shannon-wiener" is the capability's when "shannon" and "wiener" are.
    const auto is_own = [&](const std::string& f) {
        if (own.contains(f)) return true;
        if (f.find('-') == std::string::npos) return false;
        for (std::string_view piece : split_at(f, '-'))
            if (!piece.empty() && !own.contains(normalize_word(piece))) return false;
        return true;
    };
    return std::all_of(focus.begin(), focus.end(), is_own);
}

// One word of the capability's name alone ("Fit S = cA^z ...", "Translate
// seq = ...") that names no output by its symbol or its head asks for the
// capability as a whole.
bool names_the_capability_alone(const Procedure& p, const ProcedureWords& own, std::span<const std::string> focus) {
    if (focus.size() != 1 || !own.name.contains(focus[0])) return false;
    for (std::size_t i = 0; i < p.outputs.size(); ++i) {
        const std::optional<std::string>& last = own.output_heads[i];
        if ((last && *last == focus[0]) || symbol_piece_is(p.outputs[i], focus[0])) return false;
    }
    return true;
}

// Whether the primary output's words hold more than `matches` of the focus
// words: "Longest ORF" names the longest ORF's length, not the count of
// ORFs whose symbol holds "orf".
bool primary_covers(const Procedure& p, const ProcedureWords& own, std::span<const std::string> focus,
                    std::size_t matches) {
    for (std::size_t i = 0; i < p.outputs.size(); ++i)
        if (p.outputs[i].symbol == p.primary) return score_output(p.outputs[i], own.outputs[i], focus).matches > matches;
    return false;
}

// A yes-or-no question that names only the capability asks for its primary
// result; so does a request naming only the capability.
bool clause_names_only_the_capability(const Procedure& p, const ProcedureWords& own, std::span<const Token> tokens) {
    const auto [start, end] = question_clause(tokens);
    const std::vector<std::string> clause = naming_words(p, own, tokens, start, end);
    return (!clause.empty() && names_only_the_capability(own, clause)) ||
           request_names_only_the_capability(p, own, tokens);
}

bool asks_only_the_capability(const ProcedureWords& own, std::span<const Token> tokens) {
    return names_only_the_capability(own, focus_words(tokens));
}

std::optional<std::string> read_target(const Procedure& procedure, const ProcedureWords& own,
                                       std::span<const Token> tokens) {
    std::vector<std::string> focus = focus_words(tokens);
    drop_stated_symbols(procedure, tokens, focus);
    std::optional<std::string> key;
    if (focus.size() == 1) {
        key = focus[0];
    } else {
        for (const std::string& w : focus)
            if (utf8::length(w) >= 2) key = w;
    }
    const bool names_only = names_only_the_capability(own, focus);
    if (names_the_capability_alone(procedure, own, focus)) return primary_output(procedure);
    const bool primary_only = names_only && !names_another_output(procedure, own, focus);
    if (!key) {
        // "What score?": a generic noun that is the capability's own result.
        const std::string primary = unicode::to_lower(procedure.primary);
        for (const std::string& w : target_words(tokens))
            if (const std::string n = normalize_word(w); n == primary && is_list_noun(n)) return primary_output(procedure);
        if (request_names_only_the_capability(procedure, own, tokens)) return primary_output(procedure);
        if (std::optional<std::string> t = by_clause(procedure, tokens)) return t;
        if (focus.empty()) return clause_names_only_the_capability(procedure, own, tokens) ? primary_output(procedure) : std::nullopt;
        return primary_only ? primary_output(procedure) : std::nullopt;
    }
    const std::string& k = *key;

    std::vector<ScoreRecord> records = score_records(procedure, own, k, focus);
    if (records.empty()) {
        const std::optional<std::string> last = last_head_word(procedure.name);
        if ((last && *last == k) || primary_only) return primary_output(procedure);
        // The key names nothing here ("how many cM apart"): an earlier focus
        // word may name the result, a unit of its meaning among them.
        for (auto w = focus.rbegin(); w != focus.rend() && records.empty(); ++w)
            if (*w != k && utf8::length(*w) >= 2) records = score_records(procedure, own, *w, focus);
        if (records.empty()) return one_letter_symbol(procedure, focus, tokens);
    }

    std::size_t best = 0;
    for (const ScoreRecord& r : records) best = std::max(best, r.matches);
    const ScoreRecord* only = nullptr;
    std::size_t at_best = 0;
    for (const ScoreRecord& r : records)
        if (r.matches == best) ++at_best, only = &r;
    if (at_best == 1) return names_only && primary_covers(procedure, own, focus, best) ? procedure.primary : only->symbol;
    const ScoreRecord* bare = nullptr;
    std::size_t bare_count = 0;
    for (const ScoreRecord& r : records)
        if (r.matches == best && r.extras == 0) ++bare_count, bare = &r;
    if (bare_count == 1) return bare->symbol;
    // Outputs tied on the capability's own words: its primary one.
    if (names_only)
        for (const ScoreRecord& r : records)
            if (r.matches == best && r.symbol == procedure.primary) return r.symbol;
    // "Proportion of differing sites": the words after the key settle it.
    std::vector<std::string> tied;
    for (const ScoreRecord& r : records)
        if (r.matches == best) tied.push_back(r.symbol);
    return by_clause(procedure, tokens, tied);
}

}  // namespace qo
