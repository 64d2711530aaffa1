// Tests of resolving symbols and reading quantities.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/checks.h"
#include "qo/pack/pack.h"

namespace qo {
namespace {

// Checks the helpers around solving a formula: finding the symbol a text means, splitting a
// quantity into number and unit, and wording failures, hints and echoes of the inputs. The tests
// build small symbol lists with symbol() and take units from the pack made by kinds_pack(), then
// compare whole results, so a changed word or digit in a message fails. An absent result, such as
// nullopt or an empty sentence, is part of what is checked and is spelled out in the tables.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The defaults are the neutral choices: role "plain" is the one a bare "speed/" falls back to, and
// sign "any" sets no condition on the value.
FormulaSymbol symbol(std::string name, std::string kind, std::string role = "plain", std::string sign = "any",
                     std::string desc = "") {
    FormulaSymbol s;
    s.name = std::move(name);
    s.kind = std::move(kind);
    s.role = std::move(role);
    s.sign = std::move(sign);
    s.desc = std::move(desc);
    return s;
}

// Kinds such as "time", "missing" and "unknown_kind" are used by symbols in the tests but are not
// entered here, which is how the tests reach the case of a kind without a unit. The unit "1" of
// "ratio" matters too: failure sentences drop it, while value_with_unit and the input hints print
// it.
Pack kinds_pack() {
    Pack pack;
    pack.kinds["speed"] = QuantityKind{"speed", "m/s", {}, false};
    pack.kinds["length"] = QuantityKind{"length", "m", {}, false};
    pack.kinds["ratio"] = QuantityKind{"ratio", "1", {}, false};
    pack.kinds["growth_rate"] = QuantityKind{"growth_rate", "1/s", {}, false};
    pack.kinds["reaction_rate"] = QuantityKind{"reaction_rate", "mol/s", {}, false};
    return pack;
}

// ---- resolve_symbol --------------------------------------------------------

TEST(ChecksResolveSymbol, RulesInOrder) {
    // The three labels differ in how their role meets the symbols below: no speed symbol is
    // "final", u is "initial", and the only length symbol has the role "travelled" instead of
    // "plain".
    Pack pack = kinds_pack();
    pack.labels["final speed"] = Label{"speed", "final"};
    pack.labels["start speed"] = Label{"speed", "initial"};
    pack.labels["distance"] = Label{"length", "plain"};
    // v and u share the kind "speed", so the kind alone cannot pick one of them; "length" and
    // "reaction_rate" have one symbol each and can be found by kind.
    const std::vector<FormulaSymbol> symbols = {
        symbol("v", "speed", "plain", "any", "Speed"), symbol("u", "speed", "initial"),
        symbol("k", "reaction_rate", "plain", "any", "rate constant"), symbol("s", "length", "travelled"),
        symbol("t", "time", "plain", "any", "Elapsed Time")};
    struct Case {
        const char* text;
        std::optional<std::string> name;
    };
    const std::vector<Case> cases = {
        {"v", "v"},
        {"speed/initial", "u"},
        {"speed/", "v"},            // no role means plain
        {"speed/final", std::nullopt},  // a slash decides, even with no match
        {"Speed/initial", std::nullopt},  // kind and role are compared as written
        {"/", std::nullopt},
        {"  Reaction_Rate ", "k"},  // trimmed, lower-cased, then spaces to underscores
        {"reaction rate", "k"},
        {"length", "s"},
        {"Speed", "v"},             // two symbols of kind speed: decided by the description
        {"speed", "v"},
        {"final speed", std::nullopt},  // label role absent, two symbols of the kind
        {"start speed", "u"},
        {"distance", "s"},          // label role absent, one symbol of the kind
        {"elapsed_time", "t"},      // description, lower-cased on both sides
        {"ELAPSED TIME", "t"},
        {"rate constant", "k"},
        {"nothing", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(resolve_symbol(symbols, pack, c.text), c.name) << c.text;
    // Without symbols the kind/role form has nothing to match and gives no name.
    EXPECT_EQ(resolve_symbol({}, pack, "speed/"), std::nullopt);
}

TEST(ChecksResolveSymbol, LabelDecidesOverDescriptions) {
    Pack pack = kinds_pack();
    pack.labels["rate"] = Label{"speed", "final"};
    // Two symbols of the label's kind, none with its role: none, even though
    // a description matches the text.
    const std::vector<FormulaSymbol> symbols = {symbol("v", "speed"), symbol("u", "speed", "initial"),
                                                symbol("r", "ratio", "plain", "any", "rate")};
    EXPECT_EQ(resolve_symbol(symbols, pack, "rate"), std::nullopt);
    // Two descriptions alike: none.
    const std::vector<FormulaSymbol> twins = {symbol("a", "x", "plain", "any", "Rate"),
                                              symbol("b", "y", "plain", "any", "rate")};
    // A fresh pack is used because the label "rate" added above would decide before the
    // descriptions are looked at. The two descriptions differ only in case, so they tie.
    EXPECT_EQ(resolve_symbol(twins, kinds_pack(), "rate"), std::nullopt);
}

// ---- read_quantity ---------------------------------------------------------

TEST(ChecksReadQuantity, Texts) {
    struct Case {
        const char* text;
        std::optional<Quantity> q;
    };
    // The longest leading part that forms a number is the value, and the trimmed rest is the unit.
    // An exponent needs digits, so "2e+" is 2 with the unit "e+", and a comma ends the number, so
    // "5,000 m" is 5 with the unit ",000 m". Underflow is accepted as zero ("1e-400 m") but
    // overflow is refused.
    const std::vector<Case> cases = {
        {"3.5 kg", Quantity{3.5, "kg"}},
        {"  -2e-3m", Quantity{-0.002, "m"}},
        {"12.", Quantity{12.0, "s"}},
        {".5", Quantity{0.5, "s"}},
        {"+4", Quantity{4.0, "s"}},
        {"-.25 s", Quantity{-0.25, "s"}},
        {"2e", Quantity{2.0, "e"}},
        {"2e+", Quantity{2.0, "e+"}},
        {"1e5", Quantity{100000.0, "s"}},
        {"1E+2 mol / L ", Quantity{100.0, "mol / L"}},
        {"\u00a07\u2003km\u3000", Quantity{7.0, "km"}},
        {"1e-400 m", Quantity{0.0, "m"}},
        {"5,000 m", Quantity{5.0, ",000 m"}},
        {"e5 m", std::nullopt},
        {"abc", std::nullopt},
        {"kg", std::nullopt},
        {"", std::nullopt},
        {"  \t ", std::nullopt},
        {".", std::nullopt},
        {"- 3", std::nullopt},
        {"inf m", std::nullopt},
        // An overflowing number never reaches the unit conversion.
        {"1e999 m", std::nullopt},
        {"-1e400", std::nullopt},
    };
    // The second argument is the unit assumed when nothing follows the number, which is where "s"
    // in the expected values comes from.
    for (const Case& c : cases) EXPECT_EQ(read_quantity(InputValue::Text{c.text}, "s"), c.q) << c.text;
}

TEST(ChecksReadQuantity, OtherVariants) {
    // Numbers that arrive without text take the default unit. The extra parentheses keep the comma
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(read_quantity(InputValue::Integer{-7}, "K"), (Quantity{-7.0, "K"}));
    EXPECT_EQ(read_quantity(InputValue::Float{2.5}, ""), (Quantity{2.5, ""}));
    // A value still held as JSON is refused whatever it contains, even a plain 3 or the readable
    // text "3 K".
    EXPECT_EQ(read_quantity(InputValue::Json{json::Value::number_text("3")}, "K"), std::nullopt);
    EXPECT_EQ(read_quantity(InputValue::Json{json::Value::string("3 K")}, "K"), std::nullopt);
    // An unreadable JSON number arrives as NaN; it is refused, as infinities are.
    for (double x : {nan, inf, -inf}) EXPECT_EQ(read_quantity(InputValue::Float{x}, "K"), std::nullopt) << x;
}

// ---- failure_message -------------------------------------------------------

struct FailureCase {
    UnknownResult result;
    // Empty when there is nothing to report: a value was found, no rejected values are listed, or
    // the symbol is not in the formula.
    std::string sentence;
};

TEST(ChecksFailureMessage, EverySentence) {
    const Pack pack = kinds_pack();
    // A symbol is called by its description if it has one, otherwise by its kind with spaces for
    // underscores. The signs cover "greater than zero", "zero or more" and no condition, and the
    // kind of w is not in the pack, so it has no unit to print.
    const std::vector<FormulaSymbol> symbols = {symbol("v", "speed", "plain", "positive", "final speed"),
                                                symbol("r", "growth_rate", "plain", "nonnegative"),
                                                symbol("q", "ratio"), symbol("w", "unknown_kind")};
    // The text the user gave for r replaces the number and its unit in the sentence: "-3 per hour"
    // is quoted, not -1 1/s. v has no such text and is shown as -3 m/s.
    const InputTexts texts{{"r", "-3 per hour"}};
    const std::string c = "These inputs cannot all hold at once: check each value and its unit.";
    // The number in OutOfRange is a power of ten, shown rounded down: -320.2 gives 1e-321, 400.3
    // gives 1e400 and -0.5 gives 1e-1. Its sign chooses between "smaller" and "larger", with both
    // zeros on the "larger" side. OutOfRangeWrongSign puts the sign of the value first, so -1 with
    // 350.0 reads -1e350. AllRejected reports the first of its values, here -2.345678 as -2.346.
    const std::vector<FailureCase> cases = {
        {UnknownResult::Found{1, 0}, ""},
        {UnknownResult::InputOutsideSign{-3, "v"},
         "final speed (v) must be greater than zero, but it was given as -3 m/s. Check this input."},
        {UnknownResult::InputOutsideSign{-1, "r"},
         "growth rate (r) must be zero or more, but it was given as -3 per hour. Check this input."},
        {UnknownResult::InputOutsideSign{0.000123456, "q"},
         "ratio (q) must be valid, but it was given as 0.0001235. Check this input."},
        {UnknownResult::AllRejected{"v", {-2.345678, 5}},
         "with these inputs, final speed (v) would come out as -2.346 m/s, which is impossible: it must be greater "
         "than zero. " + c},
        {UnknownResult::AllRejected{"v", {}}, ""},
        {UnknownResult::NoForm{"q"},
         "with these inputs, no real value of ratio (q) satisfies the formula (it would need, for example, the "
         "square root or logarithm of a negative number, or a division by zero). " + c},
        {UnknownResult::SeveralValues{"v", {1, 2.5, 1e-7}},
         "these inputs allow 3 values of final speed (v): 1 m/s, 2.5 m/s, 1e-07 m/s. The formula alone cannot "
         "choose between them; use a capability or a condition that tells them apart."},
        {UnknownResult::OutOfRange{-320.2, "v"},
         "with these inputs, final speed (v) comes out at about 1e-321 m/s, smaller than the smallest number this "
         "program can represent (about 1e-308): it is effectively zero."},
        {UnknownResult::OutOfRange{400.3, "q"},
         "with these inputs, ratio (q) comes out at about 1e400, larger than the largest number this program can "
         "represent (about 1e308)."},
        {UnknownResult::OutOfRange{0.0, "w"},
         "with these inputs, unknown kind (w) comes out at about 1e0, larger than the largest number this program "
         "can represent (about 1e308)."},
        {UnknownResult::OutOfRange{-0.0, "w"},
         "with these inputs, unknown kind (w) comes out at about 1e0, larger than the largest number this program "
         "can represent (about 1e308)."},
        {UnknownResult::OutOfRange{-0.5, "r"},
         "with these inputs, growth rate (r) comes out at about 1e-1 1/s, smaller than the smallest number this "
         "program can represent (about 1e-308): it is effectively zero."},
        {UnknownResult::Unreliable{"r"},
         "with these inputs growth rate (r) cannot be computed reliably: nearly equal quantities cancel in the "
         "formula and no digit of the result survives in double precision. Check each value and its unit."},
        {UnknownResult::OutOfRangeWrongSign{-1, 350.0, "v"},
         "with these inputs, final speed (v) would come out at about -1e350 m/s, which is impossible: it must be "
         "greater than zero. " + c},
        {UnknownResult::OutOfRangeWrongSign{1, -400.0, "r"},
         "with these inputs, growth rate (r) would come out at about 1e-400 1/s, which is impossible: it must be zero "
         "or more. " + c},
        {UnknownResult::NoForm{"zz"}, ""},  // not a symbol of the formula
    };
    for (const FailureCase& fc : cases) EXPECT_EQ(failure_message(symbols, pack, fc.result, texts), fc.sentence);
}

// ---- texts and lists -------------------------------------------------------

TEST(ChecksTexts, ValuesAndHints) {
    // Four significant figures are kept. An empty unit leaves no trailing space, and 12345,
    // exactly halfway between two candidates, is rounded to the even digit, 1.234e+04.
    EXPECT_EQ(value_with_unit(0.000123456, "m"), "0.0001235 m");
    EXPECT_EQ(value_with_unit(2, ""), "2");
    EXPECT_EQ(value_with_unit(12345.0, "1"), "1.234e+04 1");
    // Lists of values use six significant figures rather than four, and a NaN is printed instead
    // of being refused.
    EXPECT_EQ(values_text(std::vector<double>{1.0 / 3.0, 1e6, nan}), (std::vector<std::string>{"0.333333", "1e+06", "nan"}));

    const Pack pack = kinds_pack();
    const std::vector<FormulaSymbol> symbols = {symbol("v", "speed"), symbol("x", "missing"), symbol("q", "ratio")};
    // The symbol being solved for is left out of the hints. A kind missing from the pack still
    // gets a hint, with nothing after the dots but the space.
    EXPECT_EQ(missing_input_hints(symbols, pack, "v"), (std::vector<std::string>{"x='... '", "q='... 1'"}));
    // An empty name matches no symbol, so the hints cover the whole formula.
    EXPECT_EQ(missing_input_hints(symbols, pack, ""),
              (std::vector<std::string>{"v='... m/s'", "x='... '", "q='... 1'"}));

    Formula f;
    f.symbols = {symbol("v", "speed", "plain", "any", "final speed"), symbol("r", "growth_rate")};
    const std::vector<std::string> names = {"r", "v"};
    // The result follows the order of the names asked for, not that of the formula. r has no
    // description and falls back to its kind, which keeps its underscore here, unlike in the
    // failure sentences.
    EXPECT_EQ(input_descriptions(names, f, pack),
              (std::vector<std::string>{"r (growth_rate, 1/s)", "v (final speed, m/s)"}));
    const std::vector<std::string> stray = {"v", "nope"};
    // One name that is no symbol of the formula voids the whole list; no partial list is returned.
    EXPECT_EQ(input_descriptions(stray, f, pack), std::nullopt);
}

TEST(ChecksLists, EchoPairsAndNames) {
    const Pack pack = kinds_pack();
    Formula f;
    f.symbols = {symbol("v", "speed"), symbol("r", "growth_rate")};
    // z has a value but is no symbol of the formula. That is accepted, and it is echoed with an
    // empty unit.
    const Bindings bindings{{"v", 3.0}, {"r", 0.25}, {"z", -1.0}};
    const InputTexts texts{{"v", "3 m/s"}};
    const std::vector<std::string> names = {"v", "z", "r"};
    // The last field is the text the user gave, empty for an input that came without one.
    EXPECT_EQ(inputs_echo(names, f, pack, bindings, texts),
              (std::vector<InputEcho>{{"v", "m/s", 3.0, "3 m/s"}, {"z", "", -1.0, ""}, {"r", "1/s", 0.25, ""}}));
    EXPECT_EQ(si_pairs(names, bindings), (std::vector<SiValue>{{"v", 3.0}, {"z", -1.0}, {"r", 0.25}}));
    const std::vector<std::string> unbound = {"v", "w"};
    // A name without a binding voids both lists, although v alone could have been answered.
    EXPECT_EQ(inputs_echo(unbound, f, pack, bindings, texts), std::nullopt);
    EXPECT_EQ(si_pairs(unbound, bindings), std::nullopt);

    EXPECT_EQ(kind_unit(pack, "speed"), "m/s");
    EXPECT_EQ(kind_unit(pack, "ratio"), "1");
    // An unknown kind gives an empty unit, which differs from the "1" of a known kind without
    // dimension.
    EXPECT_EQ(kind_unit(pack, "number"), "");
    // The result points into the list that was passed, so it is valid only as long as that list is
    // neither changed nor destroyed.
    EXPECT_EQ(find_symbol(f.symbols, "r"), &f.symbols[1]);
    // Symbol names are compared with their case, since r and R can be different quantities in one
    // formula.
    EXPECT_EQ(find_symbol(f.symbols, "R"), nullptr);

    const std::vector<std::string> all = {"a", "b", "a", "c_d"};
    // Both occurrences of "a" are removed, not just the first.
    EXPECT_EQ(names_except(all, "a"), (std::vector<std::string>{"b", "c_d"}));
    EXPECT_EQ(names_except(all, std::nullopt), all);
    // Repeated names and their order are kept; only underscores change.
    EXPECT_EQ(spaced_names(all), (std::vector<std::string>{"a", "b", "a", "c d"}));
}

}  // namespace
}  // namespace qo
