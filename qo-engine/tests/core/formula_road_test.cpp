// Tests of solving a formula for its one unknown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "qo/core/solve.h"
#include "qo/json/json_reader.h"
#include "qo/pack/pack_loader.h"
#include "../pack/fixture_pack.h"

namespace qo {
namespace {

// Every test in this file solves against this one fixture pack, so editing a formula, default or
// assumption in the JSON file can change expected messages in several tests at once.
Pack load_formula_road_pack() { return test::load_fixture("formula_road_pack.json"); }

class FormulaRoadTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the pack is loaded anew every time
    // and no test can see what another did to it.
    FormulaRoadTest() : pack(load_formula_road_pack()) {}

    // Takes the inputs as the text of a JSON object, so a test can choose both the order of the
    // givens and their kind: "2 m" is a string with a unit, 2 a bare number. The text is parsed,
    // turned into named inputs and passed to solve. Without a target the solver itself picks the
    // symbol to compute.
    SolveResult run(std::string_view key, std::string_view inputs_object,
                    std::optional<std::string_view> target = std::nullopt) {
        // Duplicate keys are kept because one test below gives b twice and expects the solver, not
        // the JSON reader, to settle which value counts.
        auto parsed = json::parse_json(inputs_object, {json::DuplicateKeys::Keep});
        EXPECT_TRUE(parsed.has_value()) << inputs_object;
        // EXPECT does not stop the function, so a failed parse falls back to an empty value, and a
        // failed conversion further down to an empty input list. Neither empty result is
        // dereferenced, and the test still ends with a readable failure.
        auto named = named_inputs_from_json(parsed ? *parsed : json::Value());
        EXPECT_TRUE(named.has_value()) << inputs_object;
        return solve(pack, key, named ? *named : std::vector<NamedInput>{}, target);
    }

