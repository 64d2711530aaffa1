// Tests of the question reader's checks of a reading.
#include <gtest/gtest.h>

#include "ask/abbreviations.h"
#include "ask/initialisms.h"
#include "ask/name_spellings.h"
#include "ask/input_value_reader.h"
#include "ask/tokenizer.h"
#include "reader_test_support.h"

namespace qo {
namespace {

class AskReaderChecks : public ::testing::Test {
protected:
    ask_test::ReaderFixture fx{"reader_pack.json"};

    CandidateReading read(std::string_view key, std::string_view question) const {
        const Procedure* p = fx.pack->find_procedure(key);
        EXPECT_NE(p, nullptr) << key;
        return read_input_values(*fx.pack, *fx.index, *p, tokenize(question));
    }

    static bool has_doubt(const CandidateReading& r, std::string_view note) {
        return std::any_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) { return d.text == note; });
    }
};

TEST_F(AskReaderChecks, ForeignWords) {
    // The capitalised GC is tested first.
    EXPECT_TRUE(has_doubt(read("t_kimura", "What is the GC content?"),
                          "the question asks about 'gc', which this capability does not mention"));
    EXPECT_FALSE(has_doubt(read("t_gc_content", "What is the GC content?"),
                           "the question asks about 'gc', which this capability does not mention"));
    EXPECT_TRUE(has_doubt(read("t_dose", "What is 3 divided by 4?"),
                          "the question asks about 'divided', which this capability does not mention"));
    EXPECT_TRUE(has_doubt(read("t_dose", "What is the dose / 4?"),
                          "the question asks about '/', which this capability does not mention"));
    // Symbols and units that name rather than operate: (key, question, the
    // word a foreign-word doubt would quote, whether it does).
    struct Row {
        const char* key;
        const char* question;
        const char* word;
        bool doubted;
    };
    const Row cases[] = {
        // A plot's axis written with "/" between inputs is no operation.
        {"t_species_area", "exponent z of S/A against A for A = [1, 10], S = [10, 20]", "/", false},
        {"t_species_area", "exponent z from 1/[S] for A = [1, 10], S = [10, 20]", "/", false},
        {"t_species_area", "exponent z of S / 2 for A = [1, 10], S = [10, 20]", "/", true},
        // Nor is the unit after a list, when no unit table holds it.
        {"t_species_area", "exponent z for A 1, 10, 100 and S 3, 6, 12 U/mg", "/", false},
        // A molar unit after a bracketed list is its unit, as after a number.
        {"t_species_area", "exponent z for A = [1, 10] mM, S = [10, 20]", "mm", false},
        {"t_species_area", "exponent z in mM for A = [1, 10], S = [10, 20]", "mm", true},
        // A "+" or "/" joining two plain words names, and operates on
        // nothing; between results it is an operation still.
        {"t_gc_content", "GC content (the G+C fraction, G/C of all): seq = ATGC", "+", false},
        {"t_gc_content", "GC content (the G+C fraction, G/C of all): seq = ATGC", "/", false},
        {"t_species_area", "exponent z/c for A = [1, 10], S = [10, 20]", "/", true},
        {"t_gc_content", "GC content + 2: seq = ATGC", "+", true},
        // A plus spaced between words joins them: "Km + Vmax".
        {"t_gc_content", "GC content + fraction: seq = ATGC", "+", false},
        // Numbers joined tight before a word name a rule ("the 2+4 rule").
        {"t_gc_content", "GC content by the 2+4 rule: seq = ATGC", "+", false},
        {"t_gc_content", "GC content and 2+4 of seq = ATGC", "+", true},
    };
    for (const Row& c : cases) {
        const std::string doubt = std::string("the question asks about '") + c.word + "', which this capability does not mention";
        EXPECT_EQ(has_doubt(read(c.key, c.question), doubt), c.doubted) << c.question;
    }
    // A method's capitalised double-barrelled name is foreign wherever it
    // stands, before the question verb too; a lower-case compound is not.
    const std::string_view jukes = "the question asks about 'juke', which this capability does not mention";
    EXPECT_TRUE(has_doubt(read("t_kimura", "Jukes-Cantor estimate of the distance: seq1 = AAAA, seq2 = AAAT"), jukes));
    EXPECT_FALSE(has_doubt(read("t_jukes_cantor", "Jukes-Cantor estimate of the distance: seq1 = AAAA, seq2 = AAAT"), jukes));
    EXPECT_FALSE(has_doubt(read("t_kimura", "jukes-cantor aside, estimate the distance: seq1 = AAAA, seq2 = AAAT"), jukes));
    // So is one half of such a name, capitalised, first word or not.
    const std::string_view cantor = "the question asks about 'cantor', which this capability does not mention";
    for (const char* q : {"Cantor distance: seq1 = AAAA, seq2 = AAAT", "The Cantor distance of seq1 = AAAA, seq2 = AAAT"}) {
        EXPECT_TRUE(has_doubt(read("t_kimura", q), cantor)) << q;
        EXPECT_FALSE(has_doubt(read("t_jukes_cantor", q), cantor)) << q;
    }
}

