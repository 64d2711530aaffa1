// read_capabilities, step by step:
//   query words (<= 60) -> score_capabilities -> formula readings
//   -> procedure readings (<= 12, down to 0.3 x the top score) -> ranking
//   -> negation and direction words -> formula preference -> debug lines
//   -> choice: out of scope, ambiguous, NEEDS_INPUT, or the answer.
#include "ask/reading_choice.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <tuple>

#include "ask/alike_readings.h"
#include "ask/plotted_axes.h"
#include "ask/ask_result.h"
#include "qo/ask/capability_scoring.h"
#include "ask/clause_words.h"
#include "ask/declined_alternatives.h"
#include "ask/everyday_negations.h"
#include "ask/formula_readings.h"
#include "ask/input_reader_state.h"
#include "ask/input_value_reader.h"
#include "ask/nearest_capability.h"
#include "ask/other_subjects.h"
#include "ask/procedure_words.h"
#include "qo/ask/question_reader.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/second_requests.h"
#include "ask/tokenizer.h"
#include "qo/core/solve_result_json.h"
#include "qo/text/unicode.h"
#include "text/join.h"

namespace qo {

namespace {

constexpr std::array<std::string_view, 27> NEGATION_WORDS = {
    "no", "not", "nor", "cant", "dont", "isnt", "wont", "omit", "never", "arent", "except", "ignore", "rather",
    "cannot", "doesnt", "without", "neither", "instead", "neglect", "ignoring", "shouldnt", "omitting",
    "excluding", "clockwise", "neglecting", "anticlockwise", "counterclockwise"};

constexpr std::size_t max_debug_lines = 8;
constexpr std::size_t max_other_alternatives = 4;

std::vector<QueryGroup> query_groups(const AskIndex& index, std::span<const Token> span) {
    std::vector<QueryGroup> groups;
    TextSet taken;
    // What the question turns down ("rather than X", "(not X)") is not what it asks.
    const auto declined_spans = declined_words(span);
    std::vector<ContrastSpan> asides = contrast_spans(span);
    std::erase_if(asides, [](const ContrastSpan& a) { return !a.bracketed; });
    const auto declined = [&](std::size_t i) { return inside_declined(declined_spans, i) || inside_any(asides, i); };
    for (std::size_t i = 0; i < span.size(); ++i) {
        const Token& t = span[i];
        if (t.kind != TokenKind::Word || declined(i)) continue;
        std::string n = normalize_word(lower_without_apostrophes(t));
        if (is_stop_word(n) || !taken.insert(n).second) continue;
        // "JC69-corrected": a compound the index does not hold reads as its pieces.
        if (n.find('-') != std::string::npos && !index.rarity.contains(n)) {
            for (std::string_view piece : split_at(n, '-')) {
                std::string w = normalize_word(piece);
                if (w.size() >= 2 && !is_stop_word(w) && taken.insert(w).second) groups.push_back({WordMatch{std::move(w), 1.0f}});
            }
        } else {
            groups.push_back({WordMatch{std::move(n), 1.0f}});
        }
        if (groups.size() >= reading_max_query_words) break;
    }
    return groups;
}

void rank(std::vector<CandidateReading>& readings) {
    // Of two readings scored alike, the complete one reads the question better.
    std::stable_sort(readings.begin(), readings.end(), [](const CandidateReading& a, const CandidateReading& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.complete() != b.complete()) return a.complete();
        return a.key < b.key;
    });
}

bool is_negation(std::string_view w) {
    return std::find(NEGATION_WORDS.begin(), NEGATION_WORDS.end(), w) != NEGATION_WORDS.end();
}

// The words a capability itself negates in its name or in a meaning:
// "haldane (no interference)" gives "interference", "carries no net
// charge" gives "net".
TextSet own_negated_words(const Procedure& p) {
    TextSet out;
    const auto add = [&](std::string_view text) {
        const std::vector<std::string> words = question_words(tokenize(text));
        // "end gaps not penalised": the words on both sides of the negation.
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            if (!is_negation(words[i])) continue;
            out.insert(normalize_word(words[i + 1]));
            for (std::size_t k = i; k-- > 0 && k + 2 >= i;)
                if (!is_stop_word(words[k])) out.insert(normalize_word(words[k]));
        }
    };
    add(p.name);
    for (const InputSpec& input : p.inputs) add(input.read_as());
    for (const OutputSpec& output : p.outputs) add(output.read_as());
    return out;
}

// Whether the alternative turned down ("rather than chi-square") is another
// capability's: it holds none of this capability's own words, or another
// names it better ("rather than a nonlinear fit" for a Lineweaver-Burk fit).
bool declines_another(const AskIndex& index, const Procedure& p, std::span<const Token> tokens) {
    const auto spans = declined_words(tokens);
    if (spans.empty()) return false;
    const TextSet& own = procedure_words(index, p)->pairs;
    for (const auto& [start, end] : spans) {
        if (names_another_better(index, p, tokens, start, end)) continue;
        for (std::size_t i = start; i < end; ++i)
            for (const NameWordPair& w : name_word_pairs(tokens[i].text))
                if (own.contains(w.word)) return false;
    }
    return true;
}

