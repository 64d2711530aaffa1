// Tests of the units a question names beyond the unit table.
#include "ask/unit_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ask/tokenizer.h"

namespace qo {
namespace {

// Exercises three steps of unit handling: looking up a spelling, comparing two looked-up units,
// and finding a unit in tokenized text. Spellings go through unit_named and are compared with
// same_unit, while written text is tokenized first and unit_written_at is asked about token 0. The
// last test applies the scale and offset of a looked-up unit to a number directly, as value *
// scale + offset.
struct SpellingCase {
    const char* a;
    const char* b;
    bool same;
};

TEST(AskUnitWords, SpellingsOfOneUnitCompareEqual) {
    const SpellingCase cases[] = {
        {"Da", "daltons", true},
        {"g/mol", "Da", true},
        {"kDa", "kilodaltons", true},
        {"kDa", "Da", false},
        {"°C", "degrees Celsius", true},
        {"°C", "K", false},
        {"kelvin", "K", true},
        {"°F", "fahrenheit", true},
        {"degrees F", "°F", true},
        {"degrees C", "°C", true},
        {"bp", "nt", true},
        {"kb", "bp", false},
        {"codons", "nt", false},
        {"cM", "centimorgans", true},
        {"morgans", "cM", false},
        {"hours", "h", true},
        {"min", "s", false},
        {"generations", "years", false},
        {"mM", "µM", false},
    };
    for (const SpellingCase& c : cases) {
        const std::optional<WrittenUnit> a = unit_named(c.a);
        const std::optional<WrittenUnit> b = unit_named(c.b);
        // Both lookups must succeed before they are dereferenced. It also gives a false row its
        // meaning: the two units are known and differ, rather than one being unknown.
        ASSERT_TRUE(a && b) << c.a << " / " << c.b;
        EXPECT_EQ(same_unit(*a, *b), c.same) << c.a << " / " << c.b;
    }
}

TEST(AskUnitWords, ReadsTheUnitAtATokenAndWhetherItIsASymbol) {
    struct Case {
        const char* text;
        const char* unit;  // "" when none
        // Tokens the unit covers, not characters: "g/mol" takes three, and "degrees Fahrenheit?"
        // takes two because the question mark is left out.
        std::size_t count;
        bool symbol;
    };
    const Case cases[] = {
        {"kDa of", "kDa", 1, true},
        {"g/mol", "g/mol", 3, true},
        {"g / mol", "", 0, false},  // apart, no unit of the table either ("g" alone is one letter)
        {"degrees Fahrenheit?", "degrees Fahrenheit", 2, true},
        {"Mb", "Mb", 1, true},
        {"MB", "", 0, false},
        {"generations", "generations", 1, false},
        {"nucleotides", "nucleotides", 1, false},
        {"mg", "mg", 1, false},
        {"M", "", 0, false},  // a molar unit, a million or a name
        {"A", "", 0, false},
        {"the", "", 0, false},
    };
    for (const Case& c : cases) {
        const std::vector<Token> tokens = tokenize(c.text);
        const std::optional<WrittenUnit> unit = unit_written_at(tokens, 0);
        // A row without a unit has nothing to dereference, so it ends here.
        if (std::string(c.unit).empty()) {
            EXPECT_FALSE(unit) << c.text;
            continue;
        }
        ASSERT_TRUE(unit) << c.text;
        EXPECT_EQ(unit->text, c.unit);
        EXPECT_EQ(unit->count, c.count) << c.text;
        EXPECT_EQ(unit->symbol, c.symbol) << c.text;
    }
}

TEST(AskUnitWords, TemperaturesKeepTheirOffsets) {
    const std::optional<WrittenUnit> k = unit_named("K");
    const std::optional<WrittenUnit> f = unit_named("°F");
    ASSERT_TRUE(k && f);
    // The offset is added after scaling and leads to Celsius, so 300 K becomes 26.85.
    EXPECT_DOUBLE_EQ(300 * k->scale + k->offset, 300 - 273.15);
    EXPECT_NEAR(212 * f->scale + f->offset, 100, 1e-12);
}

}  // namespace
}  // namespace qo