// A capitalised value that the pair phase took is not a word of the
// question; a capitalised word left over still is.
TEST_F(AskReaderChecks, ValuesTakenByPairsAreNotForeignWords) {
    struct Row {
        std::string_view question;
        bool complete;
    };
    const Row cases[] = {
        {"GC content: seq = GGCATTACGA", true},
        {"What is the GC content? seq = CCGGTTAA", true},
        // The qualifier "seq" names the capability's own input.
        {"GC content of seq = TTAGGC", true},
    };
    for (const Row& c : cases) {
        const CandidateReading r = read("t_gc_content", c.question);
        EXPECT_EQ(r.complete(), c.complete) << c.question << ": " << (r.doubts.empty() ? "" : r.doubts[0].text);
        for (const Doubt& d : r.doubts) EXPECT_NE(d.kind, DoubtKind::ForeignWord) << d.text;
    }
    EXPECT_TRUE(has_doubt(read("t_gc_content", "GC content of the DNA sequence seq = TTAGGC"),
                          "the question asks about 'dna', which this capability does not mention"));
}

TEST_F(AskReaderChecks, SiblingsAreToldApartByTheirNames) {
    const CandidateReading jc = read("t_jukes_cantor", "distance between AAAA and AAAT");
    EXPECT_TRUE(has_doubt(jc, "the question does not say 'cantor', which tells this capability from Kimura distance"));
    const CandidateReading said = read("t_jukes_cantor", "Jukes-Cantor distance between AAAA and AAAT");
    for (const Doubt& d : said.doubts) EXPECT_NE(d.kind, DoubtKind::UnsaidSiblingWord) << d.text;
    EXPECT_TRUE(has_doubt(read("t_kimura", "distance between AAAA and AAAT"),
                          "the question does not say 'kimura', which tells this capability from Jukes-Cantor distance"));
    // A two-letter short name among the keywords tells it apart too.
    const CandidateReading jc_short = read("t_jukes_cantor", "JC distance between AAAA and AAAT");
    for (const Doubt& d : jc_short.doubts) EXPECT_NE(d.kind, DoubtKind::UnsaidSiblingWord) << d.text;
    // An input written by a symbol the sibling lacks tells them apart.
    const std::string_view leslie = "the question does not say 'area', which tells this capability from Leslie growth rate";
    EXPECT_TRUE(has_doubt(read("t_species_area", "result for [1, 10] and [10, 20]"), leslie));
    EXPECT_FALSE(has_doubt(read("t_species_area", "result for A = [1, 10], S = [10, 20]"), leslie));
    // So does a result asked by a word no result of the sibling has.
    EXPECT_FALSE(has_doubt(read("t_species_area", "exponent z for [1, 10] and [10, 20]"), leslie));
    // So does a result's symbol the sibling does not give, of two letters
    // or more: a lone letter may be a word.
    EXPECT_FALSE(has_doubt(read("t_species_area", "r2 for [1, 10] and [10, 20]"), leslie));
}