// Whether one of the two words after the negation at `at` is one the
// capability negates itself ("assuming no crossover interference").
bool negates_as_the_capability_does(const Pack& pack, const CandidateReading& r, const std::vector<std::string>& words,
                                    std::size_t at) {
    const Procedure* p = pack.find_procedure(r.key);
    if (!p) return false;
    const TextSet own = own_negated_words(*p);
    // "doesn't penalise" beside "not penalised": the same word, by its stem.
    const auto negated = [&](const std::string& w) {
        const std::string n = normalize_word(w);
        if (own.contains(n)) return true;
        constexpr std::size_t stem = 6;
        return n.size() >= stem && std::any_of(own.begin(), own.end(), [&](const std::string& o) {
                   return o.size() >= stem && o.compare(0, stem, n, 0, stem) == 0;
               });
    };
    // "don't want to penalise end gaps": within three words.
    for (std::size_t j = at + 1; j < words.size() && j <= at + 3; ++j)
        if (negated(words[j])) return true;
    // "My inhibitor looks competitive. Without it, ...": what "it" stands for.
    if (at + 1 < words.size() && (words[at + 1] == "it" || words[at + 1] == "them"))
        for (std::size_t j = 0; j < at; ++j)
            if (own.contains(normalize_word(words[j]))) return true;
    return false;
}

// "Hardy-Weinberg exact test, not chi-square because ...": an aside outside
// brackets that turns down another capability is passed over only when the
// reading is complete but for the doubts about the aside's own words; then
// those doubts go.
void excuse_open_asides(std::span<const Token> tokens, const std::vector<ContrastSpan>& open,
                        CandidateReading& r, std::vector<ContrastSpan>& excused) {
    if (open.empty() || !r.needs.empty() || r.unread != 0) return;
    TextSet aside;
    for (const ContrastSpan& a : open) {
        const std::span<const Token> words = tokens.subspan(a.start, a.end - a.start);
        for (const std::string& w : question_words(words)) aside.insert(normalize_word(w));
        for (const Token& t : words)
            if (t.kind == TokenKind::Word) aside.insert(normalize_word(without_apostrophes(t.lower)));
    }
    const auto about_aside = [&](const Doubt& doubt) { return !doubt.word.empty() && aside.contains(doubt.word); };
    if (!std::all_of(r.doubts.begin(), r.doubts.end(), about_aside)) return;
    r.doubts.clear();
    excused.insert(excused.end(), open.begin(), open.end());
}

// "with and without an inhibitor", "with or without": both, no negation.
bool both_ways(const std::vector<std::string>& words, std::size_t i) {
    return words[i] == "without" && i >= 2 && words[i - 2] == "with" && (words[i - 1] == "and" || words[i - 1] == "or");
}

// Whether every content word of tokens [start, end) is one `holds` names
// and none is a word of the capability's name.
template <class Holds>
bool only_words_of(const ProcedureWords& own, std::span<const Token> tokens, std::size_t start, std::size_t end,
                   Holds holds) {
    bool any = false;
    for (std::size_t i = start; i < end && i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word) continue;
        const std::string w = normalize_word(lower_without_apostrophes(tokens[i]));
        if (is_stop_word(w)) continue;
        if (!holds(w) || own.name.contains(w)) return false;
        any = true;
    }
    return any;
}

// Whether the words describe the capability's data, the words of its
// inputs' meanings ("No inhibitor: ...").
bool only_input_words(const ProcedureWords& own, std::span<const Token> tokens, std::size_t start, std::size_t end) {
    return only_words_of(own, tokens, start, end, [&](const std::string& w) { return own.inputs.contains(w); });
}

// Whether the words name one of the capability's results: "(not
// dissimilarity)" turns down a result of beta diversity, not beta diversity.
bool only_result_words(const ProcedureWords& own, std::span<const Token> tokens, std::size_t start, std::size_t end) {
    return only_words_of(own, tokens, start, end, [&](const std::string& w) {
        return std::any_of(own.outputs.begin(), own.outputs.end(), [&](const TextSet& out) { return out.contains(w); });
    });
}

// "Not the isoelectric point, but the net charge ...", "(not Tajima's D)":
// the capability a turned-down aside names, and no other names too, is
// the one the question does not want; its reading weighs half.
void turn_down_named(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                     std::vector<CandidateReading>& readings) {
    constexpr float turned_down_weight = 0.5f;
    TextSet named;
    const auto add = [&](std::size_t start, std::size_t end) {
        std::optional<std::string> key = sole_named(index, tokens, start, end);
        if (!key) return;
        // "No inhibitor: ...", "Without inhibitor, ...": words of the capability's
        // own inputs describe data (no inhibitor is an inhibitor of 0), no rival;
        // "(not dissimilarity)" turns down one of its results, not it;
        // "(not bias corrected)" turns down one of its choices, not it.
        const Procedure* p = pack.find_procedure(*key);
        if (p) {
            const std::shared_ptr<const ProcedureWords> own = procedure_words(index, *p);
            if (only_input_words(*own, tokens, start, end) || only_result_words(*own, tokens, start, end) ||
                writes_a_choice(*p, tokens.subspan(start, end - start)))
                return;
        }
        named.insert(std::move(*key));
    };
    for (const ContrastSpan& span : contrast_spans(tokens)) add(span.start, span.end);
    for (const auto& [start, end] : declined_words(tokens)) add(start, end);
    if (named.empty()) return;
    for (CandidateReading& r : readings) {
        const Procedure* p = pack.find_procedure(r.key);
        if (!p || !named.contains(r.key)) continue;
        r.score *= turned_down_weight;
        r.doubts.push_back({DoubtKind::TurnedDown, "the question turns down " + p->name, {}, {}});
    }
}

// Whether the word "not" at `at` turns down, by the word right after it, the
// result the reading is asked for ("correlation r, not squared" of r^2):
// the question turns down the very result it would be given.
bool negates_its_target(const Pack& pack, const CandidateReading& r, std::span<const Token> tokens, std::size_t at) {
    const Procedure* p = pack.find_procedure(r.key);
    const OutputSpec* out = p && r.target ? p->find_output(*r.target) : nullptr;
    if (!out || tokens[at].lower != "not" || at + 1 >= tokens.size() || tokens[at + 1].kind != TokenKind::Word)
        return false;
    const std::string next = normalize_word(without_apostrophes(tokens[at + 1].lower));
    return !is_stop_word(next) && meaning_words(out->symbol, out->meaning).contains(next);
}

