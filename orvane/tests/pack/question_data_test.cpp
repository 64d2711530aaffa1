// The built-in pack's question data: the documented question forms with
// their totals, checks and inputs, each procedure's search words and
// example questions, and every documented question read by the question
// reader as documented.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qo/ask/documented_form.h"
#include "qo/ask/question_reader.h"
#include "qo/core/input_value.h"
#include "qo/core/outcome.h"
#include "qo/core/solve.h"
#include "qo/json/json_reader.h"
#include "qo/json/json_value.h"
#include "qo/json/json_writer.h"
#include "orvane/lib/embedded_documents.h"
#include "orvane/lib/manifest_documents.h"
#include "orvane/lib/pack_registration.h"

namespace {

using qo::json::Value;

// Null stands both for a value that is not an object and for an object without the key. A key
// present with a JSON null gives a non-null pointer instead, and
// UnansweredFormsGiveTheirDocumentedOutcome relies on telling those two apart.
const Value* member(const Value& object, std::string_view key) {
    return object.is_object() ? object.find(key) : nullptr;
}

// A missing member, one that is not a string and an empty string all come back as "". Comparing
// the result with a non-empty text therefore also proves that the member is there and is a string.
std::string text_of(const Value& object, std::string_view key) {
    const Value* v = member(object, key);
    return v && v->is_string() ? v->as_string() : std::string();
}

// Returned by reference, so the pointers forms_with collects address the pack's own forms and not
// copies.
const std::vector<Value>& forms() { return orvane::pack().forms; }

// Keeps document order. The loop has to bind each form by reference, because the address of a loop
// copy would dangle as soon as that pass ended.
std::vector<const Value*> forms_with(std::string_view outcome) {
    std::vector<const Value*> out;
    for (const Value& form : forms())
        if (text_of(form, "outcome") == outcome) out.push_back(&form);
    return out;
}

// The names of `inputs` whose values differ from `base` (by the reader's
// own comparison of recorded values), and the names only one of them has.
std::set<std::string> differing_inputs(const Value& base, const Value& inputs) {
    // Both arguments must already be objects. The set holds names, so an input counts once however
    // it differs: base {r, map} against inputs with the same map but another r gives {r}, and an r
    // missing from inputs gives {r} as well.
    std::set<std::string> out;
    for (const auto& m : base.as_object()) {
        const Value* other = inputs.find(m.key);
        if (!other || !qo::form_values_match(m.value, *other, false)) out.insert(m.key);
    }
    // Only names that base lacks matter here, as shared names were compared above. A renamed input
    // thus counts twice: {seq} against {seq1} gives both names.
    for (const auto& m : inputs.as_object())
        if (!base.find(m.key)) out.insert(m.key);
    return out;
}

// What the reader answers must state exactly these inputs.
void expect_inputs(const Value& answer, const Value& inputs, const std::string& q) {
    const Value* read = member(answer, "inputs");
    // A failed ASSERT leaves only this helper, so the calling test goes on to its next question.
    ASSERT_TRUE(read && read->is_object()) << q;
    EXPECT_EQ(read->as_object().size(), inputs.as_object().size()) << q << "\n" << qo::json::to_text(answer);
    EXPECT_TRUE(differing_inputs(inputs, *read).empty()) << q << "\n" << qo::json::to_text(answer);
}

// The reader has to get the outcome, the capability, the route and the inputs right together. The
// first three checks do not stop the helper, so one failing question reports everything that is
// wrong with it.
void expect_solved_by_form(const std::string& q, const std::string& key, const Value& inputs) {
    const Value answer = qo::ask(orvane::pack(), q);
    EXPECT_EQ(text_of(answer, "outcome"), "SOLVED") << q << "\n" << qo::json::to_text(answer);
    EXPECT_EQ(text_of(answer, "capability"), key) << q;
    EXPECT_EQ(text_of(answer, "reading"), "form") << q;
    expect_inputs(answer, inputs, q);
}

// The documented refusals: each question, the capability it names and the
// inputs it states, which that capability's procedure refuses.
struct RefusedQuestion {
    // Must equal the documented question character for character, since find_refused compares with
    // == and the last test looks the text up among the INVALID_INPUT forms.
    std::string_view q;
    std::string_view key;
    // Numbers stay JSON numbers, while sequences and lists are strings. The flat lists drop their
    // outer brackets (counts is "10, -2, 5"), but the UPGMA matrix keeps them.
    std::string_view inputs;  // JSON object
};

// One row for each INVALID_INPUT form, 18 in all; adding or removing such a form means changing
// this table too. The forms themselves carry no key or inputs, so they are stated here. Several
// rows hold values that clash with each other, such as R = 6 with C = 5, or i = 11 with N = 10. In
// the chemostat row, D = 0.95 is above the Monod growth rate at S0, 1 * 10 / (1 + 10), about 0.91.
constexpr RefusedQuestion refused_questions[] = {
    {"GC content: seq = ATGXQZ", "bio_gc_content", R"({"seq": "ATGXQZ"})"},
    {"k-mer counts: seq = ATAT, k = 9", "bio_kmer_counts", R"({"seq": "ATAT", "k": 9})"},
    {"Protein net charge: seq = INGAR, pH = 15", "bio_protein_net_charge", R"({"seq": "INGAR", "pH": 15.0})"},
    {"p-distance: seq1 = ACGT, seq2 = ACG", "bio_hamming_distance", R"({"seq1": "ACGT", "seq2": "ACG"})"},
    {"Translation: seq = ATGGCCAT, stops = show", "bio_translation", R"({"seq": "ATGGCCAT", "stops": "show"})"},
    {"Michaelis-Menten time: S0 = 10, Vmax = 1, Km = 2, X = 1.5",
     "bio_michaelis_menten_time", R"({"S0": 10.0, "Vmax": 1.0, "Km": 2.0, "X": 1.5})"},
    {"Number of trees: n = 1, rooted = rooted", "bio_tree_count", R"({"n": 1, "rooted": "rooted"})"},
    {"UPGMA: D = [[0, 2, 4], [3, 0, 4], [4, 4, 0]]", "bio_upgma", R"({"D": "[[0, 2, 4], [3, 0, 4], [4, 4, 0]]"})"},
    {"Pedigree inbreeding coefficient: pedigree = [P-S, S-X, D-X], individual = X",
     "bio_pedigree_inbreeding", R"({"pedigree": "P-S, S-X, D-X", "individual": "X"})"},
    {"Map distance: r = 0.7, map = haldane", "bio_map_distance", R"({"r": 0.7, "map": "haldane"})"},
    {"Cross genotype probability: parent1 = Aa, parent2 = AaBb, offspring = Aa",
     "bio_cross_genotype_probability", R"({"parent1": "Aa", "parent2": "AaBb", "offspring": "Aa"})"},
    {"Haploid selection: p0 = 1.5, s = 1, t = 1", "bio_haploid_selection", R"({"p0": 1.5, "s": 1.0, "t": 1})"},
    {"Moran fixation probability: N = 10, i = 11, r = 1", "bio_moran_fixation", R"({"N": 10, "i": 11, "r": 1.0})"},
    {"Hardy-Weinberg test: n_AA = 0, n_Aa = 0, n_aa = 0",
     "bio_hardy_weinberg_test", R"({"n_AA": 0, "n_Aa": 0, "n_aa": 0})"},
    {"Petersen estimate: M = 10, C = 5, R = 6", "bio_petersen_estimate", R"({"M": 10, "C": 5, "R": 6})"},
    {"Shannon diversity: counts = [10, -2, 5], base = e",
     "bio_shannon_diversity", R"({"counts": "10, -2, 5", "base": "e"})"},
    {"Leslie growth rate: F = [0, 2], S = [0.5, 0.3]", "bio_leslie_growth_rate", R"({"F": "0, 2", "S": "0.5, 0.3"})"},
    {"Chemostat steady state: mu_max = 1, Ks = 1, Y = 0.5, D = 0.95, S0 = 10",
     "bio_chemostat_steady_state", R"({"mu_max": 1.0, "Ks": 1.0, "Y": 0.5, "D": 0.95, "S0": 10.0})"},
};

// The result points into the constant table, so it stays valid for the whole run. Null means the
// question is not one of the listed refusals.
const RefusedQuestion* find_refused(std::string_view q) {
    for (const auto& r : refused_questions)
        if (r.q == q) return &r;
    return nullptr;
}

// ---------------------------------------------------------------------------
// The document

TEST(PackQuestionData, FormTotalsByOutcome) {
    // The four counts below add up to this total (184 + 169 + 86 + 18 = 457), which leaves no room
    // for a form with any other outcome. A new form changes the total and one of the counts.
    EXPECT_EQ(forms().size(), 457u);
    EXPECT_EQ(forms_with("SOLVED").size(), 184u);
    EXPECT_EQ(forms_with("UNRECOGNIZED_FORMAT").size(), 169u);
    EXPECT_EQ(forms_with("NEEDS_INPUT").size(), 86u);
    EXPECT_EQ(forms_with("INVALID_INPUT").size(), 18u);

    // An empty list of checks is allowed, but a missing one is not. With 63 empty lists among 184
    // solved forms, 121 forms have at least one check.
    std::size_t without_checks = 0;
    for (const Value* form : forms_with("SOLVED")) {
        const Value* checks = member(*form, "checks");
        ASSERT_TRUE(checks && checks->is_array()) << text_of(*form, "q");
        EXPECT_LE(checks->as_array().size(), 12u) << text_of(*form, "q");
        if (checks->as_array().empty()) ++without_checks;
    }
    EXPECT_EQ(without_checks, 63u);
}

TEST(PackQuestionData, EveryQuestionIsDocumentedOnce) {
    std::set<std::string> seen;
    for (const Value& form : forms()) {
        const std::string q = text_of(form, "q");
        EXPECT_FALSE(q.empty());
        EXPECT_TRUE(seen.insert(q).second) << "documented twice: " << q;
        // Only solved forms may name a procedure and its inputs.
        if (text_of(form, "outcome") != "SOLVED") {
            EXPECT_EQ(member(form, "key"), nullptr) << q;
            EXPECT_EQ(member(form, "inputs"), nullptr) << q;
        }
    }
}

TEST(PackQuestionData, SolvedFormsStateDeclaredInputsOfTheirProcedure) {
    for (const Value* form : forms_with("SOLVED")) {
        const std::string q = text_of(*form, "q");
        const qo::Procedure* procedure = orvane::pack().find_procedure(text_of(*form, "key"));
        ASSERT_NE(procedure, nullptr) << q;
        const Value* inputs = member(*form, "inputs");
        ASSERT_TRUE(inputs && inputs->is_object()) << q;
        // Compared in both directions: each stated input must be declared, and each required input
        // must be stated. An optional input may be left out.
        std::set<std::string> declared;
        for (const auto& spec : procedure->inputs) declared.insert(spec.symbol);
        for (const auto& m : inputs->as_object()) EXPECT_TRUE(declared.count(m.key)) << q << ": " << m.key;
        for (const auto& spec : procedure->inputs) {
            if (spec.required) {
                EXPECT_NE(inputs->find(spec.symbol), nullptr) << q << ": " << spec.symbol;
            }
        }
    }
}

// The members are dereferenced directly, so this test depends on the structure that the tests
// above assert: solved forms have an inputs object and a checks array.
TEST(PackQuestionData, EachCheckChangesExactlyOneValue) {
    for (const Value* form : forms_with("SOLVED")) {
        const Value& inputs = *member(*form, "inputs");
        for (const Value& check : member(*form, "checks")->as_array()) {
            const std::string q = text_of(check, "q");
            const Value* check_inputs = member(check, "inputs");
            ASSERT_TRUE(check_inputs && check_inputs->is_object()) << q;
            EXPECT_NE(q, text_of(*form, "q"));
            // Zero would mean a check that repeats the form's inputs under another wording. An
            // input added or dropped counts as one difference, just like a changed value.
            EXPECT_EQ(differing_inputs(inputs, *check_inputs).size(), 1u) << q;
        }
    }
}

TEST(PackQuestionData, EveryCapabilityHasItsWorkedExampleAsASolvedForm) {
    const auto manifest = qo::json::parse_json(orvane::manifest_document());
    ASSERT_TRUE(manifest.has_value());
    const Value* caps = member(*manifest, "caps");
    ASSERT_TRUE(caps && caps->is_object());
    EXPECT_EQ(caps->as_object().size(), orvane::pack().procedures.size());
    for (const auto& cap : caps->as_object()) {
        const std::string question = text_of(cap.value, "question");
        // Question and key must match on the same form; the right question filed under another
        // capability does not count.
        bool found = false;
        for (const Value* form : forms_with("SOLVED"))
            found = found || (text_of(*form, "q") == question && text_of(*form, "key") == cap.key);
        EXPECT_TRUE(found) << cap.key << ": " << question;
    }
}

TEST(PackQuestionData, ProceduresCarrySearchWordsAndExampleQuestions) {
    std::map<std::string, std::set<std::string>> solved_questions;
    for (const Value* form : forms_with("SOLVED"))
        solved_questions[text_of(*form, "key")].insert(text_of(*form, "q"));
    // Holds questions of every outcome, unlike solved_questions, because a procedure's questions
    // need only be documented while its templates must be solved by that same procedure.
    std::set<std::string> documented;
    for (const Value& form : forms()) documented.insert(text_of(form, "q"));

    // Keywords name a capability's own subject: none for the alignments, and
    // none that many capabilities share or that the reader counts everyday.
    std::map<std::string, std::size_t> holders;
    const auto reader = qo::json::parse_json(orvane::reader_document());
    ASSERT_TRUE(reader && reader->find("everyday"));
    std::set<std::string> everyday;
    for (const Value& w : reader->find("everyday")->as_array()) everyday.insert(w.as_string());
    // Two known members show that the list really holds words; with an empty list the check on
    // each keyword below would pass without testing anything.
    EXPECT_TRUE(everyday.count("hello") && everyday.count("data"));
    for (const auto& procedure : orvane::pack().procedures) {
        if (procedure.topic.starts_with("alignment"))
            EXPECT_TRUE(procedure.keywords.empty()) << procedure.key;
        else
            EXPECT_FALSE(procedure.keywords.empty()) << procedure.key;
        for (const auto& word : procedure.keywords) {
            EXPECT_FALSE(word.empty()) << procedure.key;
            EXPECT_EQ(word.find(' '), std::string::npos) << procedure.key << ": " << word;
            for (char c : word) EXPECT_FALSE(c >= 'A' && c <= 'Z') << procedure.key << ": " << word;
            ++holders[word];
            EXPECT_FALSE(everyday.count(word)) << procedure.key << ": " << word;
        }
        ASSERT_GE(procedure.templates.size(), 2u) << procedure.key;
        // Indexing with a key that has no solved form creates an empty set, so the lookup yields 0
        // and the expectation fails instead of throwing.
        for (const auto& q : procedure.templates) EXPECT_TRUE(solved_questions[procedure.key].count(q)) << q;
        EXPECT_FALSE(procedure.questions.empty()) << procedure.key;
        for (const auto& q : procedure.questions) EXPECT_TRUE(documented.count(q)) << q;
    }
    // Checked after the loop, when the counts cover all procedures. A word may be held three
    // times; a fourth holder fails.
    for (const auto& [word, count] : holders) EXPECT_LE(count, 3u) << word;
}

// ---------------------------------------------------------------------------
// The documented questions through the question reader

TEST(PackQuestionData, SolvedFormsReadAsDocumented) {
    for (const Value* form : forms_with("SOLVED"))
        expect_solved_by_form(text_of(*form, "q"), text_of(*form, "key"), *member(*form, "inputs"));
}

// The wording keeps the form's capability but carries its own inputs, so a reader that returned
// the form's recorded values instead of reading the text would fail here.
TEST(PackQuestionData, ChecksReadTheirChangedValueThroughTheForm) {
    for (const Value* form : forms_with("SOLVED"))
        for (const Value& check : member(*form, "checks")->as_array())
            expect_solved_by_form(text_of(check, "q"), text_of(*form, "key"), *member(check, "inputs"));
}

TEST(PackQuestionData, UnansweredFormsGiveTheirDocumentedOutcome) {
    for (std::string_view outcome : {"NEEDS_INPUT", "UNRECOGNIZED_FORMAT", "INVALID_INPUT"}) {
        for (const Value* form : forms_with(outcome)) {
            const std::string q = text_of(*form, "q");
            const Value answer = qo::ask(orvane::pack(), q);
            EXPECT_EQ(text_of(answer, "outcome"), outcome) << q << "\n" << qo::json::to_text(answer);
            EXPECT_EQ(text_of(answer, "reading"), "form") << q;
            // A refusal worded like a solved form of its capability is
            // answered by solving that reading; it then names the capability.
            const Value* capability = member(answer, "capability");
            // The member must be present even when no capability is named; it is then a JSON null,
            // which the next line accepts for all three outcomes.
            ASSERT_NE(capability, nullptr) << q;
            if (capability->is_null()) continue;
            const RefusedQuestion* refused = find_refused(q);
            // Only questions in the refusal table may name a capability, so an answer to any other
            // unanswered form that names one ends the test here.
            ASSERT_NE(refused, nullptr) << q << "\n" << qo::json::to_text(answer);
            EXPECT_EQ(capability->as_string(), refused->key) << q;
        }
    }
}

TEST(PackQuestionData, DocumentedRefusalsAreRefusedByTheirProcedure) {
    // Equal sizes, together with the lookup of each row below, tie the table to the documented
    // refusals in both directions as long as no row is repeated.
    ASSERT_EQ(std::size(refused_questions), forms_with("INVALID_INPUT").size());
    std::set<std::string> documented;
    for (const Value* form : forms_with("INVALID_INPUT")) documented.insert(text_of(*form, "q"));
    for (const auto& refused : refused_questions) {
        EXPECT_TRUE(documented.count(std::string(refused.q))) << refused.q;
        const auto inputs = qo::json::parse_json(refused.inputs);
        ASSERT_TRUE(inputs.has_value()) << refused.q;
        std::vector<qo::NamedInput> named;
        for (const auto& m : inputs->as_object()) named.push_back({m.key, qo::input_from_json(m.value)});
        // Calls the solver directly with the stated inputs, without the question reader, so the
        // refusal cannot come from how the text was read.
        const qo::SolveResult result = qo::solve(orvane::pack(), refused.key, named);
        EXPECT_EQ(result.outcome, qo::Outcome::InvalidInput) << refused.q << ": " << result.message;
    }
}

}  // namespace