    Pack pack;
};

// Gives a braced list a concrete type. EXPECT_EQ cannot deduce one from bare braces, and the
// parentheses of the call keep the commas from splitting the macro's arguments. The vectors
// compare in order, so expected pairs must follow the order in which the solver lists them.
std::vector<SiValue> si(std::initializer_list<SiValue> pairs) { return pairs; }

// ---- Choosing what to compute -------------------------------------------------

TEST_F(FormulaRoadTest, SolvesTheOneUnknownWithEverythingTheResultKeeps) {
    const SolveResult r = run("rod_sum", R"({"b": "2 m", "c": "50 cm"})");
    ASSERT_EQ(r.outcome, Outcome::Solved) << r.message;
    EXPECT_EQ(r.message, "");
    // An exact comparison is fine here: 2.0 and 0.5 are both exact in binary, so their sum 2.5
    // carries no rounding.
    EXPECT_EQ(r.value, 2.5);
    EXPECT_EQ(r.unit, "m");
    EXPECT_EQ(r.solved_for, "a");
    EXPECT_EQ(r.target, "a");
    EXPECT_EQ(r.si, si({{"b", 2.0}, {"c", 0.5}}));
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(r.phrase, "total length");
    EXPECT_EQ(r.name, "Rod pieces");
    EXPECT_EQ(r.equation, "a = b + c");
    // The formula's own assumption comes first. The conditions of the situation are then joined
    // with commas into a single entry, not one entry each.
    EXPECT_EQ(r.assumptions,
              (std::vector<std::string>{"pieces laid end to end", "the situation is: straight line, rigid pieces"}));
    // Each echo holds the symbol, its SI unit, the converted value and the text of the input, so c
    // shows both 0.5 and "50 cm".
    EXPECT_EQ(r.used_inputs, (std::vector<InputEcho>{{"b", "m", 2.0, "2 m"}, {"c", "m", 0.5, "50 cm"}}));
}

TEST_F(FormulaRoadTest, TooFewGivensAskForTheRestWithAnExampleCall) {
    // The lhs is the target when several symbols are unknown.
    EXPECT_EQ(run("rod_sum", R"({"b": "2 m"})").message,
              "rod_sum needs c (length, m). Example: solve('rod_sum', b='... m', c='... m').");
    // With nothing given, x is taken as the target because it is the lhs, and both remaining
    // symbols are asked for in one message.
    EXPECT_EQ(run("gap", "{}").message,
              "gap needs y (length, m), z (length, m). Example: solve('gap', y='... m', z='... m').");
    // The lhs is given: no target, so every unknown is asked for.
    const SolveResult r = run("rod_sum", R"({"a": "2 m"})");
    EXPECT_EQ(r.outcome, Outcome::NeedsInput);
    // This request calls b "first piece", while the refusals in the next test list the same symbol
    // as "length". The two messages word their symbols differently, so one cannot be copied from
    // the other.
    EXPECT_EQ(r.message,
              "rod_sum needs b (first piece, m), c (length, m). Example: solve('rod_sum', b='... m', c='... m').");
    // With two unknowns and no target, no symbol has been chosen yet, so solved_for stays unset.
    // The given a is not reported in si either, although "2 m" is readable.
    EXPECT_FALSE(r.solved_for.has_value());
    EXPECT_TRUE(r.si.empty());
    // With a target the example leaves out the target, not the lhs.
    EXPECT_EQ(run("rod_sum", R"({"a": "2 m"})", "b").message,
              "rod_sum needs c (length, m). Example: solve('rod_sum', a='... m', c='... m').");
}

// These refusals come before a symbol to solve for is settled, which is why solved_for must be
// empty in each row. Refusals that come from the solver itself, tested further down, do name it.
TEST_F(FormulaRoadTest, RefusalsOfNamesTargetsAndTooManyGivens) {
    struct Row {
        const char* key;
        const char* inputs;
        // nullopt leaves the choice of the unknown to the solver, which is different from naming a
        // target that the formula does not have.
        std::optional<std::string_view> target;
        const char* message;
    };
    // The rows cover no unknown left, a target that is also given, a target the formula lacks, and
    // unknown input names. In the last row both w and zz are unknown, but only w, the first, is
    // reported, and the unreadable text "x" is not mentioned.
    const Row cases[] = {
        {"rod_sum", R"({"a": "3 m", "b": "2 m", "c": "1 m"})", std::nullopt,
         "every quantity of rod_sum is given; leave out the one to compute (or pass target=)."},
        {"rod_sum", R"({"a": "3 m", "b": "2 m"})", "a", "a is given as an input and asked for as the target."},
        {"rod_sum", R"({"b": "2 m"})", "volume",
         "target 'volume' is not a quantity of rod_sum. It has: a (length, m), b (length, m), c (length/extra, m)."},
        {"rod_sum", R"({"w": "2 m", "zz": "x"})", std::nullopt,
         "'w' is not an input of rod_sum. It takes: a (length, m), b (length, m), c (length/extra, m)."},
    };
    for (const Row& c : cases) {
        const SolveResult r = run(c.key, c.inputs, c.target);
        EXPECT_EQ(r.outcome, Outcome::InvalidInput) << c.inputs;
        EXPECT_EQ(r.message, c.message);
        EXPECT_FALSE(r.solved_for.has_value());
    }
}

TEST_F(FormulaRoadTest, TargetNamedByItsKindKeepsItsDefaultOut) {
    // "time" names t, the only symbol of that kind; v takes its default.
    const SolveResult t = run("motion", R"({"d": "100 m"})", "time");
    // ASSERT ends the test when the solve failed and prints the solver's message, so the checks
    // below do not run on an empty result.
    ASSERT_EQ(t.outcome, Outcome::Solved) << t.message;
    // The default speed is 20 m/s, so t = 100 / 20 = 5 s.
    EXPECT_EQ(t.value, 5.0);
    EXPECT_EQ(t.unit, "s");
    EXPECT_EQ(t.phrase, "elapsed time");
    // A default that was used is listed after the givens, in si as well as in used_inputs, so the
    // result shows every number that went into it.
    EXPECT_EQ(t.si, si({{"d", 100.0}, {"v", 20.0}}));
    EXPECT_EQ(t.assumptions, (std::vector<std::string>{"constant speed", "a typical car"}));
    // The text "default: ..." takes the place of the user's own words and tells a reader that v
    // was assumed, not given.
    EXPECT_EQ(t.used_inputs,
              (std::vector<InputEcho>{{"d", "m", 100.0, "100 m"}, {"v", "m/s", 20.0, "default: a typical car"}}));

    // Asked for, the defaulted symbol is computed instead.
    const SolveResult v = run("motion", R"({"d": "100 m", "t": "4 s"})", "speed");
    ASSERT_EQ(v.outcome, Outcome::Solved) << v.message;
    // 100 m in 4 s gives 25 m/s. The default of 20 plays no part, so its assumption "a typical
    // car" must be absent from the list.
    EXPECT_EQ(v.value, 25.0);
    EXPECT_EQ(v.assumptions, std::vector<std::string>{"constant speed"});

    // Given, the default is not used either.
    const SolveResult d = run("motion", R"({"t": "2 s", "v": "3 m/s"})");
    // Here d is the unknown: 3 m/s for 2 s gives 6 m. The default 20 would have given 40.
    EXPECT_EQ(d.value, 6.0);
    EXPECT_EQ(d.assumptions, std::vector<std::string>{"constant speed"});
}

TEST_F(FormulaRoadTest, DefaultsWithoutAssumptionOrReadableUnit) {
    // A default without an assumption text is named by its symbol; 25 °C is
    // an absolute temperature.
    const SolveResult e = run("thermal", R"({"T": "25 °C"})");
    ASSERT_EQ(e.outcome, Outcome::Solved) << e.message;
    // The default k is 2 J/K and 25 °C becomes 25 + 273.15 = 298.15 K. EXPECT_DOUBLE_EQ allows a
    // few units in the last place, since 298.15 has no exact binary form.
    EXPECT_DOUBLE_EQ(*e.value, 2 * 298.15);
    EXPECT_EQ(e.unit, "J");
    EXPECT_EQ(e.phrase, "energy");
    // The assumption falls back to "default k", but the echo below has no such fallback: its text
    // is "default: " with nothing after it.
    EXPECT_EQ(e.assumptions, std::vector<std::string>{"default k"});
    EXPECT_EQ(e.used_inputs,
              (std::vector<InputEcho>{{"T", "K", 298.15, "25 °C"}, {"k", "J/K", 2.0, "default: "}}));

    // A default whose unit cannot be read leaves its symbol unknown.
    EXPECT_EQ(run("warming", R"({"dT": "20 °C"})").message,
              "warming needs k (heat_capacity, J/K). Example: solve('warming', k='... J/K', dT='... K').");
    // A temperature difference takes no offset.
    const SolveResult q = run("warming", R"({"dT": "20 °C", "k": "3 J/K"})");
    ASSERT_EQ(q.outcome, Outcome::Solved) << q.message;
    // 20 °C counts as a step of 20 K, so the result is 20 * 3 = 60. With the offset added it would
    // be 293.15 * 3.
    EXPECT_EQ(q.value, 60.0);
    EXPECT_EQ(q.si, si({{"dT", 20.0}, {"k", 3.0}}));
}

// ---- Reading the inputs -------------------------------------------------------

TEST_F(FormulaRoadTest, UnitsAreConvertedAndBadOnesRefused) {
    // The first b is a bare 1.5 and the second a text in km. The expected si shows b ahead of c
    // with the value of the second, so the replacement happens in place and is not appended.
    const SolveResult mm = run("rod_sum", R"({"b": 1.5, "c": "2500 mm", "b": "1.23456789 km"})");
    ASSERT_EQ(mm.outcome, Outcome::Solved) << mm.message;
    // A symbol given twice keeps the later value and its first place.
    EXPECT_EQ(mm.si, si({{"b", 1.23456789 * 1000}, {"c", 2.5}}));
    // The echo is rebuilt with six significant digits in the unit that was given, so 1.23456789 km
    // shows as 1.23457 km. The value used for solving keeps all its digits, as the si check above
    // shows.
    EXPECT_EQ(mm.used_inputs[0].text, "1.23457 km");
    EXPECT_EQ(run("rod_sum", R"({"b": 2, "c": 1})").used_inputs[0].text, "2 m");

    struct Row {
        const char* inputs;
        const char* message;
    };
    // Only the first row gives c. In the others a bad b is reported before the missing c is asked
    // for. A readable unit of the wrong kind has its own message, while an unknown unit reads like
    // plain text. In the last row 1e308 fits a double, but times 1000 it overflows.
    const Row cases[] = {
        {R"({"b": "3 kg", "c": "1 m"})", "b is a length: its unit must be like m, not 'kg'."},
        {R"({"b": "three metres"})", "cannot read b='three metres': give a number and a unit of length (e.g. '3 m')."},
        {R"({"b": "3 parsecs"})", "cannot read b='3 parsecs': give a number and a unit of length (e.g. '3 m')."},
        {R"({"b": [3]})", "cannot read b=[3]: give a number and a unit of length (e.g. '3 m')."},
        {R"({"b": "1e308 km"})", "b='1e308 km' is not a number."},
    };
    for (const Row& c : cases) {
        const SolveResult r = run("rod_sum", c.inputs);
        EXPECT_EQ(r.outcome, Outcome::InvalidInput) << c.inputs;
        EXPECT_EQ(r.message, c.message);
    }
    // The first bad input ends the solve, before a later unknown name.
    EXPECT_EQ(run("rod_sum", R"({"b": "3 s", "w": 1})").message, "b is a length: its unit must be like m, not 's'.");
}

// ---- The solver's answers -----------------------------------------------------

TEST_F(FormulaRoadTest, SolverRefusalsBecomeOutcomesWithTheFormulaName) {
    // A refusal by the solver still reports which symbol it was solving for, so each row states
    // solved_for next to the outcome and message.
    struct Row {
        const char* key;
        const char* inputs;
        std::optional<std::string_view> target;
        Outcome outcome;
        const char* solved_for;
        const char* message;
    };
    // A negative t is blamed on the input itself, before any d is shown. For the gap both inputs
    // are fine, but 1 - 2 = -1 breaks the rule that x is positive, so the result is blamed. The
    // growth result, near 1e434, is past the largest double, so it is reported by its power of ten
    // and not as infinity.
    const Row cases[] = {
        {"motion", R"({"t": "-1 s"})", std::nullopt, Outcome::InvalidInput, "d",
         "Uniform motion: elapsed time (t) must be greater than zero, but it was given as -1 s. Check this input."},
        {"square", R"({"s": 4})", std::nullopt, Outcome::Ambiguous, "x",
         "Square: these inputs allow 2 values of number (x): 2, -2. The formula alone cannot choose between them; "
         "use a capability or a condition that tells them apart."},
        {"square", R"({"x": 3})", "s", Outcome::InvalidInput, "s",
         "Square: with these inputs, no real value of number (s) satisfies the formula (it would need, for example, "
         "the square root or logarithm of a negative number, or a division by zero). These inputs cannot all hold at "
         "once: check each value and its unit."},
        {"gap", R"({"y": "1 m", "z": "2 m"})", std::nullopt, Outcome::InvalidInput, "x",
         "Gap: with these inputs, gap (x) would come out as -1 m, which is impossible: it must be greater than zero. "
         "These inputs cannot all hold at once: check each value and its unit."},
        {"growth", R"({"r": 1000})", std::nullopt, Outcome::OutOfScope, "N",
         "Growth: with these inputs, population ratio (N) comes out at about 1e434, larger than the largest number "
         "this program can represent (about 1e308)."},
    };
    for (const Row& c : cases) {
        const SolveResult r = run(c.key, c.inputs, c.target);
        EXPECT_EQ(r.outcome, c.outcome) << c.key << " " << c.inputs;
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.solved_for, c.solved_for);
        // A refused solve carries no number, target or name in its fields. The formula's name
        // appears in the message instead, and callers must look at the outcome before reading the
        // value.
        EXPECT_FALSE(r.value.has_value());
        EXPECT_FALSE(r.target.has_value());
        EXPECT_TRUE(r.name.empty());
    }
    // The SI inputs survive a refusal, including the default v that the user never typed.
    EXPECT_EQ(run("motion", R"({"t": "-1 s"})").si, si({{"t", -1.0}, {"v", 20.0}}));
}

