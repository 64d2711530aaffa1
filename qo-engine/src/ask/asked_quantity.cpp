// The asked quantity: the phrase naming what the question asks for,
// compared with the capability. It sets the reading's bonus (the words it
// shares with the target output's meaning, plus 1.5 for the primary output)
// and doubts a phrase that names nothing, an input, a bare symbol, or words
// the capability does not use.
#include <algorithm>

#include "ask/asked_result.h"
#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/input_value_reader.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo::input_reader {

namespace {

bool dropped(std::string_view w) { return is_stop_word(w) || is_list_noun(w) || is_request_word(w); }

// The asked output's own words (its meaning and its symbol's pieces), read
// beside the capability's own words.
TextSet asked_output_words(const OutputSpec* out) {
    TextSet v;
    if (!out) return v;
    add_content_words(v, out->read_as());
    const std::string lower = unicode::to_lower(out->symbol);
    for (std::string_view piece : split_at(lower, '_'))
        if (!piece.empty()) v.insert(normalize_word(piece));
    v.insert(normalize_word(lower));
    return v;
}

// The normalised words of the capability's name, hyphenated words split:
// a short word of the name ("gc" of "GC content") is a word, not a symbol.
// A base written only with its power ("r^2") is none: "r" asks for another
// quantity.
TextSet name_words(const Procedure& p) {
    TextSet words;
    const std::vector<Token> tokens = tokenize(p.name);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (t.kind != TokenKind::Word) continue;
        if (k + 1 < tokens.size() && tokens[k + 1].text == "^" && !tokens[k + 1].space_before) continue;
        words.insert(normalize_word(t.lower));
        for (std::string_view piece : split_at(t.lower, '-')) words.insert(normalize_word(piece));
    }
    return words;
}

// Whether w is one of the capability's short names ("PD", "RF", "pI": a
// keyword of its own) and is not written as a symbol given a value
// ("pI = 7" names an input, not the asked result).
bool short_name(const State& s, const std::string& w) {
    if (std::none_of(s.procedure.read_keywords().begin(), s.procedure.read_keywords().end(),
                     [&](const std::string& k) { return normalize_word(unicode::to_lower(k)) == w; }))
        return false;
    for (std::size_t i = 0; i + 1 < s.tokens.size(); ++i)
        if (s.tokens[i].kind == TokenKind::Word && normalize_word(s.tokens[i].lower) == w &&
            s.tokens[i + 1].text == "=")
            return false;
    return true;
}

// Whether w is the asked output's symbol ("Km"), or its letter before a
// subscript ("Brillouin's H" for H_B), or a word of its meaning: its unit
// ("how many cM apart" asks the distance "in centimorgans (cM)").
bool meaning_word(const OutputSpec* out, const std::string& w) {
    if (!out) return false;
    const std::string symbol = unicode::to_lower(out->symbol);
    if (normalize_word(symbol) == w || symbol.substr(0, symbol.find('_')) == w) return true;
    const std::vector<std::string> words = content_words(out->read_as());
    return std::find(words.begin(), words.end(), w) != words.end();
}

// Whether w is written as one of the capability's input symbols with its
// number right after it: "p0 0.1 s 0.05, freq after 50 gens" states s.
// With `by_meaning`, a word of an input's meaning so written counts too:
// "brillouin index counts 7, 4, 4" states the counts.
bool labels_a_number(const State& s, const std::string& w, bool by_meaning = false) {
    for (std::size_t i = 0; i + 1 < s.tokens.size(); ++i) {
        const TokenKind next = s.tokens[i + 1].kind;
        if (s.tokens[i].kind != TokenKind::Word || normalize_word(s.tokens[i].lower) != w) continue;
        if (states_an_input(s.procedure, s.tokens, i)) return true;
        if (by_meaning && s.words->inputs.contains(w) && (next == TokenKind::Number || next == TokenKind::Group))
            return true;
    }
    return false;
}

// Whether the word names an input given its value in a written pair ("Nm =
// 20" for N_m).
bool names_a_paired_input(const State& s, const std::string& w) {
    for (std::size_t i = 0; i + 1 < s.tokens.size(); ++i) {
        if (s.tokens[i].kind != TokenKind::Word || normalize_word(s.tokens[i].lower) != w) continue;
        if (s.tokens[i + 1].text != "=" && s.tokens[i + 1].text != ":") continue;
        if (const InputSpec* input = input_named(s.procedure, s.tokens[i]); input && s.assigned(*input)) return true;
    }
    return false;
}

