// question_clause -> head_words -> target_words: one pass each over the
// tokens with short fixed word lists.
#include "ask/clause_words.h"

#include <algorithm>
#include <array>
#include <optional>

#include "ask/question_words.h"

namespace qo {

namespace {

template <std::size_t N>
bool in_list(const std::array<std::string_view, N>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

constexpr std::array<std::string_view, 50> TARGETLESS_OPENERS = {
    "verify", "check", "show", "prove", "decide", "test", "confirm", "is", "are", "does",
    "do", "can", "will", "would", "should", "could", "if", "given", "suppose", "assume",
    "consider", "let", "use", "using", "with", "for", "in", "a", "an", "there",
    "we", "i", "you", "they", "it", "here", "this", "that", "these", "those",
    "imagine", "assess", "tell", "say", "on", "at", "after", "when", "two", "three"};

constexpr std::array<std::string_view, 58> CONNECTOR_WORDS = {
    "correspond", "corresponds", "starting",
    "given", "with", "when", "if", "where", "using", "that", "which", "whose", "assuming", "for",
    "from", "of", "in", "at", "to", "by", "on", "after", "before", "under", "between",
    "while", "as", "than", "and", "or", "is", "are", "was", "were", "be", "will",
    "does", "do", "would", "should", "can", "could", "must", "has", "have", "had", "about",
    "around", "over", "across", "among", "within", "per", "versus", "vs", "into", "onto", "through"};

constexpr std::array<std::string_view, 31> LEADING_FILLERS = {
    "a", "is", "an", "be", "are", "was", "the", "its", "new", "were", "this", "that", "will", "much", "many", "far",
    "their", "these", "would", "value", "exact", "total", "values", "needed", "required", "expected",
    "resulting", "numerical", "approximate", "corresponding", "out"};

constexpr std::array<std::string_view, 5> QUALIFIER_OPENERS = {"of", "in", "for", "about", "around"};

constexpr std::array<std::string_view, 10> QUALIFIER_FILLERS = {"a", "an", "of", "the", "its",
                                                                "for", "this", "each", "these", "their"};

constexpr std::size_t max_head = 8;
constexpr std::size_t max_qualifiers = 6;

// "a colony in which 4 males breed", "caught 70, of which 11 ...": a
// "which" after a preposition that follows a word, or after ", of", opens a
// relative clause, not a question ("At which pH ..." still asks).
bool relative_which(std::span<const Token> tokens, std::size_t i) {
    static constexpr std::array<std::string_view, 10> prepositions = {"in", "of", "for", "by", "at",
                                                                      "on", "from", "with", "to", "under"};
    if (tokens[i].lower != "which" || i < 2 || !in_list(prepositions, tokens[i - 1].lower)) return false;
    // ", of which 11 were tagged" too.
    return tokens[i - 2].kind == TokenKind::Word || (tokens[i - 1].lower == "of" && tokens[i - 2].text == ",");
}

// "Schumacher-Eschmeyer estimate from ...": "estimate" after a name is a
// noun, not the verb that asks.
bool named_estimate(std::span<const Token> tokens, std::size_t i) {
    if (tokens[i].lower != "estimate" || i == 0 || tokens[i - 1].kind != TokenKind::Word) return false;
    // "ACE richness estimate, ...", "the Chao1 estimate of ...": a noun
    // before a comma, colon, "of" or "for", unless a subject or "to" asks.
    static constexpr std::array<std::string_view, 9> askers = {"to", "please", "and", "i", "we", "you", "can", "could", "should"};
    if (i + 1 < tokens.size() && !in_list(askers, tokens[i - 1].lower)) {
        const std::string& next = tokens[i + 1].lower;
        if (next == "," || next == ":" || next == "of" || next == "for") return true;
    }
    const std::string& name = tokens[i - 1].text;
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
    // At a sentence's start only a name reads as one ("Lincoln-Petersen",
    // "Chao1"), not a word like "Please".
    const bool opens = i == 1 || is_terminator(tokens[i - 2]);
    return !opens || name.find_first_of("-0123456789") != std::string::npos ||
           std::count_if(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) > 1;
}

// Whether the question asks at token i: a question verb, or the "need" or
// "want" of "I need the ...", "we want the ...".
bool asks_here(std::span<const Token> tokens, std::size_t i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) return false;
    if (relative_which(tokens, i) || named_estimate(tokens, i)) return false;
    if (is_question_verb(t.lower)) return true;
    // "I'd like the exact test p-value".
    if (t.lower == "like" && i > 0 && (tokens[i - 1].lower == "i'd" || tokens[i - 1].lower == "we'd" ||
                                       tokens[i - 1].lower == "would"))
        return true;
    if ((t.lower != "need" && t.lower != "want") || i == 0) return false;
    if (tokens[i - 1].lower == "i" || tokens[i - 1].lower == "we") return true;
    // "We purified it, seq = ..., and need the percentage ...": the sentence's we or I.
    if (tokens[i - 1].lower != "and") return false;
    for (std::size_t k = i - 1; k-- > 0 && !is_terminator(tokens[k]);)
        if (tokens[k].lower == "i" || tokens[k].lower == "we") return true;
    return false;
}

// "... Fit Michaelis-Menten for Km and Vmax.": verbs that ask when they open
// a later sentence.
bool is_imperative(std::string_view word) {
    static constexpr std::array<std::string_view, 8> verbs = {"fit",    "run",    "cluster", "project",
                                                              "rarefy", "report", "work",    "perform"};
    return in_list(verbs, word);
}

// Whether token i opens a sentence, or follows the question's opening
// phrase of means ("Using the Wallace rule, work out ...").
bool opens_sentence(std::span<const Token> tokens, std::size_t i) {
    if (i == 0) return false;
    if (is_terminator(tokens[i - 1]) || (tokens[i - 1].text == "-" && tokens[i - 1].space_before)) return true;
    static constexpr std::array<std::string_view, 4> means = {"using", "with", "given", "assuming"};
    if (tokens[i - 1].text != "," || !in_list(means, tokens[0].lower)) return false;
    for (std::size_t k = 1; k + 1 < i; ++k)
        if (is_terminator(tokens[k]) || tokens[k].text == ",") return false;
    return true;
}

// After "convert" opening the question or its asking sentence, the word
// following its first "to" or "into".
std::optional<std::size_t> conversion_end(std::span<const Token> tokens, std::size_t start, std::size_t end) {
    std::size_t at = 0;
    if (start < tokens.size() && tokens[start].lower == "convert" && opens_clause(tokens, start)) at = start;
    if (at >= tokens.size() || tokens[at].kind != TokenKind::Word || tokens[at].lower != "convert") return std::nullopt;
    for (std::size_t i = at + 1; i < end && i < tokens.size(); ++i) {
        if (is_terminator(tokens[i])) break;
        if (tokens[i].kind == TokenKind::Word && (tokens[i].lower == "to" || tokens[i].lower == "into")) return i + 1;
    }
    return std::nullopt;
}

constexpr std::array<std::string_view, 8> AUXILIARIES = {"does", "do", "did", "will", "would", "can", "could", "should"};

bool opens_a_question(std::string_view word) { return word == "what" || word == "which" || word == "how"; }

// "What Hill coefficient does the plot give?": the "give" after an
// auxiliary is the verb of the clause that "what" opened with its noun, not
// a question of its own.
std::optional<std::size_t> asking_opener(std::span<const Token> tokens, std::size_t verb) {
    bool auxiliary = false;
    for (std::size_t j = verb; j-- > 0;) {
        const Token& t = tokens[j];
        if (is_terminator(t)) return std::nullopt;
        if (t.kind != TokenKind::Word) continue;
        // "How many species does the estimator predict?": as "what" does.
        if (t.lower == "how" && j + 1 < verb && (tokens[j + 1].lower == "many" || tokens[j + 1].lower == "much"))
            return auxiliary && !opens_a_question(tokens[verb].lower) ? std::optional<std::size_t>(j) : std::nullopt;
        if (t.lower == "what" || t.lower == "which")
            return auxiliary && j + 1 < verb && tokens[j + 1].kind == TokenKind::Word &&
                           !in_list(AUXILIARIES, tokens[j + 1].lower) && !in_list(LEADING_FILLERS, tokens[j + 1].lower)
                       ? std::optional<std::size_t>(j)
                       : std::nullopt;
        auxiliary = auxiliary || in_list(AUXILIARIES, t.lower);
    }
    return std::nullopt;
}

// Without a question verb, the last sentence that ends in "?" asks
// ("I counted every fish: 22, 17 and 8. Brillouin diversity?").
std::size_t last_question_sentence(std::span<const Token> tokens) {
    std::size_t mark = tokens.size();
    for (std::size_t i = tokens.size(); i-- > 0;)
        if (tokens[i].text == "?") {
            mark = i;
            break;
        }
    if (mark == tokens.size()) return 0;
    for (std::size_t i = mark; i-- > 0;)
        if (is_terminator(tokens[i])) return i + 1;
    return 0;
}

// "Notebook, assay 7 — Eadie-Hofstee plot: S = ...", "Problem 3: Chao1:
// counts = ...": a heading of words before ":" and the first "name =" pair
// asks from its last piece after a dash, colon or full stop.
std::size_t heading_start(std::span<const Token> tokens) {
    std::size_t pair = 0;
    while (pair < tokens.size() && tokens[pair].text != "=") ++pair;
    if (pair < 3 || pair == tokens.size() || tokens[pair - 1].kind != TokenKind::Word || tokens[pair - 2].text != ":")
        return 0;
    bool word = false;
    for (std::size_t j = pair - 2; j-- > 0;) {
        const Token& t = tokens[j];
        const bool separator = t.text == ":" || is_terminator(t) || spaced_dash(tokens, j);
        if (separator) return word ? j + 1 : 0;
        if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return 0;
        word = word || t.kind == TokenKind::Word;
    }
    return 0;
}

// "Not the pI - the net charge at pH 7.4 of ...": a sentence that opens by
// turning one thing down asks after it.
std::size_t after_opening_aside(std::span<const Token> tokens, std::size_t start) {
    if (start >= tokens.size() || (tokens[start].lower != "not" && tokens[start].lower != "no")) return start;
    for (const ContrastSpan& span : contrast_spans(tokens)) {
        if (span.negation != start || span.end + 1 >= tokens.size()) continue;
        const Token& stop = tokens[span.end];
        if (!(stop.text == "," || stop.text == ":" || spaced_dash(tokens, span.end))) continue;
        // "Not the pI, but the net charge ...": the request follows "but";
        // "Not the pI -- the net charge ...": a dash written twice.
        std::size_t next = span.end + 1;
        if (tokens[next].text == "-" && !tokens[next].space_before && next + 1 < tokens.size()) ++next;
        return tokens[next].lower == "but" && next + 1 < tokens.size() ? next + 1 : next;
    }
    return start;
}

}  // namespace

bool opens_clause(std::span<const Token> tokens, std::size_t i) {
    if (i == 0) return true;
    const Token& before = tokens[i - 1];
    return is_terminator(before) || (before.kind == TokenKind::Symbol && (before.text == "," || before.text == ":"));
}

bool is_terminator(const Token& t) {
    return t.kind == TokenKind::Symbol && (t.text == "." || t.text == "?" || t.text == "!" || t.text == ";");
}

// "what's" and "how's" ask as "what" and "how" do.
bool is_question_verb(std::string_view word) {
    for (std::string_view s : {std::string_view("'s"), std::string_view("’s")})
        if (word.ends_with(s) && word.size() > s.size()) word.remove_suffix(s.size());
    return in_list(QUESTION_VERBS, word);
}
bool is_list_noun(std::string_view word) { return in_list(LIST_NOUNS, word); }

bool is_manner_word(std::string_view word) {
    static constexpr std::array<std::string_view, 20> words = {
        "make",   "made",  "top",  "optimum", "already", "straight", "strongly", "itll",  "apart",     "low",
        "live",   "end",   "patient", "variant", "forming", "ought", "today",   "tonight", "tomorrow", "yesterday"};
    return in_list(words, word);
}

bool is_request_word(std::string_view word) {
    // ... and the words that only say what kind of task it is ("Exercise:").
    static constexpr std::array<std::string_view, 20> words = {
        "do",   "run",  "perform", "please", "carry",    "convert",  "apply", "get",   "like", "need",
        "too",  "also", "itself",  "kindly", "exercise", "homework", "quiz",  "task",  "quick", "together"};
    // ... and who asks: "I'm after", "let's see" (apostrophes dropped or not).
    static constexpr std::array<std::string_view, 12> persons = {"i'm", "im", "i've", "ive", "i'd", "we're",
                                                                 "we've", "weve", "you're", "youre", "let's", "lets"};
    return in_list(words, word) || in_list(persons, word) || is_manner_word(word);
}

std::string lower_without_apostrophes(const Token& token) {
    std::string out;
    out.reserve(token.lower.size());
    for (char c : token.lower)
        if (c != '\'') out += c;
    return out;
}

namespace {

// "recombination frequency of 0.18 between two loci - map distance in cM
// with Haldane's function?", "fitness 0.7 for AA, ...: equilibrium
// frequency of A?": in a question without a verb, words alone after its
// last spaced dash or colon are asked; without a "?", only after a dash
// that follows a number ("recombination frequency 0.08 - map distance").
std::size_t after_last_dash(std::span<const Token> tokens, std::size_t start) {
    std::size_t end = start;
    while (end < tokens.size() && !is_terminator(tokens[end])) ++end;
    const bool asked = end < tokens.size() && tokens[end].text == "?";
    for (std::size_t i = end; i-- > start + 1;) {
        if (tokens[i].kind == TokenKind::Number || tokens[i].kind == TokenKind::Group || tokens[i].text == "=") break;
        const bool after_number = spaced_dash(tokens, i) && tokens[i - 1].kind == TokenKind::Number;
        if ((asked ? spaced_dash(tokens, i) || tokens[i].text == ":" : after_number) && i + 2 < end &&
            tokens[i + 1].kind == TokenKind::Word)
            return i + 1;
    }
    return start;
}

}  // namespace

bool spaced_dash(std::span<const Token> tokens, std::size_t i) {
    return tokens[i].text == "-" && tokens[i].space_before && i + 1 < tokens.size() && tokens[i + 1].space_before;
}

bool writes_a_value_at(std::span<const Token> tokens, std::size_t i) {
    return i + 2 < tokens.size() && tokens[i].kind == TokenKind::Word &&
           (tokens[i + 1].text == "=" || tokens[i + 1].text == ":");
}

// "seq1 = ACGT, seq2 = ACCT, distance?": in a question without a verb, the
// written values opening it, each ended by a comma, state; the words after
// them, where no value or number is written, ask.
std::size_t after_written_values(std::span<const Token> tokens, std::size_t start) {
    std::size_t i = start;
    while (writes_a_value_at(tokens, i)) {
        std::size_t j = i + 2;
        while (j < tokens.size() && tokens[j].text != "," && !is_terminator(tokens[j])) ++j;
        if (j >= tokens.size() || tokens[j].text != ",") return start;
        i = j + 1;
    }
    if (i == start || i >= tokens.size() || tokens[i].kind != TokenKind::Word) return start;
    for (std::size_t j = i; j < tokens.size() && !is_terminator(tokens[j]); ++j)
        if (writes_a_value_at(tokens, j) || tokens[j].kind == TokenKind::Number) return start;
    return i;
}

std::pair<std::size_t, std::size_t> question_clause(std::span<const Token> tokens) {
    std::size_t start = 0;
    bool verb = false;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (asks_here(tokens, i)) start = i, verb = true;
    if (!verb) start = last_question_sentence(tokens);
    // "We scored r = 0.18. Convert it into cM.": a later sentence opening
    // with "convert" or another imperative asks, when no "?" does.
    if (!verb && start == 0)
        for (std::size_t i = 1; i < tokens.size(); ++i)
            if ((tokens[i].lower == "convert" && opens_clause(tokens, i)) ||
                (is_imperative(tokens[i].lower) && opens_sentence(tokens, i)))
                start = i;
    if (!verb && start == 0) start = heading_start(tokens);
    if (!verb) start = after_written_values(tokens, after_last_dash(tokens, after_opening_aside(tokens, start)));
    if (const std::optional<std::size_t> opener = asking_opener(tokens, start)) start = *opener;
    std::size_t end = tokens.size();
    for (std::size_t i = start + 1; i < tokens.size(); ++i) {
        if (is_terminator(tokens[i])) {
            end = i;
            break;
        }
    }
    return {start, end};
}

HeadWords head_words(std::span<const Token> tokens, std::size_t start, std::size_t end) {
    HeadWords out;
    end = std::min(end, tokens.size());
    std::size_t i = start;
    // Head phase: it stops at a connector, at a non-word once a word is held,
    // or at a group or symbol before any word.
    while (i < end) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Word) {
            // "Translate seq = ...": the name of a written value ends the head,
            // as "rather than" and "instead of" do.
            if (!out.head.empty() && i + 1 < end &&
                (tokens[i + 1].text == "=" || (t.lower == "rather" && tokens[i + 1].lower == "than") ||
                 (t.lower == "instead" && tokens[i + 1].lower == "of")))
                break;
            std::string w = lower_without_apostrophes(t);
            if (out.head.empty()) {
                if (!in_list(LEADING_FILLERS, w)) out.head.push_back(std::move(w));
            } else {
                if (in_list(CONNECTOR_WORDS, w)) break;
                out.head.push_back(std::move(w));
            }
            ++i;
            if (out.head.size() == max_head) break;
            continue;
        }
        if (!out.head.empty()) break;
        if (t.kind == TokenKind::Number || t.text == "'" || t.text == "%") {
            ++i;
            continue;
        }
        // "the 2+4 (Wallace) melting temperature": a rule's numbers and a
        // bracketed name before the head.
        if (t.text == "+" && i > start && tokens[i - 1].kind == TokenKind::Number && i + 1 < end &&
            tokens[i + 1].kind == TokenKind::Number) {
            ++i;
            continue;
        }
        if (t.text == "(" && i > start) {
            std::size_t close = i + 1;
            while (close < end && close < i + 5 && tokens[close].kind == TokenKind::Word) ++close;
            if (close > i + 1 && close < end && tokens[close].text == ")") {
                i = close + 1;
                continue;
            }
        }
        break;
    }
    if (i < end && in_list(QUALIFIER_OPENERS, tokens[i].lower)) {
        for (std::size_t j = i + 1; j < end && out.qualifiers.size() < max_qualifiers; ++j) {
            if (tokens[j].kind != TokenKind::Word) {
                const Token& t = tokens[j];
                out.label_a_value = !out.qualifiers.empty() && (t.kind == TokenKind::Number ||
                                                               t.kind == TokenKind::Group || t.text == "=");
                break;
            }
            std::string w = lower_without_apostrophes(tokens[j]);
            if (in_list(QUALIFIER_FILLERS, w)) continue;
            if (in_list(CONNECTOR_WORDS, w)) break;
            out.qualifiers.push_back(std::move(w));
        }
    }
    return out;
}