TEST_F(FormulaRoadTest, CancellationLeavesFewOrNoCertainDigits) {
    // y - z with z = 1: the rounding of y and z leaves about 1.3e-15 of
    // uncertainty, so the relative uncertainty of the gap grows as y nears 1.
    const std::string tail =
        " Give the inputs with more significant digits, or check that they are not almost equal by mistake.";
    // The message is a std::string here, not a char pointer, because each row joins the shared
    // tail to its own text.
    struct Row {
        const char* y;
        std::string message;
    };
    // The digit counts match -log10 of the relative uncertainty, rounded down: 1.3e-5 gives 4.9,
    // so 4 digits; 0.0013 gives 2.9, so 2; 0.013 gives 1.9, so 1. Below 2 digits the message no
    // longer quotes an approximate value.
    const Row cases[] = {
        // about 1.3e-5: 4 digits, just past the limit
        {"1.0000000001 m", "Gap: with these inputs only about 4 significant digits of gap (x) are certain (nearly "
                           "equal quantities cancel in the formula): gap \u2248 1e-10 m." + tail},
        // about 0.0013: 2 digits
        {"1.000000000001 m", "Gap: with these inputs only about 2 significant digits of gap (x) are certain (nearly "
                             "equal quantities cancel in the formula): gap \u2248 1e-12 m." + tail},
        // about 0.013: fewer than 2 digits
        {"1.0000000000001 m",
         "Gap: with these inputs gap (x) cannot be computed reliably: nearly equal quantities cancel in the formula." +
             tail},
    };
    for (const Row& c : cases) {
        // The JSON text is joined by hand, so y must not contain a quote or a backslash.
        const SolveResult r = run("gap", "{\"y\": \"" + std::string(c.y) + "\", \"z\": \"1 m\"}");
        EXPECT_EQ(r.outcome, Outcome::OutOfScope) << c.y;
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.solved_for, "x");
        // Both inputs stay in the result although the value is withheld, so the nearly equal pair
        // can be shown.
        EXPECT_EQ(r.si.size(), 2u);
        EXPECT_FALSE(r.value.has_value());
        EXPECT_TRUE(r.name.empty());
    }
    // About 1.3e-6: the value is trusted.
    const SolveResult fine = run("gap", R"({"y": "1.000000001 m", "z": "1 m"})");
    EXPECT_EQ(fine.outcome, Outcome::Solved) << fine.message;
    // The tolerance is needed because 1.000000001 is rounded to a double, with an error of up to
    // about 1.1e-16, and subtracting 1 leaves that error in the gap.
    EXPECT_NEAR(*fine.value, 1e-9, 1e-15);
    // Closer still, no digit survives and the gap could be 0, which a
    // positive quantity cannot be.
    EXPECT_EQ(run("gap", R"({"y": "1.000000000000001 m", "z": "1 m"})").message,
              "Gap: with these inputs, gap (x) would come out as 0 m, which is impossible: it must be greater than "
              "zero. These inputs cannot all hold at once: check each value and its unit.");
}