// Whether the word is a text value read for an input, in any case.
bool is_written_value(const State& s, const std::string& w) {
    return std::any_of(s.values.begin(), s.values.end(), [&](const auto& entry) {
        const auto* text = entry.second.template get_if<InputValue::Text>();
        return text && unicode::to_lower(text->value) == w;
    });
}

// "230 snails ... how many snails live in the garden?", "45 dog whelks",
// "starting sucrose 50 mM ... how much sucrose is left": a word no
// capability knows that the question writes just after one of its numbers,
// or just before it, names what the numbers count or measure, and asking
// about it points elsewhere to nothing.
bool counted_by_a_number(const State& s, const std::string& w) {
    if (s.index.rarity.contains(w)) return false;
    const std::span<const Token> t = s.tokens;
    const auto is = [&](std::size_t k) { return k < t.size() && t[k].kind == TokenKind::Word && normalize_word(t[k].lower) == w; };
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != TokenKind::Number) continue;
        if (is(i + 1) || (is(i + 2) && t[i + 1].kind == TokenKind::Word) || (i > 0 && is(i - 1))) return true;
    }
    return false;
}

// "when will only a quarter of the substrate remain": a word read as a value
// (the share "quarter") is no word the question asks with.
bool read_as_a_value(const State& s, const std::string& w) {
    for (std::size_t k = 0; k < s.tokens.size(); ++k)
        if (s.used[k] && s.tokens[k].kind == TokenKind::Word && s.tokens[k].lower == w) return true;
    return false;
}

// "... of the substrate remain": a word a stated fraction declares its
// complement by ("remain" of the share converted) tells what the value
// is, no result.
bool complements_a_stated_fraction(const State& s, const std::string& w) {
    return std::any_of(s.procedure.inputs.begin(), s.procedure.inputs.end(), [&](const InputSpec& in) {
        return s.assigned(in) && std::any_of(in.reading.complement.begin(), in.reading.complement.end(),
                                             [&](const std::string& c) { return normalize_word(c) == w; });
    });
}

void check_head(State& s, const std::vector<std::string>& head, const OutputSpec* out) {
    const TextSet& own = s.words->own;
    const TextSet asked = asked_output_words(out);
    const auto known = [&](const std::string& w) { return own.contains(w) || asked.contains(w); };
    const TextSet named = name_words(s.procedure);
    // "our crayfish population": a word no capability knows, before a word
    // of this one, describes the thing asked about and points elsewhere to
    // nothing.
    const auto modifies_known = [&](std::size_t i, const std::string& w) {
        if (s.index.rarity.contains(w) || i + 1 >= head.size()) return false;
        const std::string next = normalize_word(head[i + 1]);
        return known(next);
    };
    // "chi-square is no good - exact HWE test ...": what is turned down is not asked.
    TextSet declined;
    for (const auto& [start, end] : declined_words(s.tokens))
        for (std::size_t k = start; k < end; ++k)
            if (s.tokens[k].kind == TokenKind::Word) declined.insert(s.tokens[k].lower);
    for (std::size_t i = 0; i < head.size(); ++i) {
        const std::string& h = head[i];
        const std::string w = normalize_word(h);
        if (dropped(w) || is_number_word(w) || declined.contains(h)) continue;  // "which one is most frequent"
        // "HindIII digest: ..., enzyme = HindIII"; "K's inbreeding coefficient", individual = K
        if (is_written_value(s, h) || (h.ends_with('s') && is_written_value(s, h.substr(0, h.size() - 1)))) continue;
        if (read_as_a_value(s, h)) continue;
        if (utf8::length(w) < 3 && (named.contains(w) || short_name(s, w) || meaning_word(out, w))) continue;
        if (utf8::length(w) < 3 && labels_a_number(s, w)) continue;
        if (utf8::length(w) < 3) {
            s.add_doubt({DoubtKind::AskedBySymbol, "the asked quantity is written as the symbol '" + w + "'", w, {}});
            return;
        }
        if (known(w) || labels_a_number(s, w, true) || modifies_known(i, w) || counted_by_a_number(s, w) ||
            words_a_choice(s.procedure, w))
            continue;
        if (h.find('-') != std::string::npos) {
            bool all_known = true;
            for (std::string_view piece : split_at(h, '-')) {
                const std::string p = normalize_word(piece);
                if (utf8::length(p) >= 3 && !dropped(p) && !known(p)) all_known = false;
            }
            if (all_known) continue;
        }
        s.add_doubt({DoubtKind::AskedWordForeign, "the asked '" + w + "' is not a word of this capability", w, {}});
        return;
    }
}