void note_negation(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                   std::vector<CandidateReading>& readings) {
    const std::vector<std::string> words = question_words(tokens);
    if (std::none_of(words.begin(), words.end(), [](const std::string& w) { return is_negation(w); })) return;
    std::vector<std::size_t> token_of;  // the token each word comes from
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind != TokenKind::Word) continue;
        for (std::string_view piece : split_at(tokens[t].lower, '-'))
            if (!piece.empty()) token_of.push_back(t);
    }
    const std::vector<ContrastSpan> spans = contrast_spans(tokens);
    const auto declined = declined_words(tokens);
    for (CandidateReading& r : readings) {
        const Procedure* p = pack.find_procedure(r.key);
        std::vector<ContrastSpan> asides;
        if (p) {
            DeclinedAsides turned_down = declined_asides(index, *p, tokens);
            asides = std::move(turned_down.spans);
            excuse_open_asides(tokens, turned_down.open_spans, r, asides);
        }
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!is_negation(words[i]) || both_ways(words, i)) continue;
            const std::size_t at = token_of[i];
            const bool target_turned_down = negates_its_target(pack, r, tokens, at);
            // An aside turning down another capability ("(not Shannon)"), or a choice turned
            // down ("classic Chao1, not the bias-corrected one"): the next negation decides.
            const bool turns_down_aside =
                std::any_of(asides.begin(), asides.end(), [&](const ContrastSpan& a) { return a.negation == at; }) ||
                (p && std::any_of(spans.begin(), spans.end(), [&](const ContrastSpan& a) {
                     return a.negation == at && writes_a_choice(*p, tokens.subspan(a.start, a.end - a.start));
                 }));
            if (!target_turned_down && turns_down_aside) continue;
            // "I don't trust chi-square": the negation opens the words it turns down.
            // "chi-square is no good": the words it turns down come before it.
            const bool declining = words[i] == "rather" || words[i] == "instead" ||
                                   std::any_of(declined.begin(), declined.end(), [&](const auto& d) {
                                       return (d.first > at && d.first <= at + 3) || (d.second < at && d.second + 2 >= at);
                                   });
            const bool excused = (declining && p && declines_another(index, *p, tokens)) ||
                                 negates_as_the_capability_does(pack, r, words, i) ||
                                 (p && negates_only_everyday_words(index, *p, tokens, at));
            if (target_turned_down || !excused)
                r.doubts.push_back(
                    {DoubtKind::Negation,
                     "the word '" + words[i] + "' changes the meaning in a way this reader does not read", words[i],
                     {}});
            break;
        }
    }
}

// The rare words of a capability's name, as the reading checks count rarity.
std::vector<std::string> rare_name_words(const AskIndex& index, std::string_view key) {
    std::vector<std::string> out;
    const std::optional<std::size_t> at = capability_position(index, key);
    if (!at) return out;
    for (const std::string& w : index.name_words[*at].words)
        if (is_rare_word(index, w)) out.push_back(w);
    return out;
}

// "Semi-global alignment: how well does the read fit into ...": of two
// complete readings, the one whose name's rare words the question writes,
// where it writes none of the other's, is the one asked for; the other
// meets a doubt.
void set_apart_by_name(const AskIndex& index, std::span<const Token> tokens, std::vector<CandidateReading>& readings) {
    const auto first = std::find_if(readings.begin(), readings.end(), [](const CandidateReading& r) { return r.complete(); });
    if (first == readings.end()) return;
    TextSet written;
    for (const Token& t : tokens)
        if (t.kind == TokenKind::Word)
            for (std::string_view piece : split_at(t.lower, '-')) written.insert(normalize_word(piece));
    const std::vector<std::string> named = rare_name_words(index, first->key);
    for (auto r = std::next(first); r != readings.end(); ++r) {
        if (!r->complete()) continue;
        const std::vector<std::string> own = rare_name_words(index, r->key);
        const auto says = [&](const std::vector<std::string>& a, const std::vector<std::string>& b) {
            return std::find_if(a.begin(), a.end(), [&](const std::string& w) {
                return written.contains(w) && std::find(b.begin(), b.end(), w) == b.end();
            });
        };
        const auto its = says(named, own);
        if (its == named.end() || says(own, named) != own.end()) continue;
        r->doubts.push_back({DoubtKind::OtherCapabilityName,
                             "the question writes '" + *its + "', a word of another capability's name", *its, {}});
    }
}

void prefer_formulas(const Pack& pack, std::vector<CandidateReading>& readings) {
    if (pack.formulas.empty()) return;
    const bool complete_formula = std::any_of(readings.begin(), readings.end(), [&](const CandidateReading& r) {
        return r.complete() && pack.find_formula(r.key) != nullptr;
    });
    if (!complete_formula) return;
    std::erase_if(readings, [&](const CandidateReading& r) { return pack.find_formula(r.key) == nullptr; });
}

void append_json_text(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", b);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string debug_list(std::span<const std::string> texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i) out += ", ";
        append_json_text(out, texts[i]);
    }
    return out + "]";
}

void write_debug(std::span<const CandidateReading> readings) {
    const char* flag = std::getenv("QO_ASK_DEBUG");
    if (!flag || std::string_view(flag) != "1") return;
    for (std::size_t i = 0; i < readings.size() && i < max_debug_lines; ++i)
        std::cerr << debug_line(readings[i]) << '\n';
}

