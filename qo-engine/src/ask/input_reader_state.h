// The working state that the phases of the input value reader share, and
// the phases themselves (one file each). Internal to the reader.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ask/procedure_words.h"
#include "ask/reading_doubt.h"
#include "ask/question_units.h"
#include "qo/ask/ask_index.h"
#include "qo/ask/token.h"
#include "qo/core/input_value.h"
#include "qo/json/json_value.h"
#include "qo/pack/pack.h"

namespace qo::input_reader {

struct ListValue {
    std::size_t position = 0;  // the group token, or the first number of a run
    json::Value value;         // numbers, nested as written
    std::size_t last = 0;      // the group token, or the last number of a run
};

struct State {
    const Pack& pack;
    const AskIndex& index;
    const Procedure& procedure;
    std::span<const Token> tokens;
    std::shared_ptr<const ProcedureWords> words;  // the procedure's word sets

    std::vector<bool> used;       // one flag per token: taken as (part of) a value
    TextMap<InputValue> values;   // input symbol -> value; a later write replaces
    std::vector<Doubt> doubts;
    std::size_t unread = 0;
    std::vector<std::size_t> unread_numbers;  // the number tokens the number phase left, each counted in `unread`
    std::vector<std::size_t> restated_numbers;  // those of them excused as restating the reading
    std::vector<ListValue> lists;
    // Which number each number input took, by whichever phase: (number token,
    // index in procedure.inputs).
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    // The question names no result but the capability by a rare word of its
    // name ("Would you kindly carry out the chi-square test ..."): its
    // primary result is the one asked.
    bool primary_by_name = false;

    State(const Pack& p, const AskIndex& i, const Procedure& proc, std::span<const Token> t)
        : pack(p), index(i), procedure(proc), tokens(t), words(procedure_words(i, proc)), used(t.size(), false) {}

