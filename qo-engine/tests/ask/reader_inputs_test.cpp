// Tests of written pairs and input names in questions.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "ask/form_match.h"
#include "ask/input_reader_state.h"
#include "ask/input_value_reader.h"
#include "ask/number_list.h"
#include "ask/tokenizer.h"
#include "reader_test_support.h"

namespace qo {
namespace {

class AskReaderInputs : public ::testing::Test {
protected:
    ask_test::ReaderFixture fx{"reader_pack.json"};

    CandidateReading read(std::string_view key, std::string_view question) const { return fx.read(key, question); }
    static std::string inputs_of(const CandidateReading& r) { return ask_test::inputs_of(r); }

    static bool has_doubt(const CandidateReading& r, std::string_view note) {
        for (const Doubt& d : r.doubts)
            if (d.text == note) return true;
        return false;
    }
};

TEST_F(AskReaderInputs, WrittenPairs) {
    struct Row {
        std::string_view key, question, inputs;
        std::size_t unread;
    };
    const Row cases[] = {
        {"t_gc_content", "seq = MAAAK", R"({"seq":"MAAAK"})", 0},
        {"t_gc_content", "seq = MAAAK, n = 3", R"({"seq":"MAAAK"})", 1},  // n is another capability's
        {"t_gc_content", "SEQ: ATGC", R"({"seq":"ATGC"})", 0},
        {"t_species_area", "A = [1, 10], S = [10, 20]", R"({"A":[1,10],"S":[10,20]})", 0},
        {"t_petersen", "M = [1, 2]", R"({})", 1},  // the list finds no list input
        {"t_dose", "dose = 50 %", R"({"dose":0.5})", 0},
        // A bracketed name is the chemists' concentration, not a list.
        {"t_dose", "scaled dose for [dose] = 0.5", R"({"dose":0.5})", 0},
        {"t_species_area", "A = [1, 10] and [S] = 10, 20", R"({"A":[1,10],"S":[10.0,20.0]})", 0},
        {"t_rate", "S0 = 10 mmol/L", R"({"S0":"10 mmol/L"})", 0},
        {"t_gc_content", "n = 5", R"({})", 1},  // another capability's input: unread
        {"t_gc_content", "seq = ATGC, map = kosambi", R"({"seq":"ATGC"})", 1},
        // A lower-case word after a value with capitals goes on with the sentence.
        {"t_gc_content", "seq = ATGGCC with", R"({"seq":"ATGGCC"})", 0},
        {"t_gc_content", "Which seq = ATGGCC encode?", R"({"seq":"ATGGCC"})", 0},
        // "a", "an" and "at" are words, never bases; a colon or bracket ends a value.
        {"t_gc_content", "GC of seq = MKRKDEHHYC at once", R"({"seq":"MKRKDEHHYC"})", 0},
        {"t_gc_content", "seq = ATGGCC: is it rich?", R"({"seq":"ATGGCC"})", 0},
        {"t_gc_content", "seq = ATGGCC (a primer)", R"({"seq":"ATGGCC"})", 0},
    };
    for (const Row& c : cases) {
        const CandidateReading r = read(c.key, c.question);
        EXPECT_EQ(inputs_of(r), c.inputs) << c.question;
        EXPECT_EQ(r.unread, c.unread) << c.question;
    }
}

TEST_F(AskReaderInputs, PairDoubts) {
    // A word that may be more of the value: in the same case, or bases only.
    for (const std::string_view q : {"seq = A B", "seq = ATG GCC", "seq = atg gcc", "seq = ATG gcc", "seq = ATG ok"}) {
        const bool doubted = has_doubt(read("t_gc_content", q), "seq is written as an expression this reader does not read");
        EXPECT_EQ(doubted, q != "seq = ATG ok") << q;
    }
    EXPECT_TRUE(has_doubt(read("t_rate", "S0 = 10"), "S0 needs a unit of its kind"));
    EXPECT_TRUE(has_doubt(read("t_dose", "dose = 5 m"), "dose is a pure number, but a unit is written after it"));
    const CandidateReading twice = read("t_dose", "dose = 0.1 and dose = 0.2");
    EXPECT_TRUE(has_doubt(twice, "dose is given twice"));
    EXPECT_EQ(inputs_of(twice), R"({"dose":0.2})");
}

// Inputs whose symbols differ only by case each take their own written
// value; a name in other capitals fills the one input it can mean.
TEST(AskReaderCasedNames, ExactSymbolFirstThenTheOnlyCaseFold) {
    const ask_test::ReaderFixture fx{"reader_case_pack.json"};
    struct Row {
        std::string_view key, question, inputs;
        std::size_t unread;
    };
    const Row cases[] = {
        {"t_fitness", "w_AA = 0.85, w_Aa = 1.0, w_aa = 0.5", R"({"w_AA":0.85,"w_Aa":1.0,"w_aa":0.5})", 0},
        {"t_fitness", "w_aa = 0.5, w_AA = 0.85, w_Aa = 1", R"({"w_AA":0.85,"w_Aa":1.0,"w_aa":0.5})", 0},
        // W_AA could be any of the three: left unread, none of them filled.
        {"t_fitness", "W_AA = 0.3, w_Aa = 1", R"({"w_Aa":1.0})", 1},
        {"t_progress", "KM = 2, s0 = 10", R"({"S0":10.0,"Km":2.0})", 0},
    };
    for (const Row& c : cases) {
        const CandidateReading r =
            read_input_values(*fx.pack, *fx.index, *fx.pack->find_procedure(c.key), tokenize(c.question));
        json::Value o = json::Value::object();
        for (const NamedInput& in : r.inputs) o.set(in.name, input_to_json(in.value));
        EXPECT_EQ(json::to_text(o), c.inputs) << c.question;
        EXPECT_EQ(r.unread, c.unread) << c.question;
        for (const Doubt& d : r.doubts) EXPECT_NE(d.kind, DoubtKind::GivenTwice) << c.question << ": " << d.text;
    }
}

// A dimensionless unit other than "%" is a factor like any other: 5 mg/kg
// is 5e-6, not 5.
TEST_F(AskReaderInputs, DimensionlessUnitKeepsItsFactor) {
    const CandidateReading r = read("t_dose", "dose = 5 mg/kg");
    ASSERT_EQ(r.inputs.size(), 1u);
    const auto* value = r.inputs[0].value.get_if<InputValue::Float>();
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(value->value, 5e-6);
    EXPECT_EQ(r.unread, 0u);
    // The same written without a name.
    const CandidateReading bare = read("t_dose", "What is the scaled dose for a dose fraction of 5 mg/kg?");
    ASSERT_EQ(bare.inputs.size(), 1u);
    ASSERT_NE(bare.inputs[0].value.get_if<InputValue::Float>(), nullptr);
    EXPECT_DOUBLE_EQ(bare.inputs[0].value.get_if<InputValue::Float>()->value, 5e-6);
}

// A list declared one item shorter than another takes a lone number after
// its name as its one item; it is never filled to another list's length,
// and a list of another length never goes to it.
TEST_F(AskReaderInputs, OneFewerListIsNeverPadded) {
    struct Row {
        std::string_view question, inputs;
    };
    const Row cases[] = {
        {"Leslie growth rate F = 0, 2 and S = 0.5", R"({"F":[0.0,2.0],"S":[0.5]})"},
        {"Leslie growth rate F 0, 2; S 0.5", R"({"F":[0.0,2.0],"S":[0.5]})"},
        {"Leslie growth rate F = 0, 2, 1 and S = 0.5", R"({"F":[0.0,2.0,1.0]})"},
        {"Leslie growth rate F = [0, 2, 1] and survival 0.5, 0.3", R"({"F":[0,2,1],"S":[0.5,0.3]})"},
        // Two lists given in order, the second of another length.
        {"Leslie growth rate: fecundities 0, 1.8, 2.4; starting with 200, 80 and 30 individuals",
         R"({"F":[0.0,1.8,2.4]})"},
    };
    for (const Row& c : cases) EXPECT_EQ(inputs_of(read("t_leslie", c.question)), c.inputs) << c.question;
}

// A count keeps no number with a fraction, whichever phase read it: the
// input is left empty with a NotWhole doubt.
TEST_F(AskReaderInputs, CountsKeepNoFraction) {
    const CandidateReading r = read("t_petersen", "Petersen estimate with M = 10.5, C = 8, R = 2");
    EXPECT_EQ(inputs_of(r), R"({"C":8.0,"R":2.0})");
    EXPECT_EQ(r.needs, std::vector<std::string>{"M"});
    EXPECT_TRUE(has_doubt(r, "M takes a whole number, but 10.5 is written"));
    EXPECT_EQ(inputs_of(read("t_petersen", "Petersen estimate with M = 10, C = 8, R = 2")), R"({"M":10.0,"C":8.0,"R":2.0})");
}

// The number after a counted part and "among", "out of" or "in" counts the
// whole; the part's noun is what its input must not be named by.
TEST(AskReaderWholeOfAPart, FindsThePartCountedBefore) {
    struct Row {
        std::string_view question;
        std::optional<std::string> part;
    };
    const Row cases[] = {
        {"one mutant among 50", "mutant"},
        {"3 mutants out of 50", "mutant"},
        {"a single mutant in a population of 50", "mutant"},
        {"2 mutants in 3 generations", std::nullopt},  // "in" right before the number
        {"mutants among 50", std::nullopt},            // no count of the part
        {"one mutant, among 50", std::nullopt},
    };
    for (const Row& c : cases) {
        const std::vector<Token> t = tokenize(c.question);
        std::size_t number = t.size();
        while (number-- > 0 && t[number].kind != TokenKind::Number) {}
        EXPECT_EQ(input_reader::part_counted_before(t, number), c.part) << c.question;
    }
}

// A fraction input takes no value above 1, nor the mantissa of a power of
// ten the input field does not read; "1 in N" is the ratio 1/N.
TEST_F(AskReaderInputs, FractionValuesStateNoMore) {
    struct Row {
        std::string_view question, inputs, doubt;
    };
    const Row cases[] = {
        {"dose = 2", "{}", "dose is a fraction, but 2 is written"},
        {"What is the scaled dose for a dose fraction of 150%?", "{}", "dose is a fraction, but 150% is written"},
        {"dose = 2 x 10 -3", "{}", "2 x 10 -3 is written with a power of ten this reader does not read"},
        {"dose = 2 x 10 - 3", "{}", "2 x 10 - 3 is written with a power of ten this reader does not read"},
        {"dose = 2 x 10^-3", R"({"dose":0.002})", ""},
        {"scaled dose for a dose fraction of 1 in 200", R"({"dose":0.005})", ""},
        {"dose = 1", R"({"dose":1.0})", ""},
    };
    for (const Row& c : cases) {
        const CandidateReading r = read("t_dose", c.question);
        EXPECT_EQ(inputs_of(r), c.inputs) << c.question;
        if (!c.doubt.empty()) {
            EXPECT_TRUE(has_doubt(r, std::string(c.doubt))) << c.question;
        }
    }
}

// An integer input never takes a number beyond the exact range of doubles:
// 1e20 names no particular whole number and must not become 2^63 - 1.
TEST_F(AskReaderInputs, HugeIntegerIsLeftUnread) {
    const CandidateReading r = read("t_trials", "What is the binomial probability for 1e20 trials?");
    EXPECT_TRUE(r.inputs.empty());
    EXPECT_EQ(r.unread, 1u);
    EXPECT_EQ(r.needs, std::vector<std::string>{"n"});
    const CandidateReading ok = read("t_trials", "What is the binomial probability for 20 trials?");
    EXPECT_EQ(inputs_of(ok), R"({"n":20})");
    // Written as a pair it reaches coercion, which refuses it.
    const json::Value answer = fx.ask("binomial probability with n = 1e20");
    EXPECT_NE(ask_test::text_of(answer, "outcome"), "SOLVED");
}

TEST_F(AskReaderInputs, ListsFromRunsAndGroups) {
    EXPECT_EQ(inputs_of(read("t_species_area", "areas 1, 10, 100 and species 10, 20 and 40")),
              R"({"A":[1.0,10.0,100.0],"S":[10.0,20.0,40.0]})");
    // "1 and 2 and 3" and "1 2 3" are not lists.
    EXPECT_EQ(inputs_of(read("t_species_area", "areas 1 and 2 and 3")), "{}");
    EXPECT_EQ(inputs_of(read("t_species_area", "areas 1 2 3")), "{}");
    // Two numbers with a comma are a list where no input takes one number.
    EXPECT_EQ(inputs_of(read("t_leslie", "fecundity 0, 1.5, 1 and survival 0.5, 0.3")),
              R"({"F":[0.0,1.5,1.0],"S":[0.5,0.3]})");
    // Two numbers joined by "and" are a list after the words of a list input.
    EXPECT_EQ(inputs_of(read("t_leslie", "fecundity 0 and 1.5")), R"({"F":[0.0,1.5]})");
    EXPECT_EQ(inputs_of(read("t_leslie", "of 0 and 1.5")), "{}");
    EXPECT_TRUE(has_doubt(read("t_species_area", "areas [a, b]"), "a list that is not a list of numbers"));
    const CandidateReading pairs = read("t_species_area", "points (1, 2) (3, 4)");
    EXPECT_EQ(std::count(pairs.doubts.begin(), pairs.doubts.end(),
                         Doubt{DoubtKind::PointPairs, "points written as pairs are read only by a documented form", {},
                               {}}),
              2);
    // A capability without list inputs counts a bracketed group as unread.
    EXPECT_EQ(read("t_dose", "dose for [1, 2]").unread, 1u);
}

TEST_F(AskReaderInputs, WordsBeforeListsChooseTheirInputs) {
    EXPECT_EQ(inputs_of(read("t_leslie", "survival [0.5] and fecundity [0, 2]")), R"({"F":[0,2],"S":[0.5]})");
    EXPECT_EQ(inputs_of(read("t_leslie", "[0, 2] then [0.5]")), R"({"F":[0,2],"S":[0.5]})");
    // A plotted axis before the lists names no list; a unit after the last
    // list ("nmol/s") points to no input.
    for (const char* q : {"z: A/S for 1, 10, 100 and species 3, 6, 12", "z for species 3, 6, 12 and 1, 10, 100 nmol/s"})
        EXPECT_EQ(inputs_of(read("t_species_area", q)), R"({"A":[1.0,10.0,100.0],"S":[3.0,6.0,12.0]})") << q;
    // A compound naming both inputs ("species-area") names neither list; the
    // noun after a list's last number and an area's unit name them.
    for (const char* q : {"species-area fit: 3, 6, 12 species on plots of 1, 10 and 100 m2",
                          "species-area fit: 3, 6, 12 species on plots of 1, 10 and 100 ha",
                          "species-area fit: 1, 10, 100 ha plots with 3, 6, 12 species"})
        EXPECT_EQ(inputs_of(read("t_species_area", q)), R"({"A":[1.0,10.0,100.0],"S":[3.0,6.0,12.0]})") << q;
    const CandidateReading unclear = read("t_species_area", "species-area fit: 3, 6, 12 species on plots of 1, 10 and 100");
    EXPECT_TRUE(has_doubt(unclear, "which list is which is not clear from the words before them"));
}

// Words every list input shares tell no list apart; a list the words leave
// over takes the input left, unless its own words point elsewhere.
TEST_F(AskReaderInputs, ListsTheWordsLeaveOver) {
    struct Row {
        std::string_view key, question, inputs;
    };
    const Row cases[] = {
        {"t_leslie", "for each age class: [0, 2] and [0.5]", R"({"F":[0,2],"S":[0.5]})"},
        {"t_species_area", "species counts 9, 13, 19 and 27; 2, 8, 32 and 128", R"({"A":[2.0,8.0,32.0,128.0],"S":[9.0,13.0,19.0,27.0]})"},
        // A run written after an input's name and "=" is that input's.
        {"t_species_area", "species per area: S = 10, 20, 40 and A = 1, 10, 100", R"({"A":[1.0,10.0,100.0],"S":[10.0,20.0,40.0]})"},
        // The last of "1, 10 and 100, then" is the run's own.
        {"t_species_area", "areas 1, 10 and 100, then species 10, 20 and 40", R"({"A":[1.0,10.0,100.0],"S":[10.0,20.0,40.0]})"},
    };
    for (const Row& c : cases) EXPECT_EQ(inputs_of(read(c.key, c.question)), c.inputs) << c.question;
    // The formula's "S" before the areas and "species" after the counts: the
    // counts are not left over for the areas.
    const CandidateReading r =
        read("t_species_area", "Fit S = cA^z to islands of 2, 8, 32 and 128 km2 that hold 9, 13, 19 and 27 bird species");
    EXPECT_NE(inputs_of(r), R"({"A":[9.0,13.0,19.0,27.0],"S":[2.0,8.0,32.0,128.0]})");
}

// Counts each written with what it counts are a list for a capability whose
// one list input is all it takes; never for one with other inputs to fill.
TEST_F(AskReaderInputs, CountsWrittenWithWhatTheyCount) {
    EXPECT_EQ(inputs_of(read("t_evenness", "evenness of 230 copepods, 85 cladocerans, 40 rotifers and 12 ostracods")),
              R"({"counts":[230.0,85.0,40.0,12.0]})");
    EXPECT_EQ(inputs_of(read("t_evenness", "evenness of 11 of species A, 6 of species B and 3 of species C")),
              R"({"counts":[11.0,6.0,3.0]})");
    EXPECT_EQ(inputs_of(read("t_leslie", "growth rate starting with 50 juveniles, 20 subadults and 10 adults")), "{}");
}

// The unit table has no molar unit: a number keeps its value, and the
// question must keep to one molar unit, or to the one the input names.
TEST_F(AskReaderInputs, MolarUnitsKeepToOne) {
    const CandidateReading same = read("t_melt", "melting temperature with Na 50 mM, c 200 nM, g 2 mM and h 0.6 mM/min");
    EXPECT_EQ(inputs_of(same), R"({"Na":50.0,"c":200.0,"g":2.0,"h":0.6})");
    EXPECT_TRUE(same.doubts.empty()) << same.doubts.front().text;
    // A value in another molar unit than its input's own is converted by the
    // prefixes, from the number as written: 0.05 M is 50 mM, 0.25 µM 250 nM.
    const CandidateReading molar = read("t_melt", "melting temperature with Na 0.05 M, c 0.25 uM, g 2 mM and h 3 mM");
    EXPECT_EQ(inputs_of(molar), R"({"Na":50.0,"c":250.0,"g":2.0,"h":3.0})");
    EXPECT_TRUE(molar.doubts.empty()) << molar.doubts.front().text;
    EXPECT_TRUE(has_doubt(read("t_melt", "melting temperature with Na = 50 mM, c = 200 nM, g = 2 mM, h = 5 uM"),
                          "the concentrations are written in different units (mM, µM)"));
    // A molar unit may stand between a number and its name; an ion's charge
    // is no operation.
    const CandidateReading ion = read("t_melt", "melting temperature in 50 mM Na+, c 200 nM, g 2 mM and h 3 mM");
    EXPECT_EQ(inputs_of(ion), R"({"Na":50.0,"c":200.0,"g":2.0,"h":3.0})");
    EXPECT_TRUE(ion.doubts.empty()) << ion.doubts.front().text;
    // A capitalised word spelling a molar unit in other case ("MM", a
    // genotype) names no input measured in that unit.
    EXPECT_EQ(inputs_of(read("t_melt", "melting temperature with urea 2 and mM 0.8")), R"({"Na":0.8,"h":2.0})");
    for (const char* q : {"melting temperature with urea 2 and MM 0.8", "melting temperature with urea 2 and NM 0.8"})
        EXPECT_EQ(inputs_of(read("t_melt", q)), R"({"h":2.0})") << q;
    // A fit's lists each keep their own unit.
    const std::string_view mixed = "the concentrations are written in different units (mM, µM)";
    EXPECT_FALSE(has_doubt(read("t_species_area", "exponent z for A = 1, 10 mM and S = 10, 20 uM/s"), mixed));
    EXPECT_FALSE(has_doubt(read("t_species_area", "exponent z for A = 1, 10 mM and S = 10, 20 uM"), mixed));
}

TEST_F(AskReaderInputs, NumbersByTheirWords) {
    const CandidateReading r =
        read("t_petersen", "Estimate the population: 100 marked, 80 caught, 12 recaptured");
    EXPECT_EQ(inputs_of(r), R"({"M":100,"C":80,"R":12})");
    EXPECT_EQ(r.unread, 0u);
    // A conjunction starts a clause of its own: "marked" before "when" is
    // not a word of 80.
    EXPECT_EQ(inputs_of(read("t_petersen", "Estimate the population for 100 marked individuals when 80 were caught "
                                           "in the second sample and 12 recaptured")),
              R"({"M":100,"C":80,"R":12})");
    // A verb in "-ed" names the count; a word in "-ed" after it describes
    // the things counted ("marked ones"), while "marked individuals" alone
    // names them (above).
    EXPECT_EQ(inputs_of(read("t_petersen", "We marked 100 voles, caught 80 and recaptured 12 marked ones")),
              R"({"M":100,"C":80,"R":12})");
    // Integers never pair with 2.5 nor with a percentage.
    EXPECT_EQ(read("t_trials", "binomial probability for 2.5 trials").unread, 1u);
    EXPECT_EQ(read("t_trials", "binomial probability for 50 % trials").unread, 1u);
    // 2^10: the exponent is not a value.
    EXPECT_EQ(read("t_dose", "dose fraction 2^10").unread, 0u);
}

// A count word fills an integer input only before what the input counts,
// and only when no number did and the question writes it once.
TEST_F(AskReaderInputs, CountWordsBeforeWhatTheyCount) {
    const std::pair<const char*, const char*> cases[] = {
        {"binomial probability for a single trial", R"({"n":1})"},
        {"binomial probability for three independent trials", R"({"n":3})"},
        {"binomial probability for 4 trials, one of them a success", R"({"n":4})"},
        {"binomial probability for one trial or two trials", "{}"},
        {"binomial probability for three coins", "{}"},
        {"one binomial probability for trials", "{}"},
    };
    for (const auto& [q, inputs] : cases) EXPECT_EQ(inputs_of(read("t_trials", q)), inputs) << q;
}

// Numbers that name rather than state: a formula's terms, a strand's ends,
// an rRNA's name.
TEST_F(AskReaderInputs, NumbersThatStateNoValue) {
    for (const char* q : {"GC content of the 16S gene seq = ATGC", "GC content of seq = ATGC read 5' to 3'",
                          "GC content by the 2+4 rule, seq = ATGC"})
        EXPECT_EQ(read("t_gc_content", q).unread, 0u) << q;
    const CandidateReading hill = read("t_species_area", "z from log(S/(1-S)) against log A for A = [1, 10], S = [10, 20]");
    EXPECT_EQ(hill.unread, 0u);
    EXPECT_FALSE(has_doubt(hill, "the question asks about '/', which this capability does not mention"));
    // "plot 1 had ...": a small number after a noun things are numbered by.
    const CandidateReading plot = read("t_evenness", "evenness where plot 1 had 12, 5 and 3 individuals");
    EXPECT_EQ(inputs_of(plot), R"({"counts":[12.0,5.0,3.0]})");
    EXPECT_EQ(plot.unread, 0u);
    // "Notebook, assay 7 — ...": a task or sample number in a lead-in of
    // words; after a word of the question it may be a value.
    for (const char* q : {"Notebook, assay 7 — evenness: counts = [12, 5, 3]", "HW 4, Q1: evenness of counts = [12, 5, 3]",
                          "Pitfall traps, plot 3 - evenness: counts = [12, 5, 3]"})
        EXPECT_EQ(read("t_evenness", q).unread, 0u) << q;
    EXPECT_EQ(read("t_evenness", "Evenness of all 7 samples: counts = [12, 5, 3]").unread, 1u);
    // A count written onto its noun is still a value.
    EXPECT_EQ(read("t_trials", "binomial probability for 3-trials").unread, 0u);
    EXPECT_EQ(inputs_of(read("t_trials", "binomial probability for 3-trials")), R"({"n":3})");
}

// A number left over that restates the reading is no value of its own:
// unread counts only the others, and only once every required input has one.
TEST_F(AskReaderInputs, RestatedNumbers) {
    struct Row {
        const char* key;
        const char* question;
        std::size_t unread;
    };
    const Row cases[] = {
        {"t_gc_content", "GC content of the 4 bp read seq = ATGC", 0},
        {"t_gc_content", "GC content of the 5 bp read seq = ATGC", 1},
        {"t_leslie", "growth rate of the 2 age classes: F = [0, 2], S = [0.5]", 0},
        {"t_leslie", "growth rate of the 3 age classes: F = [0, 2], S = [0.5]", 1},
        {"t_dose", "scaled dose for dose = 0.5, that is 50 %", 0},
        {"t_dose", "scaled dose for dose = 0.5, that is 60 %", 1},
        {"t_petersen", "population from M = 10 and C = 8 of 10", 1},
        // One sequence is no list of one item; a number named by another
        // capability's input ("dose") is a value of its own.
        {"t_gc_content", "GC content of 1 read: seq = ATGC", 1},
        {"t_gc_content", "GC content, dose 4: seq = ATGC", 1},
        {"t_gc_content", "GC content, read 4: seq = ATGC", 0},
    };
    for (const Row& c : cases) EXPECT_EQ(read(c.key, c.question).unread, c.unread) << c.question;
}

// A count of part of an earlier count takes the input left when its words
// name only inputs other numbers took.
TEST_F(AskReaderInputs, ACountOfPartOfAnEarlierCount) {
    EXPECT_EQ(inputs_of(read("t_petersen", "100 marked, 80 caught in the second sample, 12 of them marked")),
              R"({"M":100,"C":80,"R":12})");
    EXPECT_EQ(inputs_of(read("t_petersen", "100 marked, 80 caught in the second sample, of which 12 marked")),
              R"({"M":100,"C":80,"R":12})");
    // Written as a count of its own, 12 rivals 100 for the marked ones.
    const CandidateReading plain = read("t_petersen", "100 marked, 80 caught in the second sample, 12 marked");
    EXPECT_EQ(inputs_of(plain), R"({"C":80})");
    EXPECT_EQ(plain.unread, 2u);
}

// A number left over that repeats the total of the counts read is no value
// of its own; any other number still is.
TEST_F(AskReaderInputs, AStatedTotalIsNoValueOfItsOwn) {
    struct Row {
        std::string_view question;
        std::size_t unread;
    };
    const Row cases[] = {
        {"Of 192 animals, 100 marked, 80 caught, 12 recaptured: estimate the population", 0},
        {"Of 193 animals, 100 marked, 80 caught, 12 recaptured: estimate the population", 1},
        {"Of 192 % animals, 100 marked, 80 caught, 12 recaptured: estimate the population", 1},
    };
    for (const Row& c : cases) {
        const CandidateReading r = read("t_petersen", c.question);
        EXPECT_EQ(inputs_of(r), R"({"M":100,"C":80,"R":12})") << c.question;
        EXPECT_EQ(r.unread, c.unread) << c.question;
    }
    // The sum of a list read.
    EXPECT_EQ(read("t_leslie", "fecundity F = [1, 2, 5] and survival S = [3, 4] of 10 animals").unread, 1u);
    EXPECT_EQ(read("t_leslie", "fecundity F = [1, 2, 5] and survival S = [3, 4] of 7 animals").unread, 0u);
    EXPECT_EQ(read("t_leslie", "fecundity F = [1, 2, 5] and survival S = [3, 4] of 8 animals").unread, 0u);
}

TEST_F(AskReaderInputs, Choices) {
    EXPECT_EQ(inputs_of(read("t_map_distance", "map distance for r = 0.2 with the Kosambi function")),
              R"({"r":0.2,"map":"kosambi"})");
    EXPECT_EQ(inputs_of(read("t_map_distance", "map distance for r = 0.2 with Kosambi's function")),
              R"({"r":0.2,"map":"kosambi"})");
    EXPECT_TRUE(has_doubt(read("t_map_distance", "map distance with haldane or kosambi"),
                          "several values of map are written"));
    EXPECT_EQ(inputs_of(read("t_map_distance", "map = haldane and kosambi")), R"({"map":"haldane"})");
}

// A choice written as its number, beside its name or after "=", or by a
// name its meaning gives it in brackets, read whole ("no name", not "name").
TEST_F(AskReaderInputs, ChoicesByNumberAndByBracketedName) {
    struct Row {
        std::string_view question, inputs;
    };
    const Row cases[] = {
        {"logarithm of x = 8 with base = 2", R"({"x":8.0,"base":"2"})"},
        {"logarithm of x = 8 with base 10", R"({"x":8.0,"base":"10"})"},
        {"logarithm of x = 8 in bits", R"({"x":8.0,"base":"2"})"},
        {"natural logarithm of x = 8", R"({"x":8.0,"base":"e"})"},
        {"logarithm of x = 8 with no name", R"({"x":8.0,"base":"10"})"},
        {"logarithm of x = 8 with a name", R"({"x":8.0})"},
        {"logarithm of x = 8 with base = 3", R"({"x":8.0})"},
    };
    for (const Row& c : cases) EXPECT_EQ(inputs_of(read("t_log", c.question)), c.inputs) << c.question;
}

TEST_F(AskReaderInputs, InputsFollowDeclaredOrder) {
    const CandidateReading r = read("t_petersen", "R = 12, C = 80, M = 100");
    EXPECT_EQ(inputs_of(r), R"({"M":100.0,"C":80.0,"R":12.0})");
    EXPECT_TRUE(r.needs.empty());
}

TEST(AskReaderNumberList, DeepBracketsDoNotRecurseWithoutBound) {
    const std::string deep(4001, '[');
    EXPECT_FALSE(read_number_list(deep).has_value());
    std::string nested = std::string(2000, '[') + std::string(2000, ']');
    EXPECT_FALSE(read_number_list(nested).has_value());
    EXPECT_TRUE(read_number_list("[[1, 2], [3]]").has_value());
}

}  // namespace
}  // namespace qo
