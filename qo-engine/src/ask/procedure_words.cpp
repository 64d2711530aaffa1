// A procedure's word sets, built once per procedure with the question index.
#include "ask/procedure_words.h"

#include "ask/clause_words.h"
#include "ask/context_words.h"
#include "ask/qualified_nouns.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// Builds the sets of normalised words that a question is compared with, from a procedure's name,
// topic, keywords, inputs and outputs. build_procedure_words fills all but the weighed keywords,
// which need an index's word rarity and are added by weigh_keywords. procedure_words hands out the
// index's ready copy when it holds the key and otherwise runs both steps in that order. Words go
// through normalize_word before they are stored here, so a lookup must normalise its word too.
void add_name_word(TextSet& words, std::string_view w) {
    words.insert(normalize_word(w));
    for (std::string_view piece : split_at(w, '-'))
        if (!piece.empty()) words.insert(normalize_word(piece));
}

// The words of a name, hyphenated words whole and split ("shannon-wiener",
// "shannon", "wiener").
void add_name_words(TextSet& words, std::string_view text) {
    // The shortcut spares the tokenizer for a text that is one plain word; both paths end in
    // add_name_word, which stores the whole word and its hyphen pieces.
    if (is_plain_hyphenated_word(text)) {
        add_name_word(words, text);
        return;
    }
    for (const Token& t : tokenize(text))
        if (t.kind == TokenKind::Word) add_name_word(words, lower_without_apostrophes(t));
}

void add_pair_words(TextSet& words, std::string_view text) {
    for (NameWordPair& pair : name_word_pairs(text)) words.insert(std::move(pair.word));
}

// The symbol is inserted on its own as well, so the set can be matched by it whatever
// meaning_words returns for the name.
TextSet output_words(const OutputSpec& out) {
    TextSet words = meaning_words(out.symbol, out.read_as());
    words.insert(normalize_word(unicode::to_lower(out.symbol)));
    return words;
}

// The words that may name one of the capability's results or inputs; an
// input named by its symbol ("Tajima's D for seqs = ...") is one too.
TextSet result_words(const Procedure& p) {
    TextSet words;
    add_content_words(words, p.name);
    for (const OutputSpec& o : p.outputs) {
        add_content_words(words, o.read_as());
        // Symbols skip the stop-word filter of add_content_words: one spelled like a stop word
        // must still be able to name its result.
        words.insert(normalize_word(unicode::to_lower(o.symbol)));
    }
    for (const InputSpec& in : p.inputs) {
        add_content_words(words, in.read_as());
        words.insert(normalize_word(unicode::to_lower(in.symbol)));
    }
    for (const std::string& k : p.read_keywords()) add_content_words(words, k);
    return words;
}

}  // namespace

void add_content_words(TextSet& set, std::string_view text) {
    if (is_plain_lower_word(text)) {  // most keywords: no list to build
        std::string w = normalize_word(text);
        // Both spellings are tested, since normalising can turn a word into a stop word or a stop
        // word into something the list does not hold.
        if (!is_stop_word(text) && !is_stop_word(w)) set.insert(std::move(w));
        return;
    }
    for (std::string& w : content_words(text)) set.insert(std::move(w));
}

// Gives none when the text opens with no noun phrase head, so callers must test the result before
// using it.
std::optional<std::string> last_head_word(std::string_view text) {
    const std::vector<Token> tokens = tokenize(text);
    const HeadWords h = head_words(tokens, 0, tokens.size());
    if (h.head.empty()) return std::nullopt;
    return normalize_word(h.head.back());
}