// "Classic Chao1": a choice written in the asked phrase states the input's
// value; it does not ask for the input.
bool names_a_choice(const InputSpec& input, std::string_view w) {
    for (const std::string& choice : input.choices)
        for (std::string_view piece : split_at(choice, '_'))
            if (normalize_word(piece) == w) return true;
    return false;
}

std::vector<std::string> head_only_words(const std::vector<std::string>& head) {
    std::vector<std::string> out;
    for (const std::string& w : head) {
        std::string n = normalize_word(w);
        if (!dropped(n)) out.push_back(std::move(n));
    }
    return out;
}

// Whether the head names only the capability and none of its inputs.
bool names_only_the_data_of(const State& s, const std::vector<std::string>& head) {
    if (head.empty() || !names_only_the_capability(*s.words, head)) return false;
    return std::none_of(head.begin(), head.end(), [&](const std::string& w) { return s.words->inputs.contains(w); });
}

// Whether the asked head opens with the capability's own verb ("translate",
// "transcribe"), a word of its name or keywords that no result or input
// means: the words after it name what it works on.
bool names_the_request(const State& s, const std::vector<std::string>& head) {
    if (head.empty()) return false;
    const std::string verb = normalize_word(head.front());
    if (!s.words->named.contains(verb)) return false;
    for (const TextSet& out : s.words->outputs)
        if (out.contains(verb)) return false;
    return !s.words->inputs.contains(verb);
}

// The most words of `asked` any one result's meaning and symbol hold.
std::size_t most_words_of_a_result(const Procedure& p, const TextSet& asked) {
    std::size_t most = 0;
    for (const OutputSpec& out : p.outputs) {
        TextSet words;
        add_content_words(words, out.read_as());
        words.insert(normalize_word(unicode::to_lower(out.symbol)));
        const auto k = static_cast<std::size_t>(
            std::count_if(words.begin(), words.end(), [&](const std::string& w) { return asked.contains(w); }));
        most = std::max(most, k);
    }
    return most;
}

// "Can you run the test and tell me the inbreeding coefficient F?", "I
// want 1 - D and the inverse Simpson": a request with no asked phrase that
// writes the result's symbol, as written, says which quantity it asks for.
bool writes_the_symbol(const State& s, const std::string& symbol) {
    return std::any_of(s.tokens.begin(), s.tokens.end(), [&](const Token& t) {
        return t.kind == TokenKind::Word && (t.text == symbol || (symbol.size() >= 3 && t.lower == unicode::to_lower(symbol)));
    });
}

// "pI of ACGT...": a symbol of two letters written in mixed case, a
// capital last, is that symbol, not the result's written in other case
// ("pi", the nucleotide diversity).
std::optional<std::string> writes_another_cased_symbol(const State& s, const OutputSpec& out, const TextSet& head) {
    const std::string lower = unicode::to_lower(out.symbol);
    if (lower.size() != 2) return std::nullopt;
    for (const Token& t : s.tokens) {
        if (t.kind != TokenKind::Word || t.lower != lower || t.text == out.symbol) continue;
        const bool mixed = t.text[0] >= 'a' && t.text[0] <= 'z' && t.text[1] >= 'A' && t.text[1] <= 'Z';
        if (mixed && head.contains(normalize_word(t.lower))) return t.text;
    }
    return std::nullopt;
}

}  // namespace

bool asks_how_many_counted(const State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t i = 0; i + 2 < t.size(); ++i)
        if (t[i].lower == "how" && t[i + 1].lower == "many" && t[i + 2].kind == TokenKind::Word &&
            counted_by_a_number(s, normalize_word(t[i + 2].lower)))
            return true;
    return false;
}

