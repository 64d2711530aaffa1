// The question index: the read-only view of a loaded Pack that question
// reading and capability search compare words against. Per capability its
// words in weighted fields; for the pack the rarity of every word, the
// sorted vocabulary, each name's distinct words, the input symbols, the
// input signatures and the documented question forms, already read.
//
// The word fields are those the question reader reads: each capability's
// keywords and the meanings of its inputs and outputs as the model's reader
// words give them (Procedure::read_keywords, InputSpec::read_as). When these
// differ from the pack's own texts, `search` holds the same fields built from
// the pack's texts alone, and capability search ranks by those.
//
//   ask_index         the shared index of a pack, from a process-wide cache
//                     of at most 64 (built on first use, without the lock held)
//   build_ask_index   a new index of a pack
//   search_view       the fields capability search ranks by
//   add_word_field, input_signature, pack_fingerprint   the build's pieces
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "qo/ask/documented_form.h"
#include "qo/ask/vocabulary_lookup.h"
#include "qo/core/text_hash.h"
#include "qo/pack/pack.h"

namespace qo {

using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

struct WordField {
    float weight = 0;
    TextSet words;  // normalised content words of the field's texts
};

struct IndexedCapability {
    std::string key;
    std::string name;
    std::string topic;  // "_" read as a space; "other" or "formulas" when empty
    std::vector<WordField> fields;  // 7 for a procedure, 6 for a formula
    std::vector<std::string> snippets;  // candidate snippets of a search hit
    std::string method;  // the fallback snippet
    std::string kind;    // "procedure" or "formula"
    // The content words of each snippet, sorted, without duplicates (so a
    // search need not tokenize snippets again).
    std::vector<std::vector<std::string>> snippet_words;
};

struct NameWords {
    std::vector<std::string> words;  // the name's content words, sorted, distinct
    float weight = 0;                // the sum of their rarities
};

// One capability that holds an index word, with the largest weight of the
// fields that hold it: scoring needs nothing else, because a word counts in
// its best field and the product weight x similarity x rarity grows with the
// weight.
struct WordPosting {
    uint32_t capability = 0;
    float weight = 0;
};

// A procedure's word sets that every reading of it compares the question
// with, built once with the index.
// The nouns a result's names qualify by words between "the", or a mark
// opening a phrase, and them ("the recessive lethal allele", "..., top
// strand"), with the nouns the method takes all of ("both strands"); and
// every content word those texts, the capability's name and its keywords
// write: what an asked qualifier ("the bottom strand") is compared with.
struct QualifiedNouns {
    std::vector<std::string> nouns;
    std::vector<std::string> words;
    // Nouns the result's names label with a letter ("allele A"), and the
    // words of those names alone: only these qualify such a noun.
    std::vector<std::string> labelled;
    std::vector<std::string> names_words;
};

struct ProcedureWords {
    TextSet own;      // content words of the name, topic and keywords
    TextSet results;  // ... of the name, keywords and every output's and input's meaning and symbol
    TextSet name;     // words of the name, hyphenated words also split
    TextSet named;    // words of the name and keywords, hyphenated words also split
    TextSet pairs;    // the name-word pairs' words of the name and keywords
    TextSet inputs;   // every input's meaning words and symbol pieces
    std::vector<TextSet> outputs;                          // per output: its meaning's words and its symbol
    std::vector<std::optional<std::string>> output_heads;  // per output: the last head word of its meaning
    std::vector<QualifiedNouns> qualified;                 // per output: what an asked qualifier is compared with
    std::vector<std::string> opening;  // the name's first word, normalised, split at "-" ("michaelis", "menten")
    bool opening_capitalised = false;  // ... written with a capital ("Kimura", not "p-distance")
    // The keywords a rare word may come from, as the index holding the
    // procedure counts rarity: a plain keyword that is common is left out.
    std::vector<std::string> weighed_keywords;
    // Its own texts as runs of normalised words: the name, topic, method and
    // the reader's names of its inputs, outputs and choices ("Pielou's"
    // written "Pielou"), which a method the question names must stand in.
    std::vector<std::vector<std::string>> texts;
    // Its untaken conditions as runs of normalised words, in its order.
    std::vector<std::vector<std::string>> untaken;
};

// A method's initialism ("MM") as the procedures' names write it out.
struct Initialism {
    std::string compound;           // "Michaelis-Menten"
    std::vector<std::string> keys;  // the procedures whose names carry it
};

// (type, kind) pairs of a procedure's inputs, sorted.
using InputSignature = std::vector<std::pair<std::string, std::string>>;

struct AskIndex {
    std::vector<IndexedCapability> capabilities;  // formulas, then procedures
    std::vector<std::string> vocabulary;          // every field word, sorted by bytes
    std::vector<DocumentedForm> forms;            // the forms that read, in pack order
    std::vector<NameWords> name_words;            // parallel to capabilities
    TextSet any_name_words;                       // every word of those
    TextMap<float> rarity;                        // ln(N / df + 1) of every field word
    TextSet input_symbols;                        // lower-cased input and formula symbols
    std::map<InputSignature, std::vector<std::string>> signatures;  // -> procedure keys in pack order
    TextSet proper_names;  // surnames in the procedures' names ("hanes", "fitch", "tajima"), normalised
    TextMap<Initialism> initialisms;  // "MM" -> "Michaelis-Menten"; none that two compounds share
    TextMap<std::size_t> input_words;  // a word of ProcedureWords::inputs -> how many procedures hold it
    // The pack's unoffered and statistic wordings as runs of normalised
    // words, in its order.
    std::vector<std::vector<std::string>> unoffered;
    std::vector<std::vector<std::string>> statistics;

    // Derived lookups, for speed only.
    TextMap<std::vector<WordPosting>> postings;  // word -> the capabilities holding it, in index order
    VocabularyLookup vocabulary_lookup;          // over `vocabulary`
    TextMap<std::shared_ptr<const ProcedureWords>> procedure_words;  // by procedure key

    // The capabilities, word fields, rarity, vocabulary and name words of the
    // pack's own texts; null when the reader reads the pack's texts alone.
    std::shared_ptr<const AskIndex> search;
};

// The index whose word fields capability search ranks by: `search`, or the
// index itself when it has none.
const AskIndex& search_view(const AskIndex& index);

// The rarity of an index word; 0 for a word the index does not hold.
float word_rarity(const AskIndex& index, std::string_view word);
// Whether an index word is rare: about 15 capabilities or fewer use it,
// a rarity of ln(N/15 + 1) or more.
bool is_rare_word(const AskIndex& index, std::string_view word);

std::shared_ptr<const AskIndex> ask_index(const Pack& pack);

AskIndex build_ask_index(const Pack& pack);

void add_word_field(std::vector<WordField>& fields, float weight, std::span<const std::string> texts);

InputSignature input_signature(std::span<const InputSpec> inputs, bool required_only);

uint64_t pack_fingerprint(const Pack& pack);

namespace detail {
// The number of indexes the process-wide cache holds now.
std::size_t ask_index_cache_size();
}  // namespace detail

}  // namespace qo