void make_ambiguous(json::Value& result, std::string message) {
    result.set("outcome", outcome_json(Outcome::Ambiguous));
    remove_answer(result);
    result.set("message", json::Value::string(std::move(message)));
}

bool mentions_foreign_words(const CandidateReading& r) { return has_doubt(r, DoubtKind::ForeignWord); }

bool turned_down(const CandidateReading& r) { return has_doubt(r, DoubtKind::TurnedDown); }

// Whether the question asks the reading's capability for one of its own
// inputs ("At what pH ..." of the net charge at a pH): what it takes, not
// what it gives.
bool asks_for_an_input(const CandidateReading& r) { return has_doubt(r, DoubtKind::AskedIsInput); }

// Whether the question asks the reading for a time it does not give
// ("When will ... remain?" of the substrate remaining).
bool asks_for_a_time_it_lacks(const CandidateReading& r) {
    return std::any_of(r.doubts.begin(), r.doubts.end(), [](const Doubt& d) {
        return d.kind == DoubtKind::AskedResultForeign && d.word == "time";
    });
}

// Whether the input the question asks the reading for is one it lacks
// ("At what pH ... no net charge?" read as the net charge at a pH).
bool needs_what_it_is_asked(const CandidateReading& r) {
    return std::any_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) {
        return d.kind == DoubtKind::AskedIsInput && std::find(r.needs.begin(), r.needs.end(), d.input) != r.needs.end();
    });
}

// Asked for an input it lacks while leaving a stated value unplaced
// ("... what fraction has been converted after 8 minutes?" read as the time
// to a conversion): the question gives what the reading would answer.
bool asked_its_input_given_a_value(const CandidateReading& r) { return r.unread > 0 && needs_what_it_is_asked(r); }

// A reading given a sequence of the other kind ("seq holds letters of a
// protein, not of DNA or RNA"): the question is about another capability.
bool given_the_other_letters(const CandidateReading& r) { return has_doubt(r, DoubtKind::OtherLetters); }

// Whether the asked phrase writes a word the reading's capability does not
// use ("heterozygote" read as haploid selection), a short one too: "SW"
// asked of the global alignment, which does not mention it.
bool asked_by_a_foreign_word(const CandidateReading& r) {
    if (has_doubt(r, DoubtKind::AskedWordForeign)) return true;
    return std::any_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& asked) {
        return asked.kind == DoubtKind::AskedBySymbol &&
               std::any_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) {
                   return d.kind == DoubtKind::ForeignWord && d.word == asked.word;
               });
    });
}

// Whether the reading places none of the question's values and turns some
// away as none of its inputs' ("the words before 30 describe a result, not
// q0", "q0 is a fraction, but 30 is written"): the values are another's.
bool places_nothing(const CandidateReading& r) {
    if (!r.inputs.empty() || r.needs.empty()) return false;
    return std::any_of(r.doubts.begin(), r.doubts.end(), [](const Doubt& d) {
        return d.kind == DoubtKind::ResultWords || d.kind == DoubtKind::NotAFraction || d.kind == DoubtKind::NotWhole ||
               d.kind == DoubtKind::CountForValue || d.kind == DoubtKind::CountOfOtherThings ||
               d.kind == DoubtKind::GenotypeForAllele ||
               d.kind == DoubtKind::FitnessForCoefficient || d.kind == DoubtKind::CoefficientForFitness;
    });
}

// Whether the reading doubts a wording of the model's unoffered methods that
// another near reading's capability writes as its own, meeting no foreign
// word ("Hill number" of the Hill plot beside Shannon's "Hill number of
// order 1"): the question names that capability.
// So is a method doubted that is a word of the name of a near reading
// taking the same inputs ("Simpson's evenness" read as Shannon's): the
// question names that one.
bool names_anothers_method(const Pack& pack, const AskIndex& index, const CandidateReading& r,
                           std::span<const CandidateReading> near) {
    const auto unoffered = [&](const Doubt& d) {
        return d.kind == DoubtKind::UnofferedMethod &&
               std::find(pack.unoffered.begin(), pack.unoffered.end(), d.word) != pack.unoffered.end();
    };
    const Procedure* own = pack.find_procedure(r.key);
    const std::vector<std::string> siblings = own ? signature_keys(index, own->inputs) : std::vector<std::string>{};
    const auto in_its_name = [&](const CandidateReading& o) {
        const std::optional<std::size_t> p = capability_position(index, o.key);
        if (!p || std::find(siblings.begin(), siblings.end(), o.key) == siblings.end()) return false;
        const std::vector<std::string>& name = index.name_words[*p].words;
        return std::any_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) {
            return d.kind == DoubtKind::UnofferedMethod &&
                   std::binary_search(name.begin(), name.end(), normalize_word(d.word)) &&
                   std::none_of(o.doubts.begin(), o.doubts.end(), [&](const Doubt& e) { return e.word == d.word; });
        });
    };
    const bool doubts_unoffered = std::any_of(r.doubts.begin(), r.doubts.end(), unoffered);
    return std::any_of(near.begin(), near.end(), [&](const CandidateReading& o) {
        if (&o == &r) return false;
        if (in_its_name(o)) return true;
        return doubts_unoffered && !has_doubt(o, DoubtKind::UnofferedMethod) && !mentions_foreign_words(o) &&
               !asked_by_a_foreign_word(o);
    });
}