// "JC distance": a surname compound's initialism before a word of its
// capabilities reads as the compound; a genotype count ("45 JC"), a
// symbol ("JC = 3") or an initialism two compounds share does not.
TEST_F(AskReaderChecks, InitialismsOfSurnameCompounds) {
    const auto first_text = [&](std::string_view question, std::size_t at) {
        return expand_initialisms(*fx.index, tokenize(question))[at].text;
    };
    EXPECT_EQ(first_text("JC distance of seq1 = AAAA, seq2 = AAAT", 0), "Jukes-Cantor");
    EXPECT_EQ(first_text("the 45 JC distance", 2), "JC");
    EXPECT_EQ(first_text("JC = 3", 0), "JC");
    EXPECT_EQ(first_text("JC of the plot", 0), "JC");
    // Typed in small letters, as people do; mixed case is a word.
    EXPECT_EQ(first_text("jc distance of seq1 = AAAA, seq2 = AAAT", 0), "Jukes-Cantor");
    EXPECT_EQ(first_text("the 45 jc distance", 2), "jc");
    EXPECT_EQ(first_text("Jc distance", 0), "Jc");
    // Opening a hyphenated word, before a word of its capability.
    EXPECT_EQ(first_text("JC-corrected distance of seq1 = AAAA, seq2 = AAAT", 0), "Jukes-Cantor-corrected");
    EXPECT_EQ(first_text("JC-corrected weather", 0), "JC-corrected");
    ASSERT_TRUE(fx.index->initialisms.contains("JC"));
    EXPECT_EQ(fx.index->initialisms.at("JC").keys, std::vector<std::string>{"t_jukes_cantor"});
}

// A word one edit from a single name word reads as it: written as a name,
// any surname or longer name word; in small letters, only a long common
// word. Known words, counts, capitals and short words stay as written.
TEST_F(AskReaderChecks, MisspeltNameWords) {
    const auto lower = [&](std::string_view question, std::size_t at) {
        return correct_name_spellings(*fx.index, tokenize(question))[at].lower;
    };
    const std::pair<const char*, const char*> cases[] = {
        {"Petersn estimate", "petersen"},        // a letter dropped
        {"Pettersen estimate", "petersen"},      // one added
        {"Petarsen estimate", "petersen"},       // one changed
        {"Jukes-Cnator distance", "jukes-cantor"},  // two swapped, in a compound
        {"Petersen estimate", "petersen"},
        {"Kimura's distance", "kimura's"},
        {"KIMRA distance", "kimra"},             // capitals: a sequence or a genotype
        {"jukes-cnator distance", "jukes-cnator"},  // a surname in small letters: an everyday word
        {"temprature of the duplex", "temperature"},  // a long common word in small letters
        {"Kimr distance", "kimr"},               // too short to tell
        {"Lesly growth rate", "lesly"},          // "leslie" is no surname here, and short
        {"eight distances", "eight"},            // a count
        {"Kimmora distance", "kimmora"},         // two edits
    };
    for (const auto& [question, expected] : cases) EXPECT_EQ(lower(question, 0), expected) << question;
}

// A word cut short with a full stop before more of the sentence reads as
// the one name word it begins, the stop gone; a short cut, a capital, a
// sentence's end or a word no name begins stays as written.
TEST_F(AskReaderChecks, CutWordsReadAsTheNameWordTheyBegin) {
    const auto read = [&](std::string_view question) {
        std::string out;
        for (const Token& t : expand_abbreviations(*fx.index, tokenize(question))) out += (out.empty() ? "" : "|") + t.lower;
        return out;
    };
    const std::pair<const char*, const char*> cases[] = {
        {"popul. estimate of 30", "population|estimate|of|30"},
        {"the evenn. index", "the|evenness|index"},
        {"the relat. fit", "the|relationship|fit"},
        {"an evenn. 0.8", "an|evenness|0.8"},
        {"the mel. temp", "the|mel|.|temp"},         // too short to tell
        {"Evenn. index", "evenn|.|index"},           // a capital: a name or a sentence's start
        {"it was evenn. Then", "it|was|evenn|.|then"},  // a sentence ends
        {"zygot. index", "zygot|.|index"},           // no name word begins it
        {"popul.", "popul|."},
    };
    for (const auto& [question, expected] : cases) EXPECT_EQ(read(question), expected) << question;
}

