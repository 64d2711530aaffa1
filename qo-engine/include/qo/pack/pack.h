// The Pack: the engine's read-only picture of one subject model, read from
// its pack document by load_pack (pack_loader.h). It holds the procedures
// (capabilities with declared inputs and outputs), the formulas, the kinds of
// quantity, the labels, the documented question forms and question-reading
// terms as written, and the model's two entry points (procedure runner and
// figure provider), which the loader leaves empty for the model to fill.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/core/text_hash.h"
#include "qo/core/units.h"
#include "qo/expr/expr_node.h"
#include "qo/json/json_value.h"
#include "qo/pack/figure_provider.h"
#include "qo/pack/procedure_runner.h"

namespace qo {

// ---- Kinds and labels ------------------------------------------------------

struct QuantityKind {
    std::string name;
    std::string unit;  // as written ("1" for a plain number)
    Dimension dim{};   // exponents over kg, m, s, A, K, mol, cd, rad
    bool difference = false;  // a difference of values: no unit offset applies
};

// A phrase that names a quantity: a kind name and a role.
struct Label {
    std::string first;
    std::string second;
};

// ---- Procedures ------------------------------------------------------------

// A "min" or "max" of an input: the value comparisons use and the text
// messages show ("1" for an integer, float_repr for any other number).
struct InputBound {
    double value = 0;
    std::string text;
};

// What the question reader knows of an input or an output beyond the pack's
// texts, from the model's reader document (load_reader_words). It is never
// shown and never searched.
struct QuantityReading {
    // The words the reader knows the quantity by, read in place of the
    // meaning; empty when the reader reads the meaning itself.
    std::string names;

    // What kind of value an input takes, declared for the reader.
    bool per_item = false;      // a list with one value for each item it names ("each species")
    bool count = false;         // a number of things counted (also of an output)
    std::vector<std::string> not_counted;  // things a question may count beside it that it does not ("individuals" of gene copies)
    bool fraction = false;      // a fraction
    bool concentration = false; // a concentration
    bool percentage = false;    // written in percent
    bool time = false;          // a time, or a rate per time
    bool rate = false;          // a rate per time (1/time): a time written with its unit is never its value
    bool area = false;          // an area
    bool score = false;         // a score, which a penalty or a cost lowers
    bool cost = false;          // a score of zero or less (a gap's): a positive number written bare is its cost
    bool either_sign = false;   // a score of either sign, mostly a cost (a mismatch's): written bare, its sign is unsaid
    std::string unit;           // the molar unit it is given in ("nM"), or empty
    std::string one_fewer_than; // the list whose length less one it has, or empty
    std::string smaller;        // of an ordered pair's larger input: the smaller one
    bool is_smaller = false;    // the smaller input of an ordered pair
    std::vector<std::string> quoted;  // values it writes in quotes ("*")
    std::string letters;        // a sequence of "nucleic" acid or "protein" letters, or empty
    std::vector<std::string> letters_named;  // words that say the sequence is of those letters ("peptide")
    std::string favours;        // the label a signed coefficient acts for ("A": its fitness is 1 + s), or empty
    std::string against;        // the label a signed coefficient acts against ("aa"), or empty
    bool signed_value = false;  // a coefficient that may be negative: a direction written the other way turns its sign
    std::vector<std::string> complement;  // words saying a number is 1 minus this fraction ("parental", "remains")
    // Other names of its choices: (choice, names), in the choices' order.
    std::vector<std::pair<std::string, std::vector<std::string>>> choice_names;

    // What kind of value an output is.
    std::vector<std::string> means;    // the kinds of mean it is ("harmonic"), in order
    std::vector<std::string> written;  // the formulas it is written as ("1/D")
    // The quantity it is one estimate of ("theta"), and the words that say
    // which estimate ("watterson"): a question naming the quantity says one.
    std::string estimates;
    std::vector<std::string> estimator;

    // The units it is given in, each a spelling of one unit ("g/mol", "Da");
    // a number written in another unit, or a result asked in one, is not it.
    std::vector<std::string> given_in;
    // A share per site, base or position (a p-distance, a diversity per
    // site): a result asked "per base" or "normalised" that is not one is a total.
    bool per_site = false;
    // The things it counts together ("tryptophan/trp": a name and its other
    // spellings, split at "/"): a result asked of some of them only is not it.
    std::vector<std::string> together;
};

struct InputSpec {
    std::string symbol;   // the name a request passes the value under
    std::string kind;     // a kind name
    std::string meaning;  // a phrase for users
    bool required = true;
    std::string type;  // "number", "integer", "choice", "text", "vector", ...; may be empty
    std::vector<std::string> choices;
    std::optional<InputBound> min;
    std::optional<InputBound> max;
    std::optional<uint64_t> min_length;
    std::optional<uint64_t> max_length;
    // How a text value that spans several words is written: "words" (names
    // separated by spaces), "newick" (a tree) or "states" (name:SEQUENCE
    // items); empty for a text of one word.
    std::string value_form;
    QuantityReading reading;