// Whether another near reading takes a value the question writes after an
// input's name ("tree = ..., taxa = ..." of Faith's PD read as UPGMA) that
// this reading's capability has no input for: the question labels its
// values for the other.
bool leaves_named_values(const Pack& pack, std::span<const Token> tokens, const CandidateReading& r,
                         std::span<const CandidateReading> near) {
    const Procedure* p = pack.find_procedure(r.key);
    const auto has_input = [](const Procedure* proc, std::string_view name) {
        return proc && std::any_of(proc->inputs.begin(), proc->inputs.end(),
                                   [&](const InputSpec& in) { return unicode::to_lower(in.symbol) == name; });
    };
    const auto taken_by_other = [&](std::string_view name) {
        return std::any_of(near.begin(), near.end(), [&](const CandidateReading& o) {
            return &o != &r && std::any_of(o.inputs.begin(), o.inputs.end(), [&](const NamedInput& in) {
                       return unicode::to_lower(in.name) == name;
                   });
        });
    };
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word || (tokens[i + 1].text != "=" && tokens[i + 1].text != ":")) continue;
        if (input_reader::operator_after(tokens, i + 2)) continue;  // "C = 1 - F1/N" labels no value
        if (!has_input(p, tokens[i].lower) && taken_by_other(tokens[i].lower)) return true;
    }
    return false;
}

// Whether the word foreign to the reading is the question's first, a verb
// before a determiner or a sequence that opens a request ("Translate the
// antisense strand ..." read as the reverse complement, "Translate
// AGATGG... in frame 2" as the longest ORF): the request names another
// capability. A first word that qualifies a name ("Weighted
// Robinson-Foulds") is no request.
bool opened_by_a_foreign_word(const CandidateReading& r, std::span<const Token> tokens) {
    static constexpr std::array<std::string_view, 9> determiners = {"the", "this", "that", "these", "my",
                                                                     "our", "a",    "an",   "its"};
    if (tokens.size() < 2 || tokens[0].kind != TokenKind::Word) return false;
    if (!input_reader::bare_bases(tokens[1]) &&
        std::find(determiners.begin(), determiners.end(), tokens[1].lower) == determiners.end())
        return false;
    const std::string first = normalize_word(tokens[0].lower);
    return std::any_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) {
        return d.kind == DoubtKind::AskedWordForeign && d.word == first;
    });
}


// Whether the question names a's asked result before b's, each by a head
// word of its meaning the other's lacks ("the recombination fraction for a
// map distance" asks the fraction).
bool names_its_result_first(const Pack& pack, std::span<const Token> tokens, const CandidateReading& a,
                            const CandidateReading& b) {
    const auto wa = target_meaning_words(pack, a);
    const auto wb = target_meaning_words(pack, b);
    if (!wa || !wb) return false;
    const auto names = [](const std::vector<std::string>& own, const std::vector<std::string>& other,
                          const std::string& w) {
        return std::find(own.begin(), own.end(), w) != own.end() &&
               std::find(other.begin(), other.end(), w) == other.end();
    };
    for (const Token& t : tokens) {
        if (t.kind != TokenKind::Word) continue;
        const std::string w = normalize_word(lower_without_apostrophes(t));
        if (names(*wb, *wa, w)) return false;
        if (names(*wa, *wb, w)) return true;
    }
    return false;
}

// With no complete reading, the one to ask back about: the nearest
// capability the reader data give for a method the question names that no
// capability computes; else, among readings
// scoring at least half the best (a reading given the other kind of
// sequence sets no bar), the first the question does not turn down, not
// given the other letters, not doubting a method another writes as its
// own, not leaving to another the values written after its input names,
// whose request's opening word is its own, that meets no foreign word,
// whose plot's axes the question writes where it writes some, is not asked
// by one, does not turn every value away, and leaves the fewest stated
// values unplaced; the question's values and words tell more than a
// slightly higher score. Of two alike but for their asked results, the
// one whose result the question names first; one lacking the word that
// tells it from a sibling yields to a generic sibling ranked alike.
// Whether every other near reading not given the other letters meets, as a
// word foreign to it, a word of this reading's capability's name, while its
// own asked words are its own ("instability index of ATGAGC...", "GRAVY of
// my primer ACGT...", but not "leucine content of seq = MKWV..."): the
// question names this capability, whatever letters it gives it.
bool named_by_its_rivals_doubts(const Pack& pack, const AskIndex& index, const CandidateReading& r,
                                std::span<const CandidateReading> near) {
    const std::optional<std::size_t> p = capability_position(index, r.key);
    // A sequence read as an asked word ("local BLOSUM62 score ATGCGTAC vs
    // ...") is no word the question asks with.
    const auto asks_with_a_foreign_word = std::any_of(r.doubts.begin(), r.doubts.end(), [](const Doubt& d) {
        return d.kind == DoubtKind::AskedWordForeign && !input_reader::spells_bases(d.word);
    });
    if (!p || asks_with_a_foreign_word) return false;
    const std::vector<std::string>& name = index.name_words[*p].words;
    // "amino" of "Amino-acid composition": a piece of a hyphenated name word too.
    const auto in_name = [&](const std::string& w) {
        if (std::binary_search(name.begin(), name.end(), w)) return true;
        return std::any_of(name.begin(), name.end(), [&](const std::string& n) {
            if (n.find('-') == std::string::npos) return false;
            for (std::string_view piece : split_at(n, '-'))
                if (normalize_word(piece) == w) return true;
            return false;
        });
    };
    // "most" of "which one is the most common": a word of its results too.
    const Procedure* procedure = pack.find_procedure(r.key);
    const std::shared_ptr<const ProcedureWords> words = procedure ? procedure_words(index, *procedure) : nullptr;
    const auto in_results = [&](const std::string& w) {
        return words && std::any_of(words->outputs.begin(), words->outputs.end(),
                                    [&](const TextSet& out) { return out.contains(w); });
    };
    const auto names_it = [&](const Doubt& d) {
        if (d.kind != DoubtKind::ForeignWord && d.kind != DoubtKind::AskedWordForeign &&
            d.kind != DoubtKind::AskedResultForeign && d.kind != DoubtKind::UnofferedMethod)
            return false;
        const std::string w = normalize_word(d.word);
        return in_name(w) || in_results(w);
    };
    // A rival that names no result of its own ("percent of each amino acid"
    // read as translation) doubts the question is its too.
    const bool asks_for_its_result = r.target && !has_doubt(r, DoubtKind::NoTarget);
    bool any = false;
    for (const CandidateReading& o : near) {
        if (&o == &r || given_the_other_letters(o)) continue;
        const bool no_result = asks_for_its_result && has_doubt(o, DoubtKind::NoTarget);
        if (!no_result && std::none_of(o.doubts.begin(), o.doubts.end(), names_it)) return false;
        any = true;
    }
    return any;
}