TEST_F(AskReaderChecks, TargetAndItsQualifiers) {
    EXPECT_TRUE(has_doubt(read("t_gc_content", "seq = ATGC"), "the question does not name a result this capability gives"));
    const CandidateReading z = read("t_species_area", "what is the exponent z for A = [1, 10], S = [10, 20]");
    EXPECT_EQ(z.target, std::optional<std::string>("z"));
    // A question naming only the capability, by its name or keywords, asks
    // for its primary result; any other word leaves the result unnamed.
    EXPECT_EQ(read("t_jukes_cantor", "JC: seq1 = AAAA, seq2 = AAAT").target, std::optional<std::string>("d"));
    EXPECT_TRUE(has_doubt(read("t_jukes_cantor", "JC weather: seq1 = AAAA, seq2 = AAAT"),
                          "the question does not name a result this capability gives"));
    // "estimated population size": the question must say "estimated".
    const CandidateReading n = read("t_petersen", "What is the population size for M = 10, C = 8, R = 2?");
    EXPECT_EQ(n.target, std::optional<std::string>("N"));
    EXPECT_TRUE(has_doubt(n, "the result is the 'estimated' one, which the question does not say"));
    // A result asked by its symbol or its unit, or the primary result asked
    // by the capability's own name, needs no more words.
    const std::string_view growth = "the result is the 'asymptotic' one, which the question does not say";
    EXPECT_TRUE(has_doubt(read("t_leslie", "What is the yearly growth rate for F = [0, 2], S = [0.5]?"), growth));
    const CandidateReading lambda = read("t_leslie", "What is lambda for F = [0, 2], S = [0.5]?");
    EXPECT_FALSE(has_doubt(lambda, growth));
    EXPECT_EQ(lambda.target, std::optional<std::string>("lambda"));
    EXPECT_FALSE(has_doubt(read("t_leslie", "Leslie growth rate for F = [0, 2], S = [0.5]"), growth));
    // The capability's own name asks for its primary result, though another
    // result's symbol holds its key word.
    EXPECT_EQ(read("t_orf", "Longest ORF: seq = ATGAAATAG").target, std::optional<std::string>("length"));
    EXPECT_EQ(read("t_orf", "How many ORFs for seq = ATGAAATAG?").target, std::optional<std::string>("orf_count"));
    // A yes-or-no question naming only the capability and its inputs asks
    // for its primary result; so does one where a word no capability knows
    // describes it ("steep"), and a word of another capability's leaves it
    // in doubt.
    const CandidateReading yes_no = read("t_species_area", "Is it a species-area relationship? A = [1, 10], S = [10, 20]");
    EXPECT_EQ(yes_no.target, std::optional<std::string>("z"));
    EXPECT_TRUE(yes_no.doubts.empty()) << yes_no.doubts.front().text;
    const CandidateReading steep = read("t_species_area", "Is it a steep species-area relationship? A = [1, 10], S = [10, 20]");
    EXPECT_EQ(steep.target, std::optional<std::string>("z"));
    EXPECT_TRUE(steep.doubts.empty()) << steep.doubts.front().text;
    EXPECT_FALSE(read("t_species_area", "Is it a Kimura species-area relationship? A = [1, 10], S = [10, 20]").doubts.empty());
    // So does a request naming only the capability in a sentence of its
    // own; its request words and the values written after names name nothing.
    for (const char* q : {"Run a GC content please; seq = ATGC", "For seq = ATGC, do the GC content."}) {
        const CandidateReading request = read("t_gc_content", q);
        EXPECT_EQ(request.target, std::optional<std::string>("gc")) << q;
        EXPECT_TRUE(request.doubts.empty()) << q << ": " << request.doubts.front().text;
    }
    // A one-letter symbol written exactly names its result; in other
    // capitals it names nothing, and the capability's name its primary one.
    const CandidateReading jc = read("t_jukes_cantor", "Jukes-Cantor d for seq1 = AAAA, seq2 = AAAT");
    EXPECT_EQ(jc.target, std::optional<std::string>("d"));
    EXPECT_TRUE(jc.doubts.empty()) << jc.doubts.front().text;
    EXPECT_EQ(read("t_jukes_cantor", "Jukes-Cantor D for seq1 = AAAA, seq2 = AAAT").target, std::optional<std::string>("d"));
    // With no rare word of the name, a request that names no result names none.
    EXPECT_EQ(read("t_jukes_cantor", "What is it for seq1 = AAAA, seq2 = AAAT?").target, std::nullopt);
    // One word of the name alone asks for the capability, though a result's
    // meaning holds it ("r^2 of the log-log fit").
    EXPECT_EQ(read("t_species_area", "Fit S = cA^z to A = [1, 10], S = [10, 20]").target, std::optional<std::string>("z"));
    // Results sharing the key word ("fraction"): the other words of the
    // asking clause settle which.
    EXPECT_EQ(read("t_gc_content", "Fraction of purines in the sequence seq = ATGC").target, std::optional<std::string>("purine"));
    EXPECT_EQ(read("t_gc_content", "Fraction of GC in the sequence seq = ATGC").target, std::optional<std::string>("gc"));
    EXPECT_EQ(read("t_gc_content", "Fraction of the sequence: seq = ATGC").target, std::nullopt);
    const CandidateReading cm = read("t_map_distance", "Convert r = 0.2 into centimorgans, haldane");
    EXPECT_EQ(cm.target, std::optional<std::string>("d"));
    EXPECT_FALSE(has_doubt(cm, "the result is the 'map' one, which the question does not say"));
}