namespace {

// "When will only a quarter of the substrate remain?": "when" opening the
// last sentence, or the question after its last colon ("S0 100 µM: when is
// ... reached?"), before an auxiliary, with a "?" ending it, asks for a time.
bool asks_when(std::span<const Token> tokens) {
    static constexpr std::array<std::string_view, 9> auxiliaries = {"will", "does", "do", "did", "is",
                                                                    "would", "can", "should", "are"};
    if (tokens.empty() || tokens.back().text != "?") return false;
    std::size_t start = tokens.size() - 1;
    while (start > 0 && !is_terminator(tokens[start - 1]) && tokens[start - 1].text != ":") --start;
    while (start < tokens.size() && tokens[start].text == ")") ++start;
    return start + 1 < tokens.size() && tokens[start].lower == "when" && in_list(auxiliaries, tokens[start + 1].lower);
}

}  // namespace

HeadWords asked_phrase(std::span<const Token> tokens) {
    if (asks_when(tokens)) return HeadWords{{"time"}, {}, false};
    const auto [start, end] = question_clause(tokens);
    // "Convert 45 cM to a recombination fraction": what it is converted to.
    if (const std::optional<std::size_t> to = conversion_end(tokens, start, end)) return head_words(tokens, *to, end);
    if (start < tokens.size() && asks_here(tokens, start))
        return head_words(tokens, start + 1, end);
    if (start >= tokens.size() || tokens[start].kind != TokenKind::Word ||
        in_list(TARGETLESS_OPENERS, tokens[start].lower))
        return {};
    return head_words(tokens, start, end);
}

