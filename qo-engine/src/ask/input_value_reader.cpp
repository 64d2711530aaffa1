// read_input_values: one procedure's inputs read from a question's tokens.
#include "ask/input_value_reader.h"

#include <algorithm>

#include "ask/asked_result.h"
#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/question_units.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "qo/text/unicode.h"

namespace qo {

namespace input_reader {

// Turns one question's tokens into a CandidateReading for one procedure. A single State carries
// the tokens, the marks on numbers already taken, the values found and the doubts through a fixed
// chain of steps, so a step sees what earlier ones left. The values are then copied out in the
// order the procedure declares its inputs, a target output is chosen, and the checks that depend
// on that target run last. The small predicates at the top classify inputs by kind and declared
// type.
const QuantityKind* kind_of(const Pack& pack, const InputSpec& input) { return pack.find_kind(input.kind); }

// An input whose kind the pack does not know counts as having no dimension, so the null lookup is
// tested first.
bool dimensioned(const Pack& pack, const InputSpec& input) {
    const QuantityKind* kind = kind_of(pack, input);
    return kind && !is_dimensionless(*kind);
}

// An input declared without a type is taken as a number.
bool is_number_type(std::string_view type) { return type.empty() || type == "number" || type == "integer"; }

bool is_list_type(std::string_view type) { return type == "vector" || type == "matrix" || type == "edges"; }

// Words are normalized on entry, so a lookup in this set must pass its word through normalize_word
// too.
TextSet question_word_set(std::span<const Token> tokens) {
    TextSet set;
    for (const std::string& w : question_words(tokens)) set.insert(normalize_word(w));
    return set;
}

namespace {

// "Give me the template strand that would produce the mRNA ...": where the
// question asks for one of the capability's inputs, a choice written in the
// asked phrase says what is asked, not what is given, and is left empty.
void leave_asked_choices_empty(const State& state, CandidateReading& reading) {
    if (std::none_of(state.doubts.begin(), state.doubts.end(),
                     [](const Doubt& d) { return d.kind == DoubtKind::AskedIsInput; }))
        return;
    // A request opens the question ("Give me the template strand ..."); a
    // terse note ("template strand 5'-TTAC...-3' -> mRNA?") states its strand.
    const auto first = std::find_if(state.tokens.begin(), state.tokens.end(),
                                    [](const Token& t) { return t.kind == TokenKind::Word; });
    // A question with no word at all, such as bare numbers, leaves the choices as they were read.
    if (first == state.tokens.end() ||
        !(is_question_verb(first->lower) || first->lower == "what" || first->lower == "which"))
        return;
    TextSet asked;
    for (const std::string& w : asked_phrase(state.tokens).head) asked.insert(normalize_word(w));
    // Only text values of choice inputs can be dropped. The value is lower-cased and normalized to
    // match how the asked words were stored, so "Template" is found under "template".
    std::erase_if(reading.inputs, [&](const NamedInput& in) {
        const InputSpec* input = state.procedure.find_input(in.name);
        const auto* text = in.value.get_if<InputValue::Text>();
        if (!input || input->type != "choice" || !text || !asked.contains(normalize_word(unicode::to_lower(text->value))))
            return false;
        // A required choice moves from the inputs to the needs, so the reading shows it as
        // missing; an optional one just disappears.
        if (input->required) reading.needs.push_back(input->symbol);
        return true;
    });
}

}  // namespace

}  // namespace input_reader

CandidateReading read_input_values(const Pack& pack, const AskIndex& index, const Procedure& procedure,
                                   std::span<const Token> tokens) {
    using namespace input_reader;
    State state(pack, index, procedure, tokens);
    set_aside_unreadable_numbers(state);
    set_aside_ranges(state);
    // Must come before find_lists: in "plots 1, 2 and 3" the three numbers are marked used here,
    // and would otherwise look like a list of values.
    set_aside_label_runs(state);
    // The shortest pair, as in "k = 3", takes three tokens.
    if (tokens.size() >= 3) read_name_value_pairs(state);
    set_aside_inexact_numbers(state);
    read_slash_scores(state);
    read_respective_numbers(state);
    read_labelled_numbers(state);
    read_genotype_labels(state);
    read_shared_values(state);
    find_lists(state);
    read_filled_lists(state);
    give_lists(state);
    read_class_counts(state);
    set_aside_spaced_runs(state);
    // Single numbers come after the lists, so that members a list has taken are not read again one
    // by one.
    read_numbers(state);
    read_one_fewer_lists(state);
    read_ordered_pairs(state);
    read_counted_words(state);
    read_choices(state);
    // A number in another size of its input's unit is converted before it
    // is judged whole ("k = 0.003 kb" is 3).
    check_unit_suffixes(state);
    set_aside_unwhole_counts(state);
    set_aside_foreign_counts(state);
    excuse_restated_numbers(state);
    read_worded_shares(state);
    read_complements(state);
    set_aside_fractions_above_one(state);
    set_selection_direction(state);
    read_penalties_as_scores(state);
    check_molar_units(state);
    check_time_units(state);
    check_area_units(state);
    check_sequence_letters(state);
    check_stated_genotype(state);
    check_stated_alleles(state);
    set_aside_counted_labels(state);
    set_aside_shared_counts(state);
    leave_corrected_values_empty(state);
    leave_alternative_values_empty(state);

    CandidateReading reading;
    reading.key = procedure.key;
    // Each declared input ends in one of three ways: given, needed, or optional and absent. Values
    // are copied here, so a later change to state.values would not reach the reading.
    for (const InputSpec& input : procedure.inputs) {
        if (const auto it = state.values.find(input.symbol); it != state.values.end()) {
            reading.inputs.push_back({input.symbol, it->second});
        } else if (input.required) {
            reading.needs.push_back(input.symbol);
        } else {
            check_mentioned_optional(state, input);
        }
    }
    reading.target = read_target(procedure, *state.words, tokens);
    // The per-site step may replace the target, so every check below sees the final one.
    if (reading.target) reading.target = per_site_result(procedure, *reading.target, tokens);
    // "How many whelks?" asks for the capability's count of the animals counted.
    const auto counts_them = [&] {
        const OutputSpec* primary = procedure.find_output(procedure.primary);
        return primary && primary->reading.count && asks_how_many_counted(state);
    };
    // Falling back to the primary output requires that no required input is missing. With one
    // still in needs, the target stays empty and the reading gets the NoTarget doubt instead.
    if (!reading.target && reading.needs.empty() && (names_by_a_rare_name_word(state) || counts_them())) {
        reading.target = procedure.primary;
        // Remembered so that the qualifier check below is skipped for a target the question never
        // worded.
        state.primary_by_name = true;
    }
    if (!reading.target) {
        state.add_doubt(DoubtKind::NoTarget, "the question does not name a result this capability gives");
    } else {
        // These checks dereference the target, so they belong in the branch where one exists.
        check_kind_of_mean(state, *reading.target);
        check_asked_label(state, *reading.target);
        check_asked_genotype(state, *reading.target);
        check_unsaid_estimator(state, *reading.target);
        check_asked_unit(state, *reading.target);
        check_asked_per_site(state, *reading.target);
        check_asked_members(state, *reading.target);
        check_asked_complement(state, *reading.target);
        // A result the question does not word has no qualifiers to say.
        if (!state.primary_by_name &&
            !(*reading.target == procedure.primary && clause_names_only_the_capability(procedure, *state.words, tokens)))
            check_target_qualifiers(state, *reading.target);
    }
    check_foreign_words(state);
    check_method_words(state);
    check_stated_conditions(state);
    check_asked_statistic(state);
    check_siblings(state, reading.target);
    reading.bonus = read_asked_quantity(state, reading.target);
    // Looks for an AskedIsInput doubt in state.doubts, so it has to run after the checks that add
    // doubts and before the list is moved out below.
    leave_asked_choices_empty(state, reading);
    check_asked_time(state);
    // The move empties the state's list; a doubt added after this line would be lost.
    reading.doubts = std::move(state.doubts);
    reading.unread = state.unread;
    return reading;
}

}  // namespace qo
