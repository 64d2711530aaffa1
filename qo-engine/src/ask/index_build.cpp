// build_ask_index: capabilities and their word fields, then the pack-wide
// tables computed from them (rarity, vocabulary, name words), the documented
// forms, the input symbols, the input signatures and the names' surnames.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "qo/ask/ask_index.h"
#include "ask/context_words.h"
#include "ask/initialisms.h"
#include "ask/procedure_words.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// Field weights. The scores are 32-bit floats throughout: 0.7f is the float
// nearest to 0.7, and rankings depend on exactly these values.
constexpr float name_weight = 4.0f;
constexpr float key_weight = 3.5f;
// Procedures alone have a field of this weight: formula_capability adds no keyword field, so a
// formula's best weights come from its name and key.
constexpr float keyword_weight = 3.0f;
constexpr float topic_weight = 2.0f;
constexpr float meaning_weight = 1.5f;
constexpr float example_weight = 1.0f;
constexpr float method_weight = 0.7f;

// A key such as "growth_rate" becomes "growth rate", so its parts reach content_words apart and
// can match the words of a question.
std::string words_spaced(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The sort has to come first, since std::unique drops only neighbouring duplicates: b, a, b
// becomes a, b, b and then a, b.
std::vector<std::string> sorted_distinct(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// A keyword written as a ratio ("1/v", "[s]/v") names a plot's axis, which
// tells a capability from its siblings; it is no search word.
std::vector<std::string> search_keywords(const std::vector<std::string>& keywords) {
    std::vector<std::string> out;
    for (const std::string& k : keywords)
        if (k.find('/') == std::string::npos) out.push_back(k);
    return out;
}

// Appends one word list per snippet, so snippet_words[i] belongs to snippets[i]. Call it once,
// after cap.snippets is complete; a snippet without content words still gets its empty list, which
// keeps the two in step.
void add_snippet_words(IndexedCapability& cap) {
    for (const std::string& snippet : cap.snippets) cap.snippet_words.push_back(sorted_distinct(content_words(snippet)));
}

// The equation goes into the snippets and the method text but into no word field, so its words add
// nothing to rarity, vocabulary or postings.
IndexedCapability formula_capability(const Formula& f) {
    IndexedCapability cap;
    add_word_field(cap.fields, name_weight, std::vector{f.name});
    add_word_field(cap.fields, key_weight, std::vector{words_spaced(f.key)});
    add_word_field(cap.fields, topic_weight, std::vector{words_spaced(f.family)});
    std::vector<std::string> symbols;
    for (const FormulaSymbol& s : f.symbols) symbols.push_back(s.desc + " " + words_spaced(s.kind));
    add_word_field(cap.fields, meaning_weight, symbols);
    add_word_field(cap.fields, example_weight, f.examples);
    add_word_field(cap.fields, method_weight, f.assumptions);
    cap.key = f.key;
    cap.name = f.name;
    cap.topic = f.family.empty() ? "formulas" : words_spaced(f.family);
    cap.snippets = concat(f.examples, {f.equation});
    cap.method = f.equation;
    cap.kind = "formula";
    add_snippet_words(cap);
    return cap;
}

// The word fields of a procedure from its keywords and meanings as the pack
// writes them (`Texts::pack`, for capability search) or as the question
// reader reads them (`Texts::reader`: its own keywords and names).
enum class Texts { pack, reader };

// The choice of texts changes only the keyword and meaning fields. Name, key, topic, templates,
// questions and method are the same in both views, and so are the snippets.
IndexedCapability procedure_capability(const Procedure& p, Texts texts) {
    const bool reader = texts == Texts::reader;
    IndexedCapability cap;
    add_word_field(cap.fields, name_weight, std::vector{p.name});
    add_word_field(cap.fields, key_weight, std::vector{words_spaced(p.key)});
    add_word_field(cap.fields, keyword_weight, search_keywords(reader ? p.read_keywords() : p.keywords));
    add_word_field(cap.fields, topic_weight, std::vector{words_spaced(p.topic)});
    std::vector<std::string> meanings;
    for (const InputSpec& in : p.inputs) meanings.push_back(reader ? in.read_as() : in.meaning);
    for (const OutputSpec& out : p.outputs) meanings.push_back(reader ? out.read_as() : out.meaning);
    add_word_field(cap.fields, meaning_weight, meanings);
    add_word_field(cap.fields, example_weight, concat(p.templates, p.questions));
    add_word_field(cap.fields, method_weight, std::vector{p.method});
    cap.key = p.key;
    cap.name = p.name;
    cap.topic = p.topic.empty() ? "other" : words_spaced(p.topic);
    cap.snippets = concat(concat(p.templates, p.questions), {p.method});
    cap.method = p.method;
    cap.kind = "procedure";
    add_snippet_words(cap);
    return cap;
}

// ln(N / df + 1): a word of every capability weighs ln 2, a word of one
// capability among 83 weighs ln 84. The quotient is formed in floats and
// only the logarithm in double, rounded back to float.
void compute_rarity(AskIndex& index) {
    // Counts capabilities, not occurrences: the set below is fresh for each capability, so a word
    // in both its name and its examples adds one. A count is therefore between 1 and the number of
    // capabilities, and the division further down never meets a zero.
    TextMap<uint32_t> df;
    for (const IndexedCapability& cap : index.capabilities) {
        TextSet seen;
        for (const WordField& field : cap.fields)
            for (const std::string& w : field.words)
                if (seen.insert(w).second) ++df[w];
    }
    const float n = static_cast<float>(std::max<std::size_t>(index.capabilities.size(), 1));
    for (const auto& [word, count] : df) {
        const float q = n / static_cast<float>(count) + 1.0f;
        index.rarity.emplace(word, static_cast<float>(std::log(static_cast<double>(q))));
    }
}

void add_postings(AskIndex& index) {
    for (std::size_t i = 0; i < index.capabilities.size(); ++i) {
        // The weight of a word in a capability is that of its strongest field, not a sum: a word
        // in the name (4.0) and in an example (1.0) is posted once, with 4.0. A new entry starts
        // at 0, below the field weights used here.
        TextMap<float> best;
        for (const WordField& field : index.capabilities[i].fields) {
            for (const std::string& w : field.words) {
                float& weight = best[w];
                weight = std::max(weight, field.weight);
            }
        }
        // The posting stores the capability's position, so index.capabilities must not be
        // reordered or shortened afterwards. The outer loop runs upwards, which leaves the
        // postings of a word in ascending position.
        for (const auto& [word, weight] : best) index.postings[word].push_back({static_cast<uint32_t>(i), weight});
    }
}

// An entry that yields no documented form is skipped, so a position in index.forms need not match
// the one in pack.forms.
void add_forms(AskIndex& index, const Pack& pack) {
    for (const json::Value& entry : pack.forms)
        if (auto form = read_documented_form(pack, entry)) index.forms.push_back(std::move(*form));
}

// Symbols are stored in lower case, so "N" and "n" share an entry and a lookup has to lower its
// text first.
void add_input_symbols(AskIndex& index, const Pack& pack) {
    for (const Formula& f : pack.formulas)
        for (const FormulaSymbol& s : f.symbols) index.input_symbols.insert(unicode::to_lower(s.name));
    for (const Procedure& p : pack.procedures)
        for (const InputSpec& in : p.inputs) index.input_symbols.insert(unicode::to_lower(in.symbol));
}

// Needs the rarity table, because word_rarity gives 0 for a word it doesn't find and the name
// weights would all come out as 0. One entry is pushed per capability, in the same order, and a
// word repeated in a name is weighed once.
void add_name_words(AskIndex& index) {
    for (const IndexedCapability& cap : index.capabilities) {
        NameWords names;
        names.words = sorted_distinct(content_words(cap.name));
        for (const std::string& w : names.words) {
            names.weight += word_rarity(index, w);
            index.any_name_words.insert(w);
        }
        index.name_words.push_back(std::move(names));
    }
}

// True for "Hanes", false for "DNA" and "McNemar", which have a later capital. The decoder moves i
// past the character it reads, so the loop needs no step of its own. The final length is in bytes
// and turns away a lone "K".
bool titlecase(std::string_view word) {
    std::size_t i = 0;
    if (word.empty() || !unicode::is_uppercase(utf8::decode(word, i))) return false;
    for (; i < word.size();)
        if (unicode::is_uppercase(utf8::decode(word, i))) return false;
    return word.size() >= 2;
}

// The surnames the procedures' names carry: both halves of "Hanes-Woolf",
// a capitalised word after the first ("... (Fitch)"), and a possessive
// ("Tajima's").
void add_proper_names(AskIndex& index, const Pack& pack) {
    for (const Procedure& p : pack.procedures) {
        const std::vector<Token> name = tokenize(p.name);
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (name[i].kind != TokenKind::Word) continue;
            const std::string& text = name[i].text;
            // The pieces are views into the token's text, so `name` has to stay alive and
            // unchanged while they are in use.
            const std::vector<std::string_view> pieces = split_at(text, '-');
            const bool compound = pieces.size() == 2 && std::all_of(pieces.begin(), pieces.end(), titlecase);
            const std::size_t apostrophe = text.find('\'');
            const bool possessive = apostrophe != std::string::npos && titlecase(text.substr(0, apostrophe));
            // The first two cases also accept the opening word of a name, as in "Tajima's D",
            // since the hyphen or apostrophe marks it. A plain capitalised word counts only after
            // the first token, where the capital is not just that of the name's beginning.
            if (compound) {
                for (std::string_view piece : pieces) index.proper_names.insert(normalize_word(unicode::to_lower(piece)));
            } else if (possessive) {
                index.proper_names.insert(normalize_word(unicode::to_lower(text.substr(0, apostrophe))));
            } else if (i > 0 && titlecase(text) && text.find('-') == std::string::npos) {
                index.proper_names.insert(normalize_word(name[i].lower));
            }
        }
    }
}

// Files a procedure under two signatures, its required inputs and its full inputs. Procedures with
// equal signatures share one list, in pack order.
void add_signatures(AskIndex& index, const Pack& pack) {
    for (const Procedure& p : pack.procedures) {
        index.signatures[input_signature(p.inputs, true)].push_back(p.key);
        InputSignature all = input_signature(p.inputs, false);
        // ("*", "all") keeps every all-inputs signature apart from the
        // required-only ones.
        all.emplace_back("*", "all");
        index.signatures[std::move(all)].push_back(p.key);
    }
}

// Whether the question reader reads other words than the pack writes.
bool has_reader_words(const Pack& pack) {
    // One reader keyword or one reading name anywhere in the pack is enough to make
    // build_ask_index build a second word view.
    return std::any_of(pack.procedures.begin(), pack.procedures.end(), [](const Procedure& p) {
        const auto named = [](const auto& spec) { return !spec.reading.names.empty(); };
        return !p.reader_keywords.empty() || std::any_of(p.inputs.begin(), p.inputs.end(), named) ||
               std::any_of(p.outputs.begin(), p.outputs.end(), named);
    });
}

// The capabilities with their word fields and the tables computed from
// them: what scoring and search read.
void add_word_view(AskIndex& index, const Pack& pack, Texts texts) {
    // Formulas come first, then procedures, each in pack order. Both views are filled this way, so
    // a position means the same capability in either.
    for (const Formula& f : pack.formulas) index.capabilities.push_back(formula_capability(f));
    for (const Procedure& p : pack.procedures) index.capabilities.push_back(procedure_capability(p, texts));
    // The order of these steps matters: the vocabulary is the set of words in the rarity table,
    // and the name weights are sums of rarities.
    compute_rarity(index);
    for (const auto& entry : index.rarity) index.vocabulary.push_back(entry.first);
    // Sorting makes the vocabulary independent of the map's iteration order, and the lookup is
    // then made from the final order.
    std::sort(index.vocabulary.begin(), index.vocabulary.end());
    index.vocabulary_lookup = make_vocabulary_lookup(index.vocabulary);
    add_postings(index);
    add_name_words(index);
}

}  // namespace