    bool assigned(const InputSpec& input) const { return values.contains(input.symbol); }
    // Whether token k is a number no phase has taken yet.
    bool free_number(std::size_t k) const {
        return k < tokens.size() && tokens[k].kind == TokenKind::Number && !used[k];
    }
    void add_doubt(Doubt doubt) { doubts.push_back(std::move(doubt)); }
    void add_doubt(DoubtKind kind, std::string text) { doubts.push_back({kind, std::move(text), {}, {}}); }
    // The input that took the number at token k, if any.
    const InputSpec* input_of_number(std::size_t k) const {
        for (const auto& [token, input] : pairs)
            if (token == k) return &procedure.inputs[input];
        return nullptr;
    }
};

// Whether the input's kind has a dimension in the pack (a missing kind has none).
bool dimensioned(const Pack& pack, const InputSpec& input);

// The pack's kind of an input, or none.
const QuantityKind* kind_of(const Pack& pack, const InputSpec& input);

bool is_number_type(std::string_view type);  // "", "number" or "integer"
bool is_list_type(std::string_view type);    // "vector", "matrix" or "edges"

// A Number token of value NaN ("3 x 10^2.5": a power of ten that is not
// whole) gives the reading a doubt and is taken by no phase.
void set_aside_unreadable_numbers(State& state);

// A number that states no exact value ("about 50", "up to 8", "> 0.1",
// "1:3", "3 per 1000", "30% lower") is taken by no phase and leaves an
// InexactNumber doubt.
void set_aside_inexact_numbers(State& state);
// "age classes 1, 2 and 3": numbers that name things, set aside.
void set_aside_label_runs(State& state);
// "15 diploid individuals" for a number of gene copies: set aside with a doubt.
void set_aside_foreign_counts(State& state);
// "the normal allele has a frequency of 0.85" for the lethal allele's: a doubt.
void check_stated_alleles(State& state);
// "ATG GAC CTG" written in the sentence for a capability taking a nucleic acid:
// letters of its sequence, no word of the question.
bool letters_of_its_sequence(const Procedure& procedure, const Token& token);
// A word of four bases or more in either case ("atgcgtac"): a sequence.
bool spells_bases(std::string_view word);
// Such a word written in capitals ("ATGCGTAC"): a sequence written bare.
bool bare_bases(const Token& token);
// A range ("2-3", "30–40", "between 30 and 40") is no value either; it is
// set aside before any phase, the written pairs' included, reads a number.
void set_aside_ranges(State& state);
// Three or more numbers written one after another without commas ("counts
// 1 1 1 4 9 12") are no list, and none of them is one input's value: the
// number phase would take one of them for a threshold or a size.
void set_aside_spaced_runs(State& state);

// The input a written name stands for: the one whose symbol is written
// exactly so, else the only one equal to it ignoring case; none otherwise.
const InputSpec* input_named(const Procedure& procedure, const Token& name);

// The only input whose symbol ends in "_" and the label ("AB" for n_AB).
const InputSpec* input_labelled(const Procedure& procedure, std::string_view label);

// A text input with a declared value form, or an edges input: its written
// value may run over several tokens.
bool takes_spanned_value(const InputSpec& input);

struct SpannedValue {
    std::string text;  // the value as the input's coercion reads it
    std::size_t end;   // one past its last token
};

// The value written from token v on, when it reads as the input's form.
std::optional<SpannedValue> read_spanned_value(const State& state, const InputSpec& input, std::size_t v);

void read_name_value_pairs(State& state);
// "opening and extension penalties 4 and 1": two numbers after two labels
// joined by "and", each to the one empty number input its label names.
void read_respective_numbers(State& state);
void read_labelled_numbers(State& state);
// "250 nM of each strand", "both strands at 200 nM": one number for every
// number input whose meaning names the strands.
void read_shared_values(State& state);
void find_lists(State& state);
void give_lists(State& state);
// "lower bounds all 0": one number for a list of a value per item, as long
// as the question's other per-item lists.
void read_filled_lists(State& state);
// "starting with 200 juveniles, 80 subadults and 30 adults": labelled
// numbers, as many as a per-class list read has items, for the one
// per-class list left.
void read_class_counts(State& state);
void read_numbers(State& state);
// "fecundity 1 and 3, survival 0.25": the numbers left after a list's name,
// for a list one item shorter than another read already.
void read_one_fewer_lists(State& state);
// "one mutant among 50": the noun of a part counted right before "among",
// "out of" or "in" and the number (normalised), or none.
std::optional<std::string> part_counted_before(std::span<const Token> tokens, std::size_t number);
// The number after a counted part is the whole: the input the part's noun
// names scores 0 for it, and the one other count input takes it when no
// word points elsewhere.
void weigh_whole_of_a_part(const State& state, std::size_t number, const std::vector<const InputSpec*>& inputs,
                           const std::vector<TextSet>& words, std::vector<float>& row);
// "10.5 AA": a count or integer input keeps no number with a fraction; it is
// left empty with a NotWhole doubt.
void set_aside_unwhole_counts(State& state);
// The length of a list declared one item shorter than another list read
// already (S of two classes of F holds one survival); none otherwise.
std::optional<std::size_t> one_fewer_length(const State& state, const InputSpec& input);
// "500 nM primer and 50 nM template": the two numbers left in the unit of
// a "more" and a "less" input, the larger for "more".
void read_ordered_pairs(State& state);
// "a single mutant", "one generation": a count word before what an
// integer input counts, when no number filled it.
void read_counted_words(State& state);
void read_choices(State& state);
// A word that negates what follows it ("not", "no", "isnt", "non", ...).
bool is_negation_word(std::string_view w);
// "s = 0.05 against A", "selection disfavours A by 5%": the direction of
// selection in words sets the sign of a coefficient declared to favour an
// allele or act against one, or leaves it empty with a doubt.
void set_selection_direction(State& state);
// "gap opening penalty 10": a number the question calls a penalty or a cost,
// for an input that is a score, is the score of minus its size.
void read_penalties_as_scores(State& state);
// "a quarter of the substrate": a share in words of the whole the one empty
// fraction input is a share of is its value.
void read_worded_shares(State& state);
// "88% are parental types": a number the words call the complement of an
// input's fraction (its declared `complement` words) is 1 minus it.
void read_complements(State& state);
// A value above 1 for an input declared a fraction is left empty with a doubt.
void set_aside_fractions_above_one(State& state);

void check_mentioned_optional(State& state, const InputSpec& input);
// A "/" written tight between two of the capability's inputs, or after a 1
// before an input: a plot's axis ("S/v against S", "1/v versus 1/[S]").
bool plotted_ratio(const State& state, std::size_t slash);
// The unit written after the number at `number`, unless that word names one
// of the capability's inputs with its own number after it ("p0 0.1 s 0.05")
// or starts a ratio of masses ("0.45 g cells per g glucose").
std::optional<UnitMatch> unit_after(const State& state, std::size_t number);
// Whether the unit written after a number leaves it a pure number: none, a
// dimensionless one, a time or a rate ("8 min", "0.6 h-1") in a question
// that writes all its times in one unit, or a mass concentration ("5 g/L")
// in one that writes all its concentrations in one unit.
bool leaves_number_pure(const State& state, const std::optional<UnitMatch>& unit);
// The factor a pure number's unit applies: a dimensionless unit's own ("5
// mg/kg" is 5e-6), 1 for a time, a rate or a mass concentration, which
// stands as written.
double pure_unit_factor(const UnitMatch& unit);

// A number left over that restates what the reading holds ("t = 3 ... 3
// steps", "95 %" beside X = 0.95, "a 20 bp stretch" of a 20-letter sequence)
// is no value of its own, once every required input has one.
void excuse_restated_numbers(State& state);

// "+1/-1" for match and mismatch; "2 / -3 / -2 for match / mismatch / gap";
// "match/mismatch/gap = 1/-1/-2".
void read_slash_scores(State& state);

// Whether the name at i ends names joined by "/" ("gap" of
// "match/mismatch/gap = 1/-1/-2"), which the slash phase reads.
bool ends_slashed_names(std::span<const Token> t, std::size_t i);

// "176 MM, 244 MN and 80 NN": genotype counts labelled by other allele
// letters, for n_AA, n_Aa and n_aa.
void read_genotype_labels(State& state);

// Values in molar units keep to one unit, or to the one their input names.
void check_molar_units(State& state);
// "Vmax 0.4 mM/s ... after 8 min": a doubt when the times are in several units.
void check_time_units(State& state);
// The area unit written after the number at `number` ("ha", "m2", "km2"), or none.
std::optional<std::string> area_unit_after(std::span<const Token> tokens, std::size_t number);
// "1 ha ..., 10000 m2 ...": areas in several units leave the area input empty with a doubt.
void check_area_units(State& state);
// "Ne = 2 Mb", "50 kDa": a number with a unit symbol its input does not take
// is no value of it; one in another size of its own unit is converted.
void check_unit_suffixes(State& state);
// Whether the letters of a text value read so far rule a sibling out: a
// protein's input given only bases, or a nucleic acid's given a protein's.
bool letters_rule_out(const State& state, const Procedure& sibling);
// "seq = MEEPQ..." for a DNA or RNA input, "seq = ATGCCGTA" for a protein's: a doubt.
void check_sequence_letters(State& state);
// Whether at most about 15 capabilities use a word: ln(N/15 + 1).
bool is_rare(const State& state, std::string_view word);
// Whether the question writes a rare word of the capability's name.
bool names_by_a_rare_name_word(const State& state);
void check_target_qualifiers(State& state, const std::string& target);
// "What is the mean of 3, 5, 7?" is no harmonic mean: the kind of mean the
// result's meaning writes must be said, however the result was named.
void check_kind_of_mean(State& state, const std::string& target);
void check_foreign_words(State& state);
// "the a allele" asked of a result whose names label it "allele A": a doubt.
void check_asked_label(State& state, const std::string& target);
// "Molecular mass ... in kDa" of a result given in Da: a doubt.
void check_asked_unit(State& state, const std::string& target);
// "edit distance per base" of a result that is a total, not a share per site: a doubt.
void check_asked_per_site(State& state, const std::string& target);
// "tryptophan share" of a result counting F, W and Y together: a doubt.
void check_asked_members(State& state, const std::string& target);
// "the fraction of heterozygosity lost" of the fraction retained: a doubt.
void check_asked_complement(State& state, const std::string& target);
// The capability's one result per site where the question asks per site
// and `target` is not one; else `target`.
std::string per_site_result(const Procedure& procedure, const std::string& target, std::span<const Token> tokens);
// A method, model or condition named in the question that the capability
// does not take ("F84 distance", "single-linkage", "with 2 degrees of freedom").
void check_method_words(State& state);
// A statistic of the reader's list the capability's texts do not write.
void check_asked_statistic(State& state);
// A condition of the capability's untaken ones that the question states.
void check_stated_conditions(State& state);
// A genotype asked for a result that is an allele's, or the other way round.
void check_asked_genotype(State& state, const std::string& target);
// A genotype's frequency stated for an input that is an allele's, or the other way round.
void check_stated_genotype(State& state);
// An operator and a term after the number at v ("C = 1 - F1/N"), or a
// product or power written tight ("2N", "2^k"): an expression.
bool operator_after(std::span<const Token> t, std::size_t v);
// A number times a symbol or raised to one, written tight ("2y", "2^k").
bool written_product(std::span<const Token> t, std::size_t v);
// "30 AA" counts individuals: no input labelled AA that is no count keeps it.
void set_aside_counted_labels(State& state);
// "20 stags ..., only half of the stags breed": a count the question takes
// a share of is not the input's value; a SharedCount doubt, the input empty.
void set_aside_shared_counts(State& state);
// "N = 30, sorry, 300": the inputs read from before a correction are left
// empty, with a CorrectedValue doubt.
void leave_corrected_values_empty(State& state);
// "Km = 1.5 mM, or was it 2.5 mM?", "10 males (12 if you count the
// yearlings)": the input that took the first is left empty, with a
// GivenTwice doubt.
void leave_alternative_values_empty(State& state);
// The estimate a result is, unsaid where the question names what it estimates.
void check_unsaid_estimator(State& state, const std::string& target);
// Siblings (capabilities taking the same inputs) the question does not
// tell this one from: a doubt. A result asked that the sibling does not
// give tells them apart.
void check_siblings(State& state, const std::optional<std::string>& target);
// Whether the doubt is that of a sibling not told apart and names this one.
bool doubts_its_sibling(const Doubt& doubt, const Procedure& sibling);
// "Doubling time of ..." asked of a capability none of whose results is a
// time: a doubt.
void check_asked_time(State& state);
// Whether the question asks for a time ("Doubling time of ...", "When will ...?").
bool asks_for_a_time(std::span<const Token> tokens);
// Whether one of the procedure's results is a time.
bool gives_a_time(const Procedure& procedure);

// Adds the asked-quantity doubts; returns the bonus.
float read_asked_quantity(State& state, const std::optional<std::string>& target);
// "45 dog whelks ... How many whelks on the shore?": "how many" before what
// the question's numbers count, a word no capability knows.
bool asks_how_many_counted(const State& state);

// The normalised words of the question (a set), shared by several checks.
TextSet question_word_set(std::span<const Token> tokens);

}  // namespace qo::input_reader