// The formula's units disagree whatever the user gives, so the outcome is InternalError and not
// InvalidInput. Unlike the solver's refusals above, this result keeps its name and unit, and only
// the value is held back.
TEST_F(FormulaRoadTest, InconsistentDimensionsWithholdTheValue) {
    const SolveResult r = run("loose", R"({"b": "2 s"})");
    EXPECT_EQ(r.outcome, Outcome::InternalError);
    EXPECT_EQ(r.message, "Loose: the formula's units do not agree, so no value is shown.");
    EXPECT_FALSE(r.value.has_value());
    EXPECT_EQ(r.unit, "m");
    EXPECT_EQ(r.solved_for, "a");
    EXPECT_EQ(r.name, "Loose");
    EXPECT_EQ(r.si, si({{"b", 2.0}}));
}

// ---- Physical formulas and special forms ---------------------------------------

TEST_F(FormulaRoadTest, KineticEnergyIsSolvedEitherWay) {
    SolveResult r = run("kinetic", R"({"E": "100 J", "m": "2 kg"})");
    ASSERT_EQ(r.outcome, Outcome::Solved) << r.message;
    // v = sqrt(2 * 100 / 2) = 10, exact in binary.
    EXPECT_EQ(r.value, 10.0);  // the negative root is refused by the sign of v
    EXPECT_EQ(r.unit, "m/s");
    EXPECT_EQ(r.solved_for, "v");
    r = run("kinetic", R"({"m": "2000 g", "v": "36 km/h"})");
    ASSERT_EQ(r.outcome, Outcome::Solved) << r.message;
    // 2000 g is 2 kg and 36 km/h is 10 m/s, so E = 0.5 * 2 * 10 * 10 = 100 J.
    EXPECT_EQ(r.value, 100.0);
    EXPECT_EQ(r.unit, "J");
    EXPECT_EQ(r.si, si({{"m", 2.0}, {"v", 10.0}}));

    // E and v are both unknown. E is the lhs and becomes the target, so only v is asked for.
    EXPECT_EQ(run("kinetic", R"({"m": "2 kg"})").message,
              "kinetic needs v (speed, m/s). Example: solve('kinetic', m='... kg', v='... m/s').");
    // The formula would need v squared to be 2 * -100 / 2 = -100. The refusal is about v having no
    // real value, not about the sign of E, unlike the negative time in the motion formula.
    r = run("kinetic", R"({"E": "-100 J", "m": "2 kg"})");
    EXPECT_EQ(r.outcome, Outcome::InvalidInput);
    EXPECT_EQ(r.message,
              "Kinetic energy: with these inputs, no real value of speed (v) satisfies the formula (it would need, for "
              "example, the square root or logarithm of a negative number, or a division by zero). These inputs "
              "cannot all hold at once: check each value and its unit.");
    EXPECT_EQ(run("kinetic", R"({"E": "100 kg", "m": "2 kg"})").message,
              "E is a energy: its unit must be like J, not 'kg'.");
}

