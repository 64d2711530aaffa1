// Tests of finding the question clause, head words and targets.
#include <gtest/gtest.h>

#include "ask/clause_words.h"
#include "ask/tokenizer.h"

namespace qo {
namespace {

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

TEST(AskReaderClause, QuestionClauseIsTheLastVerbSentence) {
    EXPECT_EQ(question_clause(tokenize("")), (std::pair<std::size_t, std::size_t>{0, 0}));
    const auto a = tokenize("What is X? Compute Y.");
    EXPECT_EQ(question_clause(a), (std::pair<std::size_t, std::size_t>{4, 6}));
    const auto b = tokenize("Compute Y; what is X");
    EXPECT_EQ(question_clause(b), (std::pair<std::size_t, std::size_t>{3, b.size()}));
    // "what's" asks as "what" does, wherever it stands.
    const auto c = tokenize("what's the rate");
    EXPECT_EQ(question_clause(c).first, 0u);
    EXPECT_EQ(joined(target_words(c)), "rate");
    const auto d = tokenize("Using Kosambi, what's the recombination frequency for 35 cM?");
    EXPECT_EQ(question_clause(d).first, 3u);
    EXPECT_EQ(joined(target_words(d)), "recombination frequency");
}

// "What X does Y give?": "give" after the auxiliary is the clause's own verb.
TEST(AskReaderClause, AVerbAfterAnAuxiliaryBelongsToTheWhatClause) {
    EXPECT_EQ(joined(target_words(tokenize("What Hill coefficient does the Hill plot give for S = [1, 2]?"))),
              "hill coefficient");
    EXPECT_EQ(joined(target_words(tokenize("Which constant would the fit estimate here?"))), "constant");
    // Without a noun after "what", or in another sentence, the last verb asks.
    EXPECT_EQ(question_clause(tokenize("What does the fit estimate")).first, 4u);
    EXPECT_EQ(question_clause(tokenize("What is it. Can you estimate the rate")).first, 6u);
    // "How many" opens such a clause too, but not one a later "what" opens.
    EXPECT_EQ(question_clause(tokenize("How many species does the Chao1 estimator predict?")).first, 0u);
    EXPECT_EQ(question_clause(tokenize("How many times does it cut and what are the sizes?")).first, 7u);
}

// Without a question verb the last sentence ending in "?" asks; the name of
// a written value ends the words that name what is asked.
TEST(AskReaderClause, TheLastQuestionSentenceAsksWithoutAVerb) {
    const auto t = tokenize("I counted every fish: 22, 17 and 8. Brillouin diversity?");
    EXPECT_EQ(question_clause(t).first, 11u);
    EXPECT_EQ(joined(target_words(t)), "brillouin diversity");
    EXPECT_EQ(question_clause(tokenize("Brillouin diversity of 22, 17 and 8")).first, 0u);
    EXPECT_EQ(joined(target_words(tokenize("Translate seq = ATGAAA"))), "translate");
    EXPECT_EQ(joined(target_words(tokenize("Given the coding strand seq = ATG, write out the mRNA"))), "mrna");
    EXPECT_EQ(joined(target_words(tokenize("Tajima's D seqs = AAA AAT"))), "tajimas d");
}

// A heading of words before ":" and the values asks from its last piece:
// the lead-in before a dash, colon or full stop only labels the question.
TEST(AskReaderClause, AHeadingAsksFromItsLastPiece) {
    const std::pair<const char*, const char*> cases[] = {
        {"Notebook, assay 7 — Eadie-Hofstee plot: S = [1, 2], v = [3, 4]", "eadie-hofstee plot"},
        {"Problem 3: Chao1: counts = [1, 1, 2]", "chao1"},
        {"Site 2. Faith's PD: tree = (A:1,B:2);, taxa = A", "faiths pd"},
        // A heading that holds a value, or no dash, colon or stop, asks whole.
        {"Haploid selection: starting frequency 0.05, s = 0.1", "haploid selection"},
        {"Our isolates, Jukes-Cantor distance: seq1 = AC, seq2 = AG", "our isolates"},
        // A sentence that opens by turning one thing down asks after it.
        {"Not the pI - the net charge at pH 7.4 of seq = ACDE", "net charge"},
        {"Not the molecular weight, just the composition of seq = ACDE", "just the composition"},
    };
    for (const auto& [question, asked] : cases) EXPECT_EQ(joined(target_words(tokenize(question))), asked) << question;
}

// Values written first, each ended by a comma, state; the words after them
// ask, unless a value is written among them too.
TEST(AskReaderClause, WrittenValuesOpeningTheQuestionState) {
    const std::pair<const char*, const char*> cases[] = {
        {"seq1 = ACGT, seq2 = ACCT, distance?", "distance"},
        {"counts = [1, 2, 3], Brillouin index?", "brillouin index"},
        {"n=6 lineages, Ne=200, expected total branch length?", "branch length"},
        // A value among the words after them: the clause asks whole.
        {"S = [1, 2], lower bounds all 0, ub = [5, 10]", "s"},
        // With no words after them, or with a verb, nothing changes.
        {"seq1 = ACGT, seq2 = ACCT", "seq1"},
        {"seq1 = ACGT, what is the distance?", "distance"},
    };
    for (const auto& [question, asked] : cases) EXPECT_EQ(joined(target_words(tokenize(question))), asked) << question;
}

// "in which" after a word opens a relative clause; at the start it asks.
TEST(AskReaderClause, AWhichAfterAPrepositionOpensARelativeClause) {
    EXPECT_EQ(joined(target_words(tokenize("Effective size of a colony in which 4 males breed"))), "effective size");
    EXPECT_EQ(joined(target_words(tokenize("At which pH is the charge zero?"))), "ph");
    EXPECT_EQ(joined(target_words(tokenize("We caught 70, of which 11 were tagged. Population size?"))),
              "population size");
}

// "estimate" after a name is a noun; at a sentence's start after a plain
// word it still asks.
TEST(AskReaderClause, AnEstimateAfterANameIsANoun) {
    EXPECT_EQ(joined(target_words(tokenize("Schumacher-Eschmeyer estimate from four nights"))),
              "schumacher-eschmeyer estimate");
    EXPECT_EQ(joined(target_words(tokenize("Our Petersen estimate for 70 marked"))), "our petersen estimate");
    EXPECT_EQ(joined(target_words(tokenize("Please estimate the population size"))), "population size");
    EXPECT_EQ(joined(target_words(tokenize("ACE richness estimate, rare species with up to 8"))), "ace richness estimate");
    EXPECT_EQ(question_clause(tokenize("We want to estimate, roughly, the size")).first, 3u);
}

TEST(AskReaderClause, INeedAsksAsAQuestionVerbDoes) {
    EXPECT_EQ(joined(target_words(tokenize("I need the end-to-end alignment score of seq1 = A"))),
              "end-to-end alignment score");
    EXPECT_EQ(joined(target_words(tokenize("For my report we want the GC content, seq = ACGT"))), "gc content");
    // Not after "I" or "we": a word like any other.
    EXPECT_TRUE(target_words(tokenize("If you need the GC content")).empty());
    EXPECT_EQ(joined(target_words(tokenize("We purified a peptide, seq = MKW, and need the percentage of each residue"))),
              "percentage");
    EXPECT_EQ(question_clause(tokenize("Cells grow and need glucose")).first, 0u);
}

TEST(AskReaderClause, AConversionAsksForWhatItConvertsTo) {
    EXPECT_EQ(joined(target_words(tokenize("Convert 45 cM to a recombination fraction using Kosambi"))),
              "recombination fraction");
    EXPECT_EQ(joined(asked_phrase(tokenize("Convert r = 0.2 into map distance in centimorgans")).qualifiers),
              "centimorgans");
    // Without "to" or "into" the verb itself is all it names.
    EXPECT_EQ(joined(target_words(tokenize("Convert 45 cM with Kosambi"))), "convert");
    // Only an opening "convert" reads so.
    EXPECT_EQ(joined(target_words(tokenize("What is the time to convert 80 % of the substrate"))), "time");
}

TEST(AskReaderClause, HeadWordsAndQualifiers) {
    const auto t = tokenize("what is the total GC content of the new sequence ACGT?");
    const HeadWords h = head_words(t, 1, t.size());
    EXPECT_EQ(joined(h.head), "gc content");
    EXPECT_EQ(joined(h.qualifiers), "new sequence acgt");

    const auto pct = tokenize("the 5 % trimmed mean");
    EXPECT_EQ(joined(head_words(pct, 0, pct.size()).head), "trimmed mean");
    const auto val = tokenize("value of the rate");
    EXPECT_EQ(joined(head_words(val, 0, val.size()).head), "of the rate");

    const auto nine = tokenize("aa bb cc dd ee ff gg hh ii");
    const HeadWords n = head_words(nine, 0, 99);
    EXPECT_EQ(n.head.size(), 8u);
    EXPECT_TRUE(n.qualifiers.empty());
    const auto nine_of = tokenize("aa bb cc dd ee ff gg hh of jj");
    EXPECT_EQ(joined(head_words(nine_of, 0, 99).qualifiers), "jj");

    // Qualifiers that run into a value name what is given.
    for (const auto& [text, labels] : {std::pair{"theta of seqs = ACGT", true}, {"r2 for counts AB 40", true},
                                       {"diversity of samples [1, 2]", true}, {"size of the herd?", false},
                                       {"size of 40 cows", false}}) {
        const auto tokens = tokenize(text);
        EXPECT_EQ(head_words(tokens, 0, tokens.size()).label_a_value, labels) << text;
    }

    const auto dont = tokenize("compute don't");
    EXPECT_EQ(joined(head_words(dont, 1, dont.size()).head), "dont");
}

TEST(AskReaderClause, TargetWordsWithoutAVerb) {
    EXPECT_TRUE(target_words(tokenize("is the sequence ACGT a palindrome")).empty());
    EXPECT_EQ(joined(target_words(tokenize("GC content of ACGT"))), "gc content");
    EXPECT_TRUE(target_words(tokenize("[1, 2, 3]")).empty());
    EXPECT_TRUE(target_words({}).empty());
}

// Every alternative turned down, each up to a punctuation mark or a dash.
TEST(AskReaderClause, DeclinedWordsAreEveryTurnedDownAlternative) {
    const auto t = tokenize("A census rather than a sample, so Brillouin instead of Shannon - what is it?");
    const std::vector<std::pair<std::size_t, std::size_t>> expected{{4, 6}, {11, 12}};
    EXPECT_EQ(declined_words(t), expected);
    EXPECT_TRUE(inside_declined(declined_words(t), 11));
    EXPECT_FALSE(inside_declined(declined_words(t), 9));
    EXPECT_TRUE(declined_words(tokenize("Brillouin diversity of 3, 4 and 5")).empty());
    // The other openings, each turned-down phrase ending where an adjunct starts.
    using Spans = std::vector<std::pair<std::size_t, std::size_t>>;
    const std::pair<const char*, Spans> cases[] = {
        {"I'd rather use the exact test than chi-square: 3 AA", {{7, 8}}},
        {"I don't trust chi-square with numbers this small", {{3, 4}}},
        {"I do not want a Hill plot because it bends", {{4, 7}}},
        {"I'd rather avoid a double-reciprocal plot, so", {{3, 6}}},
        {"so I'd rather not trust chi-square: 14 AA", {{5, 6}}},
        {"I'd rather not say", {}},
        {"small sample so chi-square is no good - exact test", {{3, 4}}},
        {"the asymptotic test isn't reliable here", {{0, 3}}},
        {"I don't know the Km", {}},
        {"rather small samples", {}},
    };
    for (const auto& [text, spans] : cases) EXPECT_EQ(declined_words(tokenize(text)), spans) << text;
}

// "(not X)", "(don't X)" and ", not X" are asides that turn X down.
TEST(AskReaderClause, ContrastSpansTurnDownWhatFollowsTheNegation) {
    const auto t = tokenize("Transcribe (don't translate) seq = ATG, not the protein");
    const std::vector<ContrastSpan> spans = contrast_spans(t);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].start, 3u);
    EXPECT_EQ(spans[0].end, 4u);
    EXPECT_TRUE(spans[0].bracketed);
    EXPECT_EQ(t[spans[1].start].text, "protein");
    EXPECT_FALSE(spans[1].bracketed);
    // "not" right before a name opens an aside too; before a small word it does not.
    const auto named = tokenize("use Brillouin index not Shannon for a census");
    ASSERT_EQ(contrast_spans(named).size(), 1u);
    EXPECT_EQ(named[contrast_spans(named)[0].start].text, "Shannon");
    EXPECT_TRUE(contrast_spans(tokenize("the index is not defined here")).empty());
}

}  // namespace
}  // namespace qo