float read_asked_quantity(State& s, const std::optional<std::string>& target) {
    HeadWords asked = asked_phrase(s.tokens);
    if (asked.head.empty()) asked.qualifiers.clear();
    TextSet hw, head_only;
    for (const std::vector<std::string>* list : {&asked.head, &asked.qualifiers})
        for (const std::string& w : *list) {
            std::string n = normalize_word(w);
            if (dropped(n)) continue;
            if (list == &asked.head) head_only.insert(n);
            hw.insert(std::move(n));
        }

    if (asked.head.empty() && !s.primary_by_name && !(target && writes_the_symbol(s, *target)) &&
        !(target && *target == s.procedure.primary &&
          clause_names_only_the_capability(s.procedure, *s.words, s.tokens)))
        s.add_doubt(DoubtKind::NoAskedQuantity, "the question does not say which quantity it asks for");

    const OutputSpec* out = target ? s.procedure.find_output(*target) : nullptr;
    float bonus = 0;
    if (target) {
        std::size_t k = 0;
        if (out) {
            TextSet ow;
            add_content_words(ow, out->read_as());
            ow.insert(normalize_word(unicode::to_lower(out->symbol)));
            for (const std::string& w : ow)
                if (hw.contains(w)) ++k;
        }
        bonus = static_cast<float>(k) + (*target == s.procedure.primary ? 1.5f : 0.0f);
        const TextSet& named = asked.label_a_value ? head_only : hw;
        // "the expected number of heterozygotes and the chi2": a result the
        // words name as well as an input's words do is what is asked.
        const std::size_t by_a_result = most_words_of_a_result(s.procedure, named);
        for (const InputSpec& input : s.procedure.inputs) {
            if (names_the_request(s, asked.head)) break;  // "Translate the mRNA seq = ...": its object
            // "UPGMA of allozyme distances ...": the capability, of its data.
            if (!asked.label_a_value && names_only_the_data_of(s, head_only_words(asked.head))) break;
            if (labels_a_number(s, normalize_word(unicode::to_lower(input.symbol)))) continue;  // "v 3.0, 4.8"
            std::size_t shared = 0;
            for (const std::string& w : meaning_words(input.symbol, input.read_as()))
                if (named.contains(w) && !names_a_choice(input, w)) ++shared;
            if (shared > std::max(k, by_a_result)) {
                s.add_doubt(
                    {DoubtKind::AskedIsInput, "the asked quantity is the input " + input.symbol, {}, input.symbol});
                break;
            }
        }
    }

    if (out)
        if (const std::optional<std::string> other = writes_another_cased_symbol(s, *out, head_only)) {
            s.add_doubt({DoubtKind::AskedWordForeign, "the asked '" + *other + "' is not a word of this capability",
                         unicode::to_lower(*other), {}});
            return bonus;
        }
    if (!asked.head.empty()) check_head(s, asked.head, out);
    if (asked.qualifiers.empty()) return bonus;

    const TextSet& w2 = s.words->results;
    // A choice still to make ("base" of Shannon's) leaves the data stated.
    const bool all_required_read = std::all_of(s.procedure.inputs.begin(), s.procedure.inputs.end(), [&](const InputSpec& in) {
        return !in.required || s.assigned(in) || in.type == "choice";
    });
    for (const std::string& q : asked.qualifiers) {
        const std::vector<std::string_view> pieces = split_at(q, '-');
        for (std::string_view piece : pieces) {
            const std::string w = normalize_word(piece);
            if (dropped(w) || w2.contains(w) || is_number_word(w)) continue;
            if (pieces.size() > 1 && utf8::length(w) < 2) continue;  // the "N" of "N-terminal"
            // With every input stated, a word no capability knows ("of
            // ubiquitin: seq = ...") or many know ("of the population")
            // names the subject, not another result.
            if (all_required_read && (!s.index.rarity.contains(w) || !is_rare(s, w))) continue;
            if (is_written_value(s, w)) continue;  // "the inbreeding coefficient of X": individual = X
            if (complements_a_stated_fraction(s, w)) continue;
            if (names_a_paired_input(s, w)) continue;  // "Ne for Nm = 20": an input stated, not a result
            s.add_doubt({DoubtKind::AskedResultForeign,
                         "the question asks about a result of '" + w + "', which this capability does not name", w,
                         {}});
            return bonus;
        }
    }
    return bonus;
}

}  // namespace qo::input_reader