TEST_F(FormulaRoadTest, IdealGasUsesTheDefaultConstantAndSaysSo) {
    // 1 mol at 0 °C in 22.4 L: p = 8.314462618 * 273.15 / 0.0224 Pa.
    SolveResult r = run("ideal_gas", R"({"V": "22.4 L", "n": "1 mol", "T": "0 °C"})");
    ASSERT_EQ(r.outcome, Outcome::Solved) << r.message;
    EXPECT_NEAR(*r.value, 101388.19036190627, 1e-8);
    EXPECT_EQ(r.unit, "Pa");
    // The default R comes last here, after the three givens in the order of the call.
    EXPECT_EQ(r.si, si({{"V", 0.0224}, {"n", 1.0}, {"T", 273.15}, {"R", 8.314462618}}));
    EXPECT_EQ(r.assumptions, (std::vector<std::string>{"the gas behaves ideally", "R is the molar gas constant"}));
    r = run("ideal_gas", R"({"p": "101.325 kPa", "n": "1 mol", "T": "273.15 K"})");
    ASSERT_EQ(r.outcome, Outcome::Solved) << r.message;
    // Solved for V this time: 8.314462618 * 273.15 / 101325, with 101.325 kPa first converted to
    // Pa.
    EXPECT_NEAR(*r.value, 0.022413969544601037, 1e-15);
    EXPECT_EQ(r.unit, "m^3");

    r = run("ideal_gas", R"({"V": "22.4 L", "n": "1 mol"})");
    EXPECT_EQ(r.outcome, Outcome::NeedsInput);
    // Only T is asked for, because R has a default. The example still shows R, since it lists
    // every symbol except the target p.
    EXPECT_EQ(r.message, "ideal_gas needs T (temperature, K). Example: solve('ideal_gas', V='... m^3', n='... mol', "
                         "R='... J/(mol*K)', T='... K').");
    // Zero moles is refused as invalid input. Only the outcome is pinned, so the wording may
    // change without breaking this check.
    r = run("ideal_gas", R"({"V": "22.4 L", "n": "0 mol", "T": "300 K"})");
    EXPECT_EQ(r.outcome, Outcome::InvalidInput);
}