// A result of 0 means that no capability has the word; a known word gets at least ln 2, as its
// count cannot exceed the number of capabilities.
float word_rarity(const AskIndex& index, std::string_view word) {
    const auto it = index.rarity.find(word);
    return it != index.rarity.end() ? it->second : 0.0f;
}

bool is_rare_word(const AskIndex& index, std::string_view word) {
    // The rarity formula with 15 in place of the count, so a word passes when roughly 15
    // capabilities or fewer have it. With 83 capabilities the threshold is ln 6.53, about 1.88: a
    // word in 10 of them has ln 9.3, about 2.23, and is rare; one in 20 has ln 5.15, about 1.64,
    // and is not.
    const float threshold = std::log(static_cast<float>(index.capabilities.size()) / 15.0f + 1.0f);
    return word_rarity(index, word) >= threshold;
}

void add_word_field(std::vector<WordField>& fields, float weight, std::span<const std::string> texts) {
    WordField field;
    field.weight = weight;
    for (const std::string& text : texts)
        for (std::string& w : content_words(text)) field.words.insert(std::move(w));
    // The field is added even when the texts give no words, so capabilities of one kind have the
    // same fields in the same order.
    fields.push_back(std::move(field));
}

// Sorting makes the signature independent of the order in which inputs are declared. Repeated
// pairs are kept, so two number inputs of one kind differ from a single one. An input without a
// type counts as "number".
InputSignature input_signature(std::span<const InputSpec> inputs, bool required_only) {
    InputSignature pairs;
    for (const InputSpec& in : inputs)
        if (in.required || !required_only) pairs.emplace_back(in.type.empty() ? "number" : in.type, in.kind);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Without a separate search view, the index serves both purposes. The reference points into the
// given index or what it holds, so it must not outlive that index.
const AskIndex& search_view(const AskIndex& index) { return index.search ? *index.search : index; }

AskIndex build_ask_index(const Pack& pack) {
    AskIndex index;
    // The word view comes before the rest because later steps, such as weigh_keywords, are handed
    // the index and can then find its word tables filled.
    add_word_view(index, pack, Texts::reader);
    if (has_reader_words(pack)) {
        // The second index receives the word view only. Forms, input symbols, signatures and the
        // other tables are filled just in the outer index, so read those there and not through
        // search_view.
        auto search = std::make_shared<AskIndex>();
        add_word_view(*search, pack, Texts::pack);
        index.search = std::move(search);
    }
    add_forms(index, pack);
    add_input_symbols(index, pack);
    add_signatures(index, pack);
    add_proper_names(index, pack);
    for (const Procedure& p : pack.procedures) {
        ProcedureWords built = build_procedure_words(p);
        weigh_keywords(built, p, index);
        auto words = std::make_shared<const ProcedureWords>(std::move(built));
        // For a repeated key the first procedure's words stay, and the later one is skipped before
        // it can add to the input_words counts.
        if (!index.procedure_words.emplace(p.key, words).second) continue;
        for (const std::string& w : words->inputs) ++index.input_words[w];
    }
    add_initialisms(index, pack);
    for (const std::string& wording : pack.unoffered) index.unoffered.push_back(normalized_words_of_text(wording));
    for (const std::string& wording : pack.statistics) index.statistics.push_back(normalized_words_of_text(wording));
    return index;
}

}  // namespace qo