// The words naming the asked result do not make a number after them a
// result; the same words elsewhere still do.
TEST_F(AskReaderChecks, ResultWordsAroundANumber) {
    const std::string_view note = "the words before 0.5 describe a result, not dose";
    const CandidateReading asked = read("t_dose", "What is the scaled dose for a dose of 0.5?");
    EXPECT_FALSE(has_doubt(asked, note));
    EXPECT_TRUE(asked.complete()) << (asked.doubts.empty() ? "" : asked.doubts[0].text);
    EXPECT_TRUE(has_doubt(read("t_dose", "What is it for a scaled dose of 0.5?"), note));
}

TEST_F(AskReaderChecks, AskedQuantity) {
    // "which one": a number word asks for nothing of its own.
    EXPECT_FALSE(has_doubt(read("t_orf", "Which one is the longest ORF? seq = ATGAAATAG"),
                           "the asked 'one' is not a word of this capability"));
    const CandidateReading map = read("t_map_distance", "What is the map distance with r = 0.2 and the kosambi function?");
    EXPECT_EQ(map.target, std::optional<std::string>("d"));
    EXPECT_FLOAT_EQ(map.bonus, 2.0f + 1.5f);  // "map" and "distance" shared, and the primary output
    EXPECT_TRUE(map.complete()) << (map.doubts.empty() ? "" : map.doubts[0].text);
    // A short head word that is a word of the capability's name is a word,
    // not a symbol; elsewhere it still reads as a symbol.
    const CandidateReading gc = read("t_gc_content", "What is the GC content? seq = ATGC");
    EXPECT_FALSE(has_doubt(gc, "the asked quantity is written as the symbol 'gc'"));
    EXPECT_TRUE(gc.complete()) << (gc.doubts.empty() ? "" : gc.doubts[0].text);
    EXPECT_TRUE(has_doubt(read("t_dose", "What is the GC content of dose = 0.5?"),
                          "the asked quantity is written as the symbol 'gc'"));

    // So is a two-letter short name among its keywords, unless the question
    // gives it a value.
    EXPECT_FALSE(has_doubt(read("t_jukes_cantor", "JC: seq1 = AAAA, seq2 = AAAT"),
                           "the asked quantity is written as the symbol 'jc'"));
    EXPECT_TRUE(has_doubt(read("t_jukes_cantor", "JC: seq1 = AAAA, seq2 = AAAT, JC = 2"),
                          "the asked quantity is written as the symbol 'jc'"));

    EXPECT_TRUE(has_doubt(read("t_rate", "Find S0 for these data"), "the asked quantity is written as the symbol 's0'"));
    EXPECT_TRUE(has_doubt(read("t_dose", "What is the weather?"), "the asked 'weather' is not a word of this capability"));
    EXPECT_TRUE(has_doubt(read("t_dose", "[1, 2, 3]"), "the question does not say which quantity it asks for"));
    EXPECT_TRUE(has_doubt(read("t_petersen", "What is the size of the recaptured marked individuals?"),
                          "the asked quantity is the input M"));
    EXPECT_TRUE(has_doubt(read("t_gc_content", "What is the GC content of the moon?"),
                          "the question asks about a result of 'moon', which this capability does not name"));
    // With its sequence stated, a word no capability knows names the subject;
    // a word of another capability still asks about another result.
    EXPECT_TRUE(read("t_gc_content", "What is the GC content of the moon? seq = ATGC").doubts.empty());
    EXPECT_TRUE(has_doubt(read("t_gc_content", "What is the GC content of the fecundity? seq = ATGC"),
                          "the question asks about a result of 'fecundity', which this capability does not name"));
}

}  // namespace
}  // namespace qo