namespace {

// The capability's own texts, as runs of normalised words: its name, topic,
// method, the reader's names of its inputs and outputs and their choices
// (its reader keywords, single words, are held through the index).
std::vector<std::vector<std::string>> own_texts(const Procedure& p) {
    std::vector<std::vector<std::string>> out;
    const auto add = [&](std::string_view text) {
        // "Pielou's evenness" writes the name "Pielou".
        std::string plain(text);
        // The search resumes at the place of the erased mark, not after it, because the rest of
        // the text has moved up by two characters: "Pielou's evenness" becomes "Pielou evenness".
        for (std::size_t at = plain.find("'s"); at != std::string::npos; at = plain.find("'s", at)) plain.erase(at, 2);
        std::vector<std::string> words = words_of_text(plain);
        for (std::string& w : words) w = normalize_word(w);
        // Each text stays a run of its own with its words in order, so words of two neighbouring
        // texts never form one phrase.
        out.push_back(std::move(words));
    };
    add(p.name);
    add(p.topic);
    add(p.method);
    for (const InputSpec& in : p.inputs) {
        add(in.read_as());
        for (const std::string& c : in.choices) add(c);
    }
    for (const OutputSpec& out_spec : p.outputs) add(out_spec.read_as());
    return out;
}

}  // namespace

ProcedureWords build_procedure_words(const Procedure& p) {
    ProcedureWords w;
    add_content_words(w.own, p.name);
    add_content_words(w.own, p.topic);
    add_name_words(w.name, p.name);
    // The copy is taken before the keyword loop: `name` keeps the words of the name alone, while
    // `named` goes on to gain those of the keywords.
    w.named = w.name;
    add_pair_words(w.pairs, p.name);
    for (const std::string& k : p.read_keywords()) {
        add_content_words(w.own, k);
        add_name_words(w.named, k);
        add_pair_words(w.pairs, k);
    }
    // Only the first word token of the name counts. "Shannon-Wiener index" gives the opening
    // pieces of "shannon" and "wiener", and the capital is read from the text as written, since
    // the lower-case form has lost it. A name without a word token leaves `opening` empty.
    for (const Token& t : tokenize(p.name)) {
        if (t.kind != TokenKind::Word) continue;
        for (std::string_view piece : split_at(t.lower, '-')) w.opening.push_back(normalize_word(piece));
        std::size_t at = 0;
        w.opening_capitalised = unicode::is_uppercase(utf8::decode(t.text, at));
        break;
    }
    w.results = result_words(p);
    for (const InputSpec& in : p.inputs)
        for (const std::string& word : meaning_words(in.symbol, in.read_as())) w.inputs.insert(word);
    // Both lists gain one entry per output, in declared order, so position i in either belongs to
    // p.outputs[i]. A missing head word is stored as none rather than skipped, which would shift
    // the later ones.
    for (const OutputSpec& out : p.outputs) {
        w.outputs.push_back(output_words(out));
        w.output_heads.push_back(last_head_word(out.read_as()));
    }
    w.qualified = qualified_by_results(p);
    for (const std::string& wording : p.untaken_conditions) w.untaken.push_back(normalized_words_of_text(wording));
    w.texts = own_texts(p);
    return w;
}

// The list is cleared first, so weighing again with another index replaces the old result. A
// keyword that is not a plain lower-case word is kept whatever its rarity; a plain one is kept
// only when the index counts its normalised form as rare.
void weigh_keywords(ProcedureWords& words, const Procedure& p, const AskIndex& index) {
    words.weighed_keywords.clear();
    for (const std::string& keyword : p.read_keywords())
        if (!is_plain_lower_word(keyword) || is_rare_word(index, normalize_word(keyword)))
            words.weighed_keywords.push_back(keyword);
}

// The lookup goes by key alone. A procedure the index does not hold is built anew on each call, as
// nothing is stored back into the const index; the shared pointer lets the caller hold either kind
// in the same way.
std::shared_ptr<const ProcedureWords> procedure_words(const AskIndex& index, const Procedure& p) {
    if (const auto it = index.procedure_words.find(p.key); it != index.procedure_words.end()) return it->second;
    ProcedureWords words = build_procedure_words(p);
    weigh_keywords(words, p, index);
    return std::make_shared<const ProcedureWords>(std::move(words));
}

}  // namespace qo