TEST_F(FormulaRoadTest, LambertWFormAndItsDomain) {
    // The results fit y = x * e^x: y = 1 gives x = 0.567..., and x = 1 gives y = e.
    SolveResult r = run("product_log", R"({"y": "1"})");
    ASSERT_EQ(r.outcome, Outcome::Solved) << r.message;
    EXPECT_NEAR(*r.value, 0.5671432904097838, 1e-15);  // the omega constant
    EXPECT_EQ(run("product_log", R"({"x": "1"})").value, 2.718281828459045);
    // Below -1/e there is no real x.
    r = run("product_log", R"({"y": "-1"})");
    // The smallest value of x * e^x is -1/e, about -0.368, so y = -1 cannot be reached. The solver
    // still names x as the symbol it tried to compute.
    EXPECT_EQ(r.outcome, Outcome::InvalidInput);
    EXPECT_EQ(r.solved_for, "x");
}

TEST_F(FormulaRoadTest, RemovableSingularityIsRefusedAtThePointAndWarnedNearIt) {
    // The values fit (x^2 - 1) / (x - 1), which equals x + 1 away from x = 1: here 8 / 2 = 4.
    EXPECT_EQ(run("quotient", R"({"x": "3"})").value, 4.0);
    // 0/0 at x = 1: the formula as written has no value there.
    EXPECT_EQ(run("quotient", R"({"x": "1"})").outcome, Outcome::InvalidInput);
    // The same sentence as in the gap test, so rewording the advice means changing both.
    const std::string tail =
        " Give the inputs with more significant digits, or check that they are not almost equal by mistake.";
    EXPECT_EQ(run("quotient", R"({"x": "1.00000000001"})").message,
              "Quotient: with these inputs only about 3 significant digits of number (y) are certain (nearly equal "
              "quantities cancel in the formula): number \u2248 2." + tail);
    // x - 1 shrinks from 1e-11 to 1e-13, a factor of 100, which costs two of the roughly 3 certain
    // digits. That leaves fewer than 2, so no approximate value is quoted, although the true limit
    // is close to 2.
    const SolveResult r = run("quotient", R"({"x": "1.0000000000001"})");
    EXPECT_EQ(r.outcome, Outcome::OutOfScope);
    EXPECT_EQ(r.message, "Quotient: with these inputs number (y) cannot be computed reliably: nearly equal "
                         "quantities cancel in the formula." + tail);
}

}  // namespace
}  // namespace qo