const CandidateReading& likeliest_incomplete(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                                             std::span<const CandidateReading> readings) {
    constexpr float kNearBest = 0.5f;
    // A method no capability computes names its nearest capability first,
    // even turned down for it where it places every value ("WPGMA, not
    // UPGMA, on D = ...").
    if (const CandidateReading* nearest = nearest_reading(pack, index, tokens, readings);
        nearest && !given_the_other_letters(*nearest) &&
        (!turned_down(*nearest) || (nearest->needs.empty() && nearest->unread == 0)))
        return *nearest;
    // The axes of a linearised fit written in the question ("1/v vs 1/[S]")
    // ask for that fit.
    const auto plots_other_axes = [&](const CandidateReading& r) {
        const Procedure* p = pack.find_procedure(r.key);
        return !p || !plots_its_axes(*p, tokens);
    };
    // A reading given a sequence of the other kind sets no bar for the
    // others ("leucine content of seq = MKWV..." read as GC content).
    const auto first_of_its_kind =
        std::find_if(readings.begin(), readings.end(), [](const CandidateReading& r) { return !given_the_other_letters(r); });
    const float top = first_of_its_kind == readings.end() ? readings[0].score : first_of_its_kind->score;
    const bool plotted = std::any_of(readings.begin(), readings.end(), [&](const CandidateReading& r) {
        return r.score >= kNearBest * top && !plots_other_axes(r);
    });
    std::size_t near = 0;
    while (near < readings.size() && readings[near].score >= kNearBest * top) ++near;
    if (near == 0) return readings[0];
    const std::span<const CandidateReading> near_ones = readings.first(near);
    const auto doubts = [&](const CandidateReading& r) {
        const bool other_letters = given_the_other_letters(r) && !named_by_its_rivals_doubts(pack, index, r, near_ones);
        return std::tuple(turned_down(r), other_letters, names_anothers_method(pack, index, r, near_ones),
                          leaves_named_values(pack, tokens, r, near_ones), opened_by_a_foreign_word(r, tokens),
                          asks_for_a_time_it_lacks(r), asked_its_input_given_a_value(r), mentions_foreign_words(r),
                          plotted && plots_other_axes(r), asked_by_a_foreign_word(r), places_nothing(r),
                          needs_what_it_is_asked(r));
    };
    using Doubts = decltype(doubts(readings[0]));
    std::vector<Doubts> doubts_of;
    doubts_of.reserve(near);
    for (const CandidateReading& r : near_ones) doubts_of.push_back(doubts(r));
    // Then the fewest values left unplaced, and, all else alike, no untaken condition.
    const auto rank = [&](std::size_t i) {
        const CandidateReading& r = near_ones[i];
        return std::tuple_cat(doubts_of[i], std::tuple(r.unread, has_doubt(r, DoubtKind::UntakenCondition)));
    };
    // Fewer values left unplaced tell only against a reading scoring less
    // than 1.5 x as much ("a resistance allele ... fitness advantage" stays
    // haploid selection whatever a recessive lethal places).
    constexpr float kMuchBetter = 1.5f;
    std::size_t best = 0;
    for (std::size_t i = 0; i < near; ++i) {
        if (rank(i) >= rank(best)) continue;
        if (doubts_of[i] == doubts_of[best] && near_ones[best].score >= kMuchBetter * near_ones[i].score) continue;
        best = i;
    }
    // Two readings alike but for their asked results: the one named first.
    for (std::size_t i = 0; i < near; ++i)
        if (i != best && rank(i) == rank(best) && near_ones[i].score == near_ones[best].score &&
            names_its_result_first(pack, tokens, near_ones[i], near_ones[best]))
            best = i;
    // A reading lacking the word that tells it from a sibling yields to the
    // generic sibling ranked alike: "HWE test" is the chi-square test ...
    if (has_doubt(near_ones[best], DoubtKind::UnsaidSiblingWord)) {
        for (std::size_t i = 0; i < near; ++i) {
            const Procedure* p = pack.find_procedure(near_ones[i].key);
            if (p && p->generic && rank(i) == rank(best)) return near_ones[i];
        }
        // ... and to the sibling it is not told from, ranked alike and told
        // apart ("... motifs ... globally" of the global protein alignment).
        const auto the_sibling = [&](const CandidateReading& r) {
            const Procedure* p = pack.find_procedure(r.key);
            return p && std::any_of(near_ones[best].doubts.begin(), near_ones[best].doubts.end(),
                                    [&](const Doubt& d) { return input_reader::doubts_its_sibling(d, *p); });
        };
        for (std::size_t i = 0; i < near; ++i)
            if (i != best && rank(i) == rank(best) && !has_doubt(near_ones[i], DoubtKind::UnsaidSiblingWord) &&
                the_sibling(near_ones[i]))
                return near_ones[i];
    }
    return near_ones[best];
}