std::vector<std::string> target_words(std::span<const Token> tokens) { return asked_phrase(tokens).head; }

namespace {

// "not", "no", and "don't" opening "(don't translate)".
bool turns_down(const Token& t) {
    const std::string w = lower_without_apostrophes(t);
    return w == "not" || w == "no" || w == "dont";
}

}  // namespace

// Words that open a clause of their own, ending an aside before them.
constexpr std::array<std::string_view, 12> clause_openers = {
    "since", "because", "as", "but", "so", "which", "that", "when", "where", "while", "if", "for"};

std::vector<ContrastSpan> contrast_spans(std::span<const Token> tokens) {
    static constexpr std::array<std::string_view, 4> articles = {"a", "an", "the", "just"};
    std::vector<ContrastSpan> spans;
    int depth = 0;  // brackets open before token i
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (i > 0 && tokens[i - 1].kind == TokenKind::Symbol)
            depth += tokens[i - 1].text == "(" ? 1 : tokens[i - 1].text == ")" ? -1 : 0;
        const std::string before = i > 0 ? tokens[i - 1].text : std::string();
        // "(DNA not RNA)", ", not X", and "Not X: ..." opening a sentence.
        // "Brillouin index not Shannon", "so not JC: ...": "not" before a name.
        const bool before_a_name = tokens[i].lower == "not" && tokens[i + 1].kind == TokenKind::Word &&
                                   !tokens[i + 1].text.empty() && tokens[i + 1].text[0] >= 'A' &&
                                   tokens[i + 1].text[0] <= 'Z';
        const bool opens_aside =
            before == "(" || before == "," || depth > 0 || i == 0 || is_terminator(tokens[i - 1]) || before_a_name;
        if (!turns_down(tokens[i]) || !opens_aside) continue;
        std::size_t start = i + 1;
        while (start < tokens.size() && in_list(articles, tokens[start].lower)) ++start;
        std::size_t end = start;
        while (end < tokens.size() && !is_terminator(tokens[end]) && !in_list(clause_openers, tokens[end].lower)) {
            const std::string& t = tokens[end].text;
            if (tokens[end].kind == TokenKind::Symbol &&
                (t == "," || t == ":" || t == "(" || t == ")" || (t == "-" && tokens[end].space_before)))  // a dash
                break;
            ++end;
        }
        if (end > start) spans.push_back({i, start, end, before == "(" || depth > 0});
    }
    return spans;
}

