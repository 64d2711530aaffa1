// A doubt about one reading of a question: its kind, the text the user
// reads, and the word or input it is about. Ranking and the checks decide by
// the kind and those two, never by the text: asking back passes over a
// reading turned down, meeting a foreign word, given the other letters or
// lacking the input it is asked for; an aside is excused by the words its
// doubts quote; a missing surname (UnsaidSiblingWord) never makes a rival.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace qo {

enum class DoubtKind {
    // Words of the question
    ForeignWord,          // a word the capability does not use ("the question asks about 'chi', ...")
    UnsaidSiblingWord,    // the word of its name that tells it from a sibling is not written
    SiblingPlot,          // the question plots a sibling's axis
    OtherCapabilityName,  // the question writes a rare word only another complete reading's name has
    MentionedOptional,    // an optional input's word is written, its value is not read
    UnsaidQualifier,      // the result's qualifying word ("harmonic" of a mean) is not written
    Negation,             // a negation the reader does not read
    TurnedDown,           // the question turns the capability down ("(not Shannon)")
    UnreadWording,        // wording the reader does not read (the pack's terms); every reading gets it
    UnstatedSituation,    // a situation a formula requires is not stated
    UnofferedMethod,      // a method or model the capability does not compute ("F84 distance")
    UntakenCondition,     // a condition the capability takes no input for ("with 2 degrees of freedom")
    // The asked quantity
    NoTarget,             // no result of the capability is named
    NoAskedQuantity,      // the question does not say what it asks for
    AskedBySymbol,        // the asked quantity is a bare short symbol
    AskedWordForeign,     // an asked word is not the capability's (or the formula symbol's)
    AskedResultForeign,   // the asked phrase qualifies a result the capability does not name
    AskedIsInput,         // the asked quantity is one of the capability's inputs
    AskedLabelForeign,    // the asked allele or group is not the one the result is for ("the a allele")
    AskedStatistic,       // a statistic the capability gives no result for ("p-value of Tajima's D")
    AskedUnitForeign,     // the result is asked in a unit it is not given in ("in kDa" of a mass in Da)
    // Values
    GivenTwice,           // an input's value is written twice
    SeveralChoices,       // several values of a choice are written
    UnreadExpression,     // a value written as an expression
    UnreadableNumber,     // a number the reader cannot read ("10^2.5")
    MissingUnit,          // a value without the unit its kind needs
    UnitOnPureNumber,     // a unit after a pure number
    UnitNotDeclared,      // a molar value in another unit than its input names
    NotWhole,             // a part or a percentage written for an input that takes a whole number
    MixedUnits,           // concentrations or times written in several units
    ResultWords,          // the words before a number describe a result, not its input
    UnclearLists,         // which list is which is not clear
    PointPairs,           // points written as pairs
    NotNumberList,        // a bracketed list that is no list of numbers
    FormulaList,          // a list of values, which no formula reads
    OtherLetters,         // a sequence of the other kind (a protein's letters for DNA, or bases for a protein)
    FitnessForCoefficient,  // a number the words call a fitness, for a selection coefficient
    CoefficientForFitness,  // a number the words call a selection coefficient or an advantage, for a fitness
    SelectionDirection,     // the direction of selection is written for another allele, or for a signed value
    GenotypeForAllele,      // a number the words call a genotype's frequency, for an allele's (or the other way round)
    CountForValue,          // a count of a genotype's individuals ("30 AA") for an input that is no count (a fitness)
    CountOfOtherThings,     // a count of other things than the input counts ("15 diploid individuals" of gene copies)
    NotAFraction,           // a value above 1 for an input that is a fraction
    UnreadPowerOfTen,       // a number written with a power of ten the input field does not read ("2 x 10 -3")
    InexactNumber,          // a bound, an approximation, a ratio or a relative number ("about 50", "1:3")
    SharedCount,            // a count the question takes a share of ("only half of the stags breed")
    ListTotal,              // a list's written total its items do not add up to ("12, 8, 5, 3, 30 in total")
    CorrectedValue,         // the question corrects a value it wrote ("N = 30, sorry, 300")
    UnsaidShare,            // a share of a whole that says not whether it is the share counted or the rest ("30% substrate")
    UnsaidSign,             // a score of either sign written without its sign ("mismatch 1")
    OtherScoring,           // a score of another scoring scheme (a BLAST gap existence cost)
};

struct Doubt {
    DoubtKind kind;
    std::string text;   // what the user reads: lower case, no final full stop
    std::string word;   // the word (phrase, situation) its text quotes, if any
    std::string input;  // the symbol of the input it is about, if any

    bool operator==(const Doubt&) const = default;
};

// The texts of the doubts, in order.
inline std::vector<std::string> doubt_texts(std::span<const Doubt> doubts) {
    std::vector<std::string> out;
    out.reserve(doubts.size());
    for (const Doubt& d : doubts) out.push_back(d.text);
    return out;
}

}  // namespace qo