// No reading, or one of a question about another subject: the four best
// scoring capabilities are offered.
json::Value out_of_scope(const Pack& pack, const AskIndex& index, const std::vector<ScoredCapability>& scored,
                         const std::vector<Doubt>& notes) {
    std::string message = "No capability of this model reads this question";
    if (!notes.empty()) message += " (" + text::join(doubt_texts(notes), "; ") + ")";
    message += ". Search the capabilities, or use a documented example.";
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < scored.size() && i < 4; ++i) keys.push_back(index.capabilities[scored[i].capability].key);
    json::Value result = outcome_result(Outcome::OutOfScope, message);
    result.set("alternatives", json::Value::array(alternatives_json(pack, keys)));
    return result;
}

}  // namespace

std::string debug_line(const CandidateReading& r) {
    std::string line = r.key;
    if (line.size() < 40) line.append(40 - line.size(), ' ');
    char score[32];
    std::snprintf(score, sizeof score, "%7.3f", static_cast<double>(r.score));
    line += " score ";
    line += score;
    line += r.complete() ? " complete true" : " complete false";
    line += " needs " + debug_list(r.needs);
    line += " unread " + std::to_string(r.unread);
    line += " doubt " + debug_list(doubt_texts(r.doubts));
    line += " target ";
    if (r.target) {
        line += "Some(";
        append_json_text(line, *r.target);
        line += ")";
    } else {
        line += "None";
    }
    return line;
}

std::optional<std::vector<std::string>> target_meaning_words(const Pack& pack, const CandidateReading& reading) {
    const Procedure* p = pack.find_procedure(reading.key);
    if (!p || !reading.target) return std::nullopt;
    for (const OutputSpec& out : p->outputs) {
        if (out.symbol != *reading.target) continue;
        const std::vector<Token> tokens = tokenize(out.read_as());
        HeadWords h = head_words(tokens, 0, tokens.size());
        if (h.head.empty()) return std::nullopt;
        for (std::string& w : h.head) w = normalize_word(w);
        return std::move(h.head);
    }
    return std::nullopt;
}

bool is_rival(const Pack& pack, const CandidateReading& c, const CandidateReading& c0) {
    if (c0.score <= 1.2f * c.score) return true;
    if (c.target && c0.target && *c.target == *c0.target) return c0.score <= 2.0f * c.score;
    const auto t = target_meaning_words(pack, c);
    if (t && t == target_meaning_words(pack, c0)) return c0.score <= 2.0f * c.score;
    return false;
}

// Whether the reading is held back only because the question does not
// write the surname its method is named after ("Eadie-Hofstee"): a
// question that names no such method does not ask for it.
bool only_its_surname_unsaid(const AskIndex& index, const CandidateReading& r) {
    if (!r.needs.empty() || r.unread != 0 || r.doubts.empty()) return false;
    return std::all_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) {
        return d.kind == DoubtKind::UnsaidSiblingWord && index.proper_names.contains(d.word);
    });
}

// Whether the better reading takes every input of the complete one and
// only misses inputs that one does not have, with no other doubt: "+5/-3
// scoring" unread for a DNA local alignment with affine gaps leaves the
// protein alignment complete, which the question does not ask for.
bool extends_with_unread_inputs(const Pack& pack, const CandidateReading& best, const CandidateReading& c0) {
    const Procedure* richer = pack.find_procedure(best.key);
    const Procedure* p = pack.find_procedure(c0.key);
    if (!richer || !p || best.needs.empty() || !best.doubts.empty()) return false;
    for (const InputSpec& in : p->inputs) {
        const InputSpec* same = richer->find_input(in.symbol);
        if (!same || same->type != in.type) return false;
    }
    return std::none_of(best.needs.begin(), best.needs.end(), [&](const std::string& n) { return p->find_input(n); });
}

bool competes_with(const Pack& pack, const AskIndex& index, const CandidateReading& best, const CandidateReading& c0) {
    if (best.score > c0.score && extends_with_unread_inputs(pack, best, c0)) return true;
    const Procedure* p = pack.find_procedure(c0.key);
    if (!p || only_its_surname_unsaid(index, best) || asks_for_an_input(best)) return false;
    const std::vector<std::string> keys = signature_keys(index, p->inputs);
    if (std::find(keys.begin(), keys.end(), best.key) == keys.end()) return false;
    const auto t = target_meaning_words(pack, best);
    return t && t == target_meaning_words(pack, c0);
}

// Whether the question plots c0's own axes ("1/v vs 1/[S]"), which hold the
// better reading back: the linearised fit is what it asks for.
bool axes_pick(const Pack& pack, std::span<const Token> tokens, const CandidateReading& best, const CandidateReading& c0) {
    const Procedure* p = pack.find_procedure(c0.key);
    return p && has_doubt(best, DoubtKind::SiblingPlot) && plots_its_axes(*p, tokens);
}

// c0 answered, unless readings alike to it make the question ambiguous.
json::Value answer_or_alike(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                            std::span<const CandidateReading> readings, const CandidateReading& c0) {
    std::vector<std::string> alike = alike_readings(pack, index, tokens, readings, c0);
    // "Tm of seq = ...": a reading scoring as much that takes every input of
    // c0 and only needs more of its own (the nearest-neighbour Tm beside the
    // Wallace rule) is as likely; the question names neither.
    constexpr float kAsMuch = 0.95f;
    for (const CandidateReading& r : readings)
        if (&r != &c0 && r.score >= kAsMuch * c0.score && extends_with_unread_inputs(pack, r, c0) &&
            std::find(alike.begin(), alike.end(), r.key) == alike.end())
            alike.push_back(r.key);
    if (alike.empty()) return build_answer(pack, c0, "reader", {});
    json::Value result = build_answer(pack, c0, "reader", alternatives_json(pack, alike));
    std::vector<std::string> keys{c0.key};
    keys.insert(keys.end(), alike.begin(), alike.end());
    make_ambiguous(result, "This question can be read by several capabilities (" + text::join(keys, ", ") + "): choose one.");
    return result;
}