    // The text the question reader reads for this input: its names, or its
    // meaning when the reader document gives none.
    const std::string& read_as() const { return reading.names.empty() ? meaning : reading.names; }
};

struct OutputSpec {
    std::optional<ExprNode> expr;  // absent when the document has null
    std::string symbol;
    std::string kind;
    std::string meaning;
    QuantityReading reading;

    const std::string& read_as() const { return reading.names.empty() ? meaning : reading.names; }
};

// The inputs must satisfy `diff op 0`, op one of ">", "<", ">=", "<=", "!=".
struct Condition {
    std::string text;  // shown to the user when it does not hold
    ExprNode diff{ExprNode::Num{}};
    std::string op;
};

struct Equation {
    ExprNode lhs{ExprNode::Num{}};
    ExprNode rhs{ExprNode::Num{}};
};

struct Procedure {
    std::string key;
    std::string name;
    std::string method;
    std::string primary;  // the symbol of the main output
    std::vector<InputSpec> inputs;
    std::vector<OutputSpec> outputs;
    std::vector<Condition> conditions;
    std::vector<Equation> equations;
    std::vector<std::string> assumptions;
    std::string structured_example;
    bool native = false;  // computed by the model's procedure runner
    std::string topic;
    std::vector<std::string> keywords;
    std::vector<std::string> templates;
    std::vector<std::string> questions;
    // The question reader's keywords (its reader document's words for this
    // capability, then the shared everyday words); empty when it reads the
    // keywords themselves. Never shown and never searched.
    std::vector<std::string> reader_keywords;
    // The reader's wordings of conditions that change this capability's
    // answer and that no input takes ("circular"); never shown.
    std::vector<std::string> untaken_conditions;
    // The reader's fact that a question writing only the words this
    // capability shares with its siblings means it ("Hardy-Weinberg test"
    // is the chi-square test); never shown.
    bool generic = false;

    const std::vector<std::string>& read_keywords() const { return reader_keywords.empty() ? keywords : reader_keywords; }

    // The first declared input with this symbol (exact bytes), or none.
    const InputSpec* find_input(std::string_view symbol) const;
    // The first declared output with this symbol (exact bytes), or none.
    const OutputSpec* find_output(std::string_view symbol) const;
};

// ---- Formulas --------------------------------------------------------------

struct SymbolDefault {
    double value = 0;
    std::string unit;
    std::optional<std::string> assumption;
    std::vector<std::string> unless;
};

struct FormulaSymbol {
    std::string name;
    std::optional<SymbolDefault> default_;  // "default" (a C++ keyword)
    std::string role = "plain";
    std::string sign = "any";
    std::string kind;
    std::string desc;
};

// One closed form that computes a symbol of a formula.
struct FormVariant {
    std::optional<ExprNode> alt;
    std::vector<ExprNode> variants;  // other closed forms of the same value
    ExprNode form{ExprNode::Num{}};
    std::vector<ExprNode> terms;
    std::vector<ExprNode> bounded_terms;
};
// The formula solver's name for the same record.
using UnknownForm = FormVariant;

struct Formula {
    std::vector<FormulaSymbol> symbols;  // in the document's "order"
    TextMap<std::vector<FormVariant>> forms;  // symbol name -> its forms
    std::string key;
    std::string name;
    std::string equation;
    std::string lhs;
    std::vector<std::string> assumptions;
    std::vector<std::string> requires_;  // "requires" (a C++ keyword)
    std::vector<std::string> excludes;
    bool dimensions_consistent = false;
    std::vector<ExprNode> residual_terms;
    std::vector<ExprNode> residual_bounded;
    std::string family;
    std::vector<std::string> examples;
};

// ---- The pack --------------------------------------------------------------

struct Pack {
    std::string model;
    std::string distribution;
    std::string version;
    std::vector<Formula> formulas;
    std::vector<Procedure> procedures;
    std::vector<json::Value> forms;  // documented question forms, as written
    json::Value terms;               // question-reading terms, as written
    TextMap<QuantityKind> kinds;
    TextMap<Label> labels;
    // The question reader's own data, from the model's reader document
    // (load_reader_words) and never shown: wordings of methods and models no
    // capability computes ("single linkage", "jackknife"), each a doubt of
    // any reading whose capability's own words do not write it.
    std::vector<std::string> unoffered;
    // Read from the same document: wordings of statistics ("p value",
    // "standard error"), each a doubt of any reading whose capability's own
    // words do not write it.
    std::vector<std::string> statistics;
    // Read from the same document: the capability nearest a method no
    // capability computes, by the name a doubt quotes for it ("f84": the
    // Kimura distance), which an ask-back names first.
    std::vector<std::pair<std::string, std::string>> nearest;
    // Read from the same document: words of other subjects ("french",
    // "fahrenheit", "sunday"), which make a question that gives a
    // capability no value one about another subject.
    std::vector<std::string> other_subjects;
    NativeFn native;   // empty after loading
    FigureFn figures;  // empty after loading

    // Lookups by exact bytes, first in document order; none when absent.
    const Procedure* find_procedure(std::string_view key) const;
    const Formula* find_formula(std::string_view key) const;
    const QuantityKind* find_kind(std::string_view name) const;
};

}  // namespace qo