bool inside_any(std::span<const ContrastSpan> spans, std::size_t token) {
    return std::any_of(spans.begin(), spans.end(),
                       [&](const ContrastSpan& s) { return token >= s.start && token < s.end; });
}

namespace {

// Where the words a question turns down start, for an opening at token i:
// "rather than X", "instead of X", "I'd rather use A than X", "I'd rather
// avoid X", "I don't trust X", "too small for X"; 0 when none opens there.
std::size_t declined_start(std::span<const Token> tokens, std::size_t i) {
    const std::string& w = tokens[i].lower;
    if ((w == "rather" && tokens[i + 1].lower == "than") || (w == "instead" && tokens[i + 1].lower == "of")) return i + 2;
    if (w == "rather" && (tokens[i + 1].lower == "avoid" || tokens[i + 1].lower == "skip")) return i + 2;
    // "too small for chi-square", "too few for the asymptotic test".
    if (w == "too" && (tokens[i + 1].lower == "small" || tokens[i + 1].lower == "few") && i + 2 < tokens.size() &&
        tokens[i + 2].lower == "for")
        return i + 3;
    constexpr std::array<std::string_view, 5> verbs = {"trust", "want", "use", "need", "rely"};
    const auto declining_verb = [&](std::size_t at) {
        return at + 1 < tokens.size() && std::find(verbs.begin(), verbs.end(), tokens[at].lower) != verbs.end();
    };
    // "I'd rather not trust chi-square here".
    if (w == "rather" && tokens[i + 1].lower == "not" && declining_verb(i + 2)) return i + 3;
    if (w == "rather") {
        for (std::size_t k = i + 1; k + 1 < tokens.size() && k < i + 10; ++k) {
            if (is_terminator(tokens[k]) || tokens[k].text == ",") break;
            if (tokens[k].lower == "than") return k + 1;
        }
        return 0;
    }
    std::size_t verb = i + 1;
    bool negated = without_apostrophes(w) == "dont";
    if (!negated && (w == "do" || w == "does") && tokens[i + 1].lower == "not") negated = true, verb = i + 2;
    if (negated && declining_verb(verb)) return verb + 1;
    return 0;
}

// "is not what I want", "isn't what we need": a verdict as well.
bool what_is_wanted(std::span<const Token> tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 6> wants = {"want", "wanted", "need", "needed", "mean", "meant"};
    return at + 2 < tokens.size() && tokens[at].lower == "what" && tokens[at + 1].kind == TokenKind::Word &&
           in_list(wants, tokens[at + 2].lower);
}

// "chi-square is no good", "the asymptotic test isn't reliable here",
// "semi-global is not what I want": the words before a verdict turned
// down, back to the start of their clause.
std::optional<std::pair<std::size_t, std::size_t>> judged_unfit(std::span<const Token> tokens, std::size_t i) {
    static constexpr std::array<std::string_view, 8> verdicts = {"good",     "appropriate", "valid", "reliable",
                                                                 "suitable", "ok",          "okay",  "accurate"};
    const std::string w = without_apostrophes(tokens[i].lower);
    std::size_t verdict = 0;
    if ((w == "is" || w == "are") && i + 2 < tokens.size() &&
        (tokens[i + 1].lower == "no" || tokens[i + 1].lower == "not"))
        verdict = i + 2;
    else if ((w == "isnt" || w == "arent") && i + 1 < tokens.size())
        verdict = i + 1;
    if (verdict == 0 || !(in_list(verdicts, tokens[verdict].lower) || what_is_wanted(tokens, verdict)))
        return std::nullopt;
    std::size_t start = i;
    while (start > 0 && i - start < 4 && tokens[start - 1].kind == TokenKind::Word &&
           !in_list(clause_openers, tokens[start - 1].lower))
        --start;
    if (start == i) return std::nullopt;
    return std::pair{start, i};
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> declined_words(std::span<const Token> tokens) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (const auto judged = judged_unfit(tokens, i)) spans.push_back(*judged);
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        const std::size_t start = declined_start(tokens, i);
        if (start == 0 || start >= tokens.size()) continue;
        std::size_t end = start;
        // "I don't trust chi-square with numbers this small": what is turned
        // down ends where a clause or an adjunct of its own starts.
        while (end < tokens.size() && !is_terminator(tokens[end]) && tokens[end].text != "," && tokens[end].text != ":" &&
               !spaced_dash(tokens, end) && !(end > start && (in_list(clause_openers, tokens[end].lower) ||
                                                              tokens[end].lower == "with" || tokens[end].lower == "given")))
            ++end;
        spans.emplace_back(start, end);
        i = end;
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

bool inside_declined(std::span<const std::pair<std::size_t, std::size_t>> spans, std::size_t token) {
    return std::any_of(spans.begin(), spans.end(), [&](const auto& d) { return token >= d.first && token < d.second; });
}

}  // namespace qo