json::Value choose_reading(const Pack& pack, const AskIndex& index, std::span<const CandidateReading> readings,
                           std::span<const Token> tokens) {
    std::vector<const CandidateReading*> complete;
    for (const CandidateReading& r : readings)
        if (r.complete()) complete.push_back(&r);
    if (complete.empty()) {
        const CandidateReading& best = likeliest_incomplete(pack, index, tokens, readings);
        if (const std::vector<std::string> alike = alike_to_an_untold_reading(pack, index, readings, best);
            !alike.empty()) {
            json::Value result = build_answer(pack, best, "reader", alternatives_json(pack, alike));
            std::vector<std::string> keys{best.key};
            keys.insert(keys.end(), alike.begin(), alike.end());
            make_ambiguous(result, "This question can be read by several capabilities (" + text::join(keys, ", ") +
                                       "): choose one.");
            return result;
        }
        std::vector<std::string> others;
        // The best-ranked reading stays among the alternatives when another is asked about.
        for (std::size_t i = 0; i < readings.size() && others.size() < max_other_alternatives; ++i)
            if (readings[i].key != best.key) others.push_back(readings[i].key);
        return build_answer(pack, best, "reader", alternatives_json(pack, others));
    }
    const CandidateReading& c0 = *complete[0];
    std::vector<std::string> rivals;
    for (std::size_t i = 1; i < complete.size(); ++i)
        if (is_rival(pack, *complete[i], c0)) rivals.push_back(complete[i]->key);
    if (!rivals.empty()) {
        json::Value result = build_answer(pack, c0, "reader", alternatives_json(pack, rivals));
        std::vector<std::string> keys{c0.key};
        keys.insert(keys.end(), rivals.begin(), rivals.end());
        make_ambiguous(result,
                       "This question can be read by several capabilities (" + text::join(keys, ", ") + "): choose one.");
        return result;
    }
    const CandidateReading& best = readings[0];
    if (best.key == c0.key) return answer_or_alike(pack, index, tokens, readings, c0);
    if (!axes_pick(pack, tokens, best, c0) &&
        ((best.score >= 1.5f * c0.score && !asks_for_an_input(best) && !asks_for_a_time_it_lacks(best)) ||
         competes_with(pack, index, best, c0))) {
        // The reading that places more of the stated values is named first;
        // placing as many, the complete one, unless the other misses values
        // the question may have left out (it needs inputs) rather than
        // meeting doubts only. A reading that doubts only which of its
        // lists is which places every value, and goes first when it scores
        // 1.5 x as much ("plot 1 ...; plot 2 ..." of beta diversity).
        const bool only_list_order =
            !best.doubts.empty() && std::all_of(best.doubts.begin(), best.doubts.end(), [](const Doubt& d) {
                return d.kind == DoubtKind::UnclearLists;
            });
        const bool complete_first =
            c0.unread < best.unread ||
            (c0.unread == best.unread && best.needs.empty() && !(only_list_order && best.score >= 1.5f * c0.score));
        const CandidateReading& first = complete_first ? c0 : best;
        const CandidateReading& second = complete_first ? best : c0;
        const std::vector<std::string> alt{second.key};
        json::Value result = build_answer(pack, first, "reader", alternatives_json(pack, alt));
        make_ambiguous(result, "This could be " + capability_info(pack, first.key).first + " or " +
                                   capability_info(pack, second.key).first + ": choose one.");
        return result;
    }
    return answer_or_alike(pack, index, tokens, readings, c0);
}

json::Value read_capabilities(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                              std::span<const Token> span) {
    const std::vector<QueryGroup> groups = query_groups(index, span);
    const std::vector<ScoredCapability> scored = score_capabilities(index, groups);
    // "for the lab wiki": words every capability holds alike (the everyday
    // words) name none of them.
    const bool all_alike = scored.size() == index.capabilities.size() && !scored.empty() &&
                           scored.front().score == scored.back().score && scored.size() > 1;
    if (scored.empty() || all_alike)
        return outcome_result(Outcome::UnrecognizedFormat,
                              "No capability of this model matches these words. Search the capabilities or use one "
                              "of the documented examples.");
    const float threshold = 0.3f * scored[0].score;

    std::vector<CandidateReading> readings;
    std::vector<Doubt> notes;
    if (!pack.formulas.empty()) {
        FormulaReadings formula = read_formula_candidates(pack, index, tokens, scored);
        readings = std::move(formula.readings);
        notes = std::move(formula.notes);
    }
    for (std::size_t i = 0; i < scored.size() && i < reading_max_procedures; ++i) {
        if (scored[i].score < threshold) break;
        const Procedure* p = pack.find_procedure(index.capabilities[scored[i].capability].key);
        if (!p) continue;
        CandidateReading r = read_input_values(pack, index, *p, tokens);
        r.score = scored[i].score + r.bonus;
        for (const Doubt& note : notes)
            if (note.kind == DoubtKind::UnreadWording) r.doubts.push_back(note);
        readings.push_back(std::move(r));
    }
    add_nearest_readings(pack, index, tokens, readings);
    turn_down_named(pack, index, tokens, readings);
    rank(readings);
    note_negation(pack, index, tokens, readings);
    set_apart_by_name(index, tokens, readings);
    note_second_requests(index, tokens, readings);
    prefer_formulas(pack, readings);
    write_debug(readings);

    if (readings.empty() || about_another_subject(pack, index, tokens, readings[0]))
        return out_of_scope(pack, index, scored, notes);
    return choose_reading(pack, index, readings, tokens);
}

}  // namespace qo
