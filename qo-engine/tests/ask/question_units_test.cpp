// Tests of units and number lists read in questions.
#include "ask/question_units.h"

#include <gtest/gtest.h>

#include <string>

#include "ask/number_list.h"
#include "ask/mass_concentrations.h"
#include "ask/time_units.h"
#include "ask/tokenizer.h"
#include "ask/value_tolerance.h"
#include "ask_test_support.h"
#include "qo/json/json_writer.h"

namespace qo {
namespace {

using ask_test::json_of;

struct UnitCase {
    const char* text;  // the number is the first token
    const char* unit;  // "" when none is read
    std::size_t count;
};

TEST(AskUnits, ReadsTheLongestUnitAfterANumber) {
    const UnitCase cases[] = {
        {"2 m/s", "m/s", 3},
        {"2 m / s", "m", 1},
        {"9.8 m/s^2 here", "m/s^2", 5},
        {"25 \u00b0C", "\u00b0C", 2},
        {"40 %", "%", 1},
        {"40, m", "", 0},
        {"2 3 m", "", 0},
        {"2 [m]", "", 0},
        {"2 ^ m", "", 0},
        {"5 mL and", "mL", 1},
        {"3 m^2", "m^2", 3},
        {"1 m/s/s/s/s", "m/s/s/s", 7},  // cut to the longest prefix of seven tokens
        {"7 zorks", "", 0},
        {"7", "", 0},
    };
    for (const UnitCase& c : cases) {
        const auto tokens = tokenize(c.text);
        const auto unit = read_unit_after(tokens, 0);
        if (*c.unit == '\0') {
            EXPECT_FALSE(unit.has_value()) << c.text << " read " << unit->text;
            continue;
        }
        ASSERT_TRUE(unit.has_value()) << c.text;
        EXPECT_EQ(unit->text, c.unit) << c.text;
        EXPECT_EQ(unit->count, c.count) << c.text;
    }
    const auto tokens = tokenize("25 \u00b0C");
    const auto celsius = read_unit_after(tokens, 0);
    ASSERT_TRUE(celsius.has_value());
    EXPECT_DOUBLE_EQ(25 * celsius->unit.factor + celsius->unit.offset, 298.15);
    EXPECT_FALSE(read_unit_after(tokens, 7).has_value());  // past the end
}

TEST(AskUnits, DimensionTests) {
    QuantityKind speed;
    speed.dim[1] = {1, 1};
    speed.dim[2] = {-1, 1};
    const QuantityKind number;
    EXPECT_TRUE(same_dimension(*parse_unit("km/h"), speed));
    EXPECT_FALSE(same_dimension(*parse_unit("m"), speed));
    EXPECT_TRUE(is_dimensionless(number));
    EXPECT_FALSE(is_dimensionless(speed));
    EXPECT_TRUE(same_dimension(*parse_unit("%"), number));
}

// The time units a question writes, where a unit stands: after a number,
// after "per", or after a "/" that follows a number or its unit.
TEST(AskUnits, TimeUnitsWrittenInAQuestion) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Vmax 0.4 mM/min, how much is left after 8 min?", {"min"}},
        {"Vmax 0.4 mM/s, how much is left after 8 minutes?", {"s", "min"}},
        {"dilution rate 0.3 per hour, mu_max 0.8 h-1 and 1.2/h", {"h"}},
        {"D = 0.1 per day after 3 weeks", {"day", "week"}},
        {"p0 0.1 s 0.05, h = 0.5 after 50 generations", {}},  // symbols with values
        {"plot v against v/S and S/v", {}},                   // ratios of names
        {"S = 5 and D = 2", {}},                                // capitals are symbols
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(written_time_units(tokenize(text)), expected) << text;
    EXPECT_TRUE(is_time_or_rate(*parse_unit("min")));
    EXPECT_TRUE(is_time_or_rate(*parse_unit("h^-1")));
    EXPECT_FALSE(is_time_or_rate(*parse_unit("mg/L")));
    EXPECT_FALSE(is_time_or_rate(*parse_unit("s^2")));
}

// Concentration units a question writes: molar ones by spelling, mass ones
// by scale; and "g X per g Y", a ratio of masses, is no unit.
TEST(AskUnits, ConcentrationsWrittenInAQuestion) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Ks 0.15 g/L and feed 5 g/L", {"g/L"}},
        {"Ks 0.15 g/L and feed 5000 mg/mL", {"g/L"}},   // one scale
        {"Ks 150 mg/L and feed 5 g/L", {"mg/L", "g/L"}},
        {"Ks 0.5 mM and feed 5 g/L", {"mM", "g/L"}},
        {"Km 2 uM and S0 10 µM", {"µM"}},
        {"yield 0.45 g cells per g glucose", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(written_concentrations(tokenize(text)), expected) << text;
    EXPECT_TRUE(is_mass_concentration(*parse_unit("mg/L")));
    EXPECT_FALSE(is_mass_concentration(*parse_unit("g")));
    const std::pair<const char*, bool> ratios[] = {
        {"0.45 g cells per g glucose", true},
        {"0.5 g biomass/g substrate", true},
        {"0.45 g cells per mg glucose", false},
        {"5 g per litre", false},
    };
    for (const auto& [text, ratio] : ratios) EXPECT_EQ(mass_ratio_after(tokenize(text), 0), ratio) << text;
}

struct ListCase {
    const char* text;
    const char* json;  // the list written compactly; "" when none reads
};

TEST(AskNumberList, ReadsJsonThenLenientLists) {
    const ListCase cases[] = {
        {"(1, 2)", "[1,2]"},
        {"[1, 2,]", "[1.0,2.0]"},
        {" [+1, .5, 2.] ", "[1.0,0.5,2.0]"},
        {"[[1, 2], [3, 4]]", "[[1,2],[3,4]]"},
        {"[1, [2, 3],]", "[1.0,[2.0,3.0]]"},
        {"[[[1]]]", "[[[1]]]"},
        {"[]", "[]"},
        {"()", "[]"},
        {"[1e300, -2E-3]", "[1e300,-2E-3]"},
        {"[1e400,]", ""},  // the lenient reader refuses what is not finite
        // A power of ten reads as its decimal; one not whole spoils the list.
        {"[3 x 10^-6, 2]", "[3e-6,2.0]"},
        {"[[2.5\u00d710\u207b\u2076], [10^3, 10**(-2)]]", "[[2.5e-6],[1000.0,0.01]]"},
        {"[3 x 10^2.5, 2]", ""},
        {"[3 x 10, 2]", ""},
        // "000" is a thousands group cut off by a comma, no item: no list.
        {"[1,000, 2,500, 3]", ""},
        {"[0, 0.5, -0.25]", "[0,0.5,-0.25]"},
        {"[10-6]", ""},
        {"5", ""},
        {"[[[[1]]]]", ""},
        {"[1 2]", ""},
        {"[,1]", ""},
        {"[1, \"a\"]", ""},
        {"[1, null]", ""},
        {"{\"a\": 1}", ""},
        {"[1, 2", ""},
        {"[1, 2]]", ""},
        {"", ""},
    };
    for (const ListCase& c : cases) {
        const auto list = read_number_list(c.text);
        if (*c.json == '\0') {
            EXPECT_FALSE(list.has_value()) << c.text;
        } else {
            ASSERT_TRUE(list.has_value()) << c.text;
            EXPECT_EQ(json::to_text(*list), c.json) << c.text;
        }
    }
}

TEST(AskNumberList, BoundsItemsAndDepth) {
    auto list_of = [](int n, const char* last) {
        std::string text = "[";
        for (int i = 0; i < n; ++i) text += "1, ";
        return text + last;
    };
    EXPECT_TRUE(read_number_list(list_of(1999, "1]")).has_value());
    EXPECT_FALSE(read_number_list(list_of(2000, "1]")).has_value());
    EXPECT_TRUE(read_number_list(list_of(2000, "]")).has_value());  // lenient, trailing comma
    EXPECT_FALSE(read_number_list(list_of(2001, "]")).has_value());
    EXPECT_FALSE(read_number_list(std::string(100000, '[')).has_value());
    EXPECT_FALSE(read_number_list(std::string(50000, '[') + std::string(50000, ']')).has_value());
}

TEST(AskNumberList, ValuesCloseByRelativeTolerance) {
    EXPECT_TRUE(values_close(json_of("0.30000000000000004"), json_of("0.3")));
    EXPECT_TRUE(values_close(json_of("1e-310"), json_of("2e-310")));
    EXPECT_FALSE(values_close(json_of("1"), json_of("1.000001")));
    EXPECT_FALSE(values_close(json_of("\"a\""), json_of("\"a\"")));
    EXPECT_FALSE(values_close(json_of("1e400"), json_of("1e400")));
    EXPECT_TRUE(values_close(json_of("[1, [2, 3]]"), json_of("[1.0, [2.0, 3.0000000000001]]")));
    EXPECT_FALSE(values_close(json_of("[1, 2]"), json_of("[1, 2, 3]")));
    EXPECT_FALSE(values_close(json_of("[1]"), json_of("1")));
    EXPECT_TRUE(within_tolerance(100, 100.00005, check_tolerance));
    EXPECT_FALSE(within_tolerance(100, 100.0002, check_tolerance));
}

}  // namespace
}  // namespace qo
