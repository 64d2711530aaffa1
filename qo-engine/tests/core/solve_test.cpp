// Tests of the solve entry.
#include "qo/core/solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "qo/core/number_format.h"
#include "qo/core/solve_result_json.h"
#include "qo/json/json_reader.h"
#include "qo/pack/pack_loader.h"
#include "../pack/fixture_pack.h"

namespace qo {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

Pack load_solve_pack() { return test::load_fixture("solve_pack.json"); }

// The named inputs of a JSON inputs object, as a request would give them.
std::vector<NamedInput> inputs(std::string_view object) {
    auto parsed = json::parse_json(object, {json::DuplicateKeys::Keep});
    EXPECT_TRUE(parsed.has_value()) << object;
    auto named = named_inputs_from_json(parsed ? *parsed : json::Value());
    EXPECT_TRUE(named.has_value()) << object;
    return named ? std::move(*named) : std::vector<NamedInput>{};
}

ExprNode expr(std::string_view json_text) {
    auto parsed = json::parse_json(json_text);
    EXPECT_TRUE(parsed.has_value()) << json_text;
    auto node = ExprNode::from_json(parsed ? *parsed : json::Value());
    EXPECT_TRUE(node.has_value()) << json_text;
    return node ? std::move(*node) : ExprNode(ExprNode::Num{});
}

Procedure& procedure_of(Pack& pack, std::string_view key) {
    for (Procedure& p : pack.procedures) {
        if (p.key == key) return p;
    }
    ADD_FAILURE() << "no procedure " << key;
    return pack.procedures.front();
}

// A runner that records what it was called with and answers as told.
struct RecordingRunner {
    std::string key;
    NativeArguments arguments;
    int calls = 0;
    NativeOutcome answer = NativeOutcome::Solved{{{"total", json::Value::number_text("42.0")}}, 0.0};
};

class SolveTest : public ::testing::Test {
protected:
    SolveTest() : pack(load_solve_pack()) {
        pack.native = [this](std::string_view key, const NativeArguments& arguments) {
            runner.key = key;
            runner.arguments = arguments;
            ++runner.calls;
            return runner.answer;
        };
    }

    SolveResult run(std::string_view key, std::string_view inputs_object) {
        const std::vector<NamedInput> named = inputs(inputs_object);
        return solve(pack, key, named);
    }

    // The number the runner received under `symbol`, NaN when none.
    double argument(std::string_view symbol) const {
        const auto found = runner.arguments.find(symbol);
        if (found == runner.arguments.end()) return nan;
        const auto* number = found->second.get_if<CoercedInput::Number>();
        return number != nullptr ? number->value : nan;
    }

    Pack pack;
    RecordingRunner runner;
};

void expect_invalid(const SolveResult& result, std::string_view message) {
    EXPECT_EQ(result.outcome, Outcome::InvalidInput) << result.message;
    EXPECT_EQ(result.message, message);
}

// ---- Dispatch ---------------------------------------------------------------

TEST_F(SolveTest, UnknownKeyIsRefusedWithFourKeys) {
    const SolveResult result = run("fx_Sum", "{}");
    expect_invalid(result, "unknown capability 'fx_Sum'");
    EXPECT_EQ(solve_result_json(result),
              R"({"outcome":"INVALID_INPUT","message":"unknown capability 'fx_Sum'","value":null,"unit":null})");
}

TEST_F(SolveTest, FormulaKeysGoToTheFormulaRoadAndProceduresComeFirst) {
    const SolveResult formula = run("fx_motion", R"({"v": "1 m"})");
    EXPECT_EQ(formula.outcome, Outcome::Solved) << formula.message;
    EXPECT_EQ(formula.value, 1.0);
    EXPECT_EQ(formula.solved_for, "d");
    EXPECT_EQ(formula.name, "Uniform motion");

    // "fx_rod" names both a procedure and a formula: the procedure answers.
    const SolveResult rod = run("fx_rod", R"({"a": "3 m", "b": "1 m"})");
    EXPECT_EQ(rod.outcome, Outcome::Solved) << rod.message;
    EXPECT_EQ(rod.name, "Rod");
}

// ---- Input names and required inputs ----------------------------------------

TEST_F(SolveTest, UndeclaredInputIsReportedBeforeMissingOnesAndLaterValues) {
    const char* const takes =
        "It takes: x (first term), y (second term), n (a whole count), k (repeat count), mode (speed mode), "
        "label (a short name), v (extra terms), m (a grid of terms), g (weighted links), flag (a switch), "
        "len (a length), temp (a temperature), dt (a temperature step), refuse (ask the runner to refuse), "
        "residual (the residual to report).";
    expect_invalid(run("fx_sum", R"({"X": 1, "y": "abc"})"), std::string("'X' is not an input of fx_sum. ") + takes);
    // A bad value before an undeclared name is reported first.
    expect_invalid(run("fx_sum", R"({"y": "abc", "X": 1})"), "y='abc' is not a number.");
    expect_invalid(run("fx_none", R"({"a": 1})"), "'a' is not an input of fx_none. It takes: .");
    EXPECT_EQ(runner.calls, 0);
}

TEST_F(SolveTest, MissingRequiredInputsAreNamedInDeclarationOrder) {
    SolveResult result = run("fx_sum", "{}");
    EXPECT_EQ(result.outcome, Outcome::NeedsInput);
    EXPECT_EQ(result.message,
              "fx_sum needs x, y (first term; second term). Example: solve('fx_sum', x=1, y=2).");
    EXPECT_FALSE(result.solved_for.has_value());
    EXPECT_TRUE(result.si.empty());

    result = run("fx_sum", R"({"y": 2, "k": 3})");
    EXPECT_EQ(result.outcome, Outcome::NeedsInput);
    EXPECT_EQ(result.message, "fx_sum needs x (first term). Example: solve('fx_sum', x=1, y=2).");
    EXPECT_EQ(runner.calls, 0);
}

// ---- Plain numbers ----------------------------------------------------------

TEST_F(SolveTest, PlainNumbersReadInEveryForm) {
    struct Case {
        const char* value;  // JSON
        double expected;
    };
    const Case cases[] = {
        {"7", 7.0},          {"2.5", 2.5},         {"-0.0", -0.0},      {"true", 1.0},     {"false", 0.0},
        {"\"1 2 . 5\"", 12.5}, {"\"3/4\"", 0.75},  {"\"1e3\"", 1000.0}, {"\" -4 \"", -4.0}, {"\"1/-8\"", -0.125},
        {"\"\\u00a02\"", 2.0},
    };
    for (const Case& c : cases) {
        const SolveResult result = run("fx_sum", std::string(R"({"x": )") + c.value + R"(, "y": 10})");
        ASSERT_EQ(result.outcome, Outcome::Solved) << c.value << ": " << result.message;
        EXPECT_EQ(argument("x"), c.expected) << c.value;
        EXPECT_EQ(std::signbit(argument("x")), std::signbit(c.expected)) << c.value;
        ASSERT_EQ(result.si.size(), 2u);
        EXPECT_EQ(result.si[0], (SiValue{"x", c.expected})) << c.value;
    }
}

TEST_F(SolveTest, UnreadableAndNonFiniteNumbersAreRefused) {
    // No procedure is ever handed an infinity or a NaN, however it is written.
    struct Case {
        const char* value;  // JSON
        const char* message;
    };
    const Case cases[] = {
        {"\"abc\"", "x='abc' is not a number."},
        {"\"1/0\"", "x='1/0' is not a number."},
        {"\"\"", "x='' is not a number."},
        {"\"inf\"", "x='inf' is not a number."},
        {"\"nan\"", "x='nan' is not a number."},
        {"\"inf/1\"", "x='inf/1' is not a number."},
        {"\"1e999\"", "x='1e999' is not a number."},
        {"\"1e308/1e-308\"", "x='1e308/1e-308' is not a number."},
        {"1e999", "x=nan is not a number."},  // an unreadable JSON number arrives as NaN
        {"null", "x=None is not a number."},
        {"[1]", "x=[1] is not a number."},
        {"{\"a\": 1}", "x={'a': 1} is not a number."},
    };
    for (const Case& c : cases) {
        const SolveResult result = run("fx_sum", std::string(R"({"y": 1, "x": )") + c.value + "}");
        expect_invalid(result, c.message);
        EXPECT_FALSE(result.solved_for.has_value()) << c.value;
    }
    EXPECT_EQ(runner.calls, 0);
}

TEST_F(SolveTest, NameGivenTwiceKeepsTheLaterValueAtItsFirstPlace) {
    const SolveResult result = run("fx_sum", R"({"x": 1, "y": 2, "x": 5})");
    ASSERT_EQ(result.outcome, Outcome::Solved) << result.message;
    EXPECT_EQ(result.si, (std::vector<SiValue>{{"x", 5.0}, {"y", 2.0}}));
    EXPECT_EQ(argument("x"), 5.0);
}

// ---- Numbers with units -----------------------------------------------------

TEST_F(SolveTest, NumbersOfAKindAreConvertedToSi) {
    struct Case {
        const char* symbol;
        const char* value;  // JSON
        double si;
    };
    const Case cases[] = {
        {"len", "\"2 km\"", 2000.0},
        {"len", "3", 3.0},                // the kind's unit by default
        {"len", "\"12.\"", 12.0},
        {"temp", "\"20 °C\"", 293.15},    // an offset unit
        {"dt", "\"5 °C\"", 5.0},          // a difference takes no offset
        {"dt", "\"5 K\"", 5.0},
    };
    for (const Case& c : cases) {
        const SolveResult result =
            run("fx_sum", std::string(R"({"x": 1, "y": 1, ")") + c.symbol + "\": " + c.value + "}");
        ASSERT_EQ(result.outcome, Outcome::Solved) << c.value << ": " << result.message;
        EXPECT_DOUBLE_EQ(argument(c.symbol), c.si) << c.value;
    }
}

TEST_F(SolveTest, NumbersOfAKindWithBadUnitsAreRefused) {
    struct Case {
        const char* input;  // JSON member
        const char* message;
    };
    const Case cases[] = {
        {R"("len": "3 kg")", "len is a length: its unit must be like m, not 'kg'."},
        {R"("dt": "2 m")", "dt is a temperature difference: its unit must be like K, not 'm'."},
        {R"("len": "abc")", "cannot read len='abc': give a number and a unit of length (e.g. '3 m')."},
        {R"("len": "3 furlongs")", "cannot read len='3 furlongs': give a number and a unit of length (e.g. '3 m')."},
        {R"("len": true)", "cannot read len=True: give a number and a unit of length (e.g. '3 m')."},
        {R"("len": 1e999)", "cannot read len=nan: give a number and a unit of length (e.g. '3 m')."},
        // Finite as written, infinite in SI.
        {R"("len": "1e308 km")", "len='1e308 km' is not a number."},
    };
    for (const Case& c : cases) {
        expect_invalid(run("fx_sum", std::string(R"({"x": 1, "y": 1, )") + c.input + "}"), c.message);
    }
    EXPECT_EQ(runner.calls, 0);
}

// ---- Inputs read by their declared type -------------------------------------

TEST_F(SolveTest, DeclaredTypesReachTheRunnerCoerced) {
    const SolveResult result = run("fx_sum", R"({"x": 1, "y": 2, "k": "3", "mode": " slow ", "label": "rod",
        "v": "1, 2", "m": [[1, 2], [3, 4]], "g": "A-B 4, B-C 2", "flag": "yes"})");
    ASSERT_EQ(result.outcome, Outcome::Solved) << result.message;
    const NativeArguments& args = runner.arguments;
    EXPECT_EQ(args.at("k"), CoercedInput(CoercedInput::Integer{3}));
    EXPECT_EQ(args.at("mode"), CoercedInput(CoercedInput::Text{"Slow"}));
    EXPECT_EQ(args.at("label"), CoercedInput(CoercedInput::Text{"rod"}));
    EXPECT_EQ(args.at("v"), CoercedInput(CoercedInput::Vector{{1, 2}}));
    EXPECT_EQ(args.at("m"), CoercedInput(CoercedInput::Matrix{{{1, 2}, {3, 4}}}));
    EXPECT_EQ(args.at("g"), CoercedInput(CoercedInput::Edges{{{"A", "B", 4.0}, {"B", "C", 2.0}}}));
    EXPECT_EQ(args.at("flag"), CoercedInput(CoercedInput::Boolean{true}));
    EXPECT_EQ(runner.key, "fx_sum");
    // Only the number inputs are bound and listed in SI.
    EXPECT_EQ(result.si, (std::vector<SiValue>{{"x", 1.0}, {"y", 2.0}}));
    // Used inputs: numbers first, then the texts in declaration order.
    ASSERT_EQ(result.used_inputs.size(), 4u);
    EXPECT_EQ(result.used_inputs[2].name, "mode");
    EXPECT_EQ(result.used_inputs[2].text, "Slow");
    EXPECT_EQ(result.used_inputs[3].name, "label");
    EXPECT_TRUE(std::isnan(result.used_inputs[3].value));
}

TEST_F(SolveTest, CoercionRefusalsGetAFullStop) {
    struct Case {
        const char* input;  // JSON member
        const char* message;
    };
    const Case cases[] = {
        {R"("k": "2.5")", "k: expected a whole number written exactly, got '2.5'."},
        {R"("k": 11)", "k: must be at most 10, got 11."},
        {R"("k": 1)", "k: must be at least 2, got 1."},
        {R"("mode": "medium")", "mode: one of Fast, Slow; got 'medium'."},
        {R"("label": "")", "label: needs at least 1 entries, got 0."},
        {R"("label": "a long name")", "label: allows at most 8 entries, got 11."},
        {R"("v": "1")", "v: needs at least 2 entries, got 1."},
        {R"("v": "1, inf")", "v: 'inf' is not a finite number."},
        {R"("m": "1 2; 3")", "m: expected a rectangular matrix (rows of equal length)."},
        {R"("g": "A")", "g: cannot read the edge 'A'; write 'A-B 4' or 'A B 4'."},
        {R"("g": "A-B, B-C, C-D, D-E")", "g: allows at most 3 entries, got 4."},
        {R"("flag": "on")", "flag: expected true or false, got 'on'."},
        // A value whose form does not fit the type at all.
        {R"("v": 5)", "v: expected a vector, got 5."},
        {R"("m": true)", "m: expected a matrix, got True."},
        {R"("g": 2.5)", "g: expected a edges, got 2.5."},
    };
    for (const Case& c : cases) {
        const SolveResult result = run("fx_sum", std::string(R"({"x": 1, "y": 1, )") + c.input + "}");
        expect_invalid(result, c.message);
        EXPECT_FALSE(result.solved_for.has_value());
    }
    EXPECT_EQ(runner.calls, 0);
}

// ---- Whole numbers and conditions -------------------------------------------

TEST_F(SolveTest, IntegerKindsMustBeWhole) {
    SolveResult result = run("fx_sum", R"({"x": 1, "y": 2, "n": "2.5"})");
    expect_invalid(result, "Fake sum: n must be a whole number.");
    EXPECT_EQ(result.solved_for, "total");
    EXPECT_EQ(result.si, (std::vector<SiValue>{{"x", 1.0}, {"y", 2.0}, {"n", 2.5}}));
    EXPECT_EQ(solve_result_json(result),
              R"({"outcome":"INVALID_INPUT","message":"Fake sum: n must be a whole number.","value":null,)"
              R"("unit":null,"solved_for":"total","si":[["x",1.0],["y",2.0],["n",2.5]]})");

    result = run("fx_sum", R"({"x": 1, "y": 2, "n": "4.0"})");
    EXPECT_EQ(result.outcome, Outcome::Solved) << result.message;
    // Missing required inputs are reported before a fraction.
    EXPECT_EQ(run("fx_sum", R"({"n": 2.5})").outcome, Outcome::NeedsInput);
}

TEST_F(SolveTest, ConditionsThatDoNotHoldAreRefused) {
    expect_invalid(run("fx_sum", R"({"x": -5, "y": 1})"),
                   "Fake sum: the condition x + y > 0 does not hold for these inputs.");
    expect_invalid(run("fx_sum", R"({"x": 3, "y": 1})"),
                   "Fake sum: the condition x != 3 does not hold for these inputs.");
    // "!=" needs a difference above 1e-12.
    expect_invalid(run("fx_sum", R"({"x": 3.0000000000001, "y": 1})"),
                   "Fake sum: the condition x != 3 does not hold for these inputs.");
    EXPECT_EQ(run("fx_sum", R"({"x": 3.00000000001, "y": 1})").outcome, Outcome::Solved);
    EXPECT_EQ(runner.calls, 1);
}

TEST_F(SolveTest, ConditionOperatorsAgainstZero) {
    struct Case {
        const char* op;
        const char* diff;  // an expression of x
        double x;
        bool holds;
    };
    const char* const x = R"({"s": "x"})";
    const char* const unbound = R"({"s": "nobody"})";
    const char* const complex_root = R"({"^": [{"s": "x"}, {"n": 0.5}]})";  // x < 0: imaginary
    const Case cases[] = {
        {">", x, 1, true},     {">", x, 0, false},          {"<", x, -1, true},  {"<", x, 0, false},
        {">=", x, 0, true},    {">=", x, -1e-300, false},   {"<=", x, 0, true},  {"<=", x, 1e-300, false},
        {"==", x, 0, false},   {">", unbound, 1, false},    {">=", complex_root, -4, false},
        {">=", complex_root, 4, true},
    };
    Procedure& sum = procedure_of(pack, "fx_sum");
    for (const Case& c : cases) {
        sum.conditions = {Condition{"the test", expr(c.diff), c.op}};
        const std::string request = R"({"y": 1e9, "x": )" + float_repr(c.x) + "}";
        const SolveResult result = run("fx_sum", request);
        if (c.holds) {
            EXPECT_EQ(result.outcome, Outcome::Solved) << c.op << " " << c.diff << " at " << c.x;
        } else {
            expect_invalid(result, "Fake sum: the condition the test does not hold for these inputs.");
        }
    }
}

// ---- The native runner ------------------------------------------------------

TEST_F(SolveTest, SolvedOutcomeBecomesTheResult) {
    runner.answer = NativeOutcome::Solved{
        {{"total", json::Value::number_text("3")}, {"extra", json::Value::string("note")}}, 1e-9};
    const SolveResult result = run("fx_sum", R"({"x": 1, "y": 2, "mode": "fast"})");
    EXPECT_EQ(solve_result_json(result),
              R"({"outcome":"SOLVED","message":"","value":3.0,"unit":"","solved_for":"total",)"
              R"("si":[["x",1.0],["y",2.0]],"values":[["total",3,""],["extra","note",""]],)"
              R"("phrase":"the sum of the inputs","assumptions":["every input counts once"],)"
              R"("name":"Fake sum","equation":"total = the sum of the number inputs"})");
}

TEST_F(SolveTest, ResidualAboveTheLimitWithholdsTheValue) {
    for (double residual : {1.0000001e-9, nan, inf}) {
        runner.answer = NativeOutcome::Solved{{{"total", json::Value::number_text("3.0")}}, residual};
        const SolveResult result = run("fx_sum", R"({"x": 1, "y": 2})");
        EXPECT_EQ(result.outcome, Outcome::InternalError) << residual;
        EXPECT_EQ(result.message, "I computed a value but it did not pass the checks, so I am not showing it.");
        EXPECT_FALSE(result.value.has_value());
        EXPECT_TRUE(result.values.empty());
        EXPECT_EQ(result.name, "Fake sum");
    }
}

TEST_F(SolveTest, RefusalAndNoResultOfTheRunner) {
    runner.answer = NativeOutcome::Refused{"x: must be below 100, got 200"};
    SolveResult result = run("fx_sum", R"({"x": 200, "y": 2})");
    expect_invalid(result, "Fake sum: x: must be below 100, got 200.");
    EXPECT_EQ(result.solved_for, "total");
    EXPECT_EQ(result.si, (std::vector<SiValue>{{"x", 200.0}, {"y", 2.0}}));
    EXPECT_TRUE(result.values.empty());
    EXPECT_TRUE(result.name.empty());

    runner.answer = NativeOutcome::NoResult{};
    result = run("fx_sum", R"({"x": 1, "y": 2})");
    EXPECT_EQ(result.outcome, Outcome::InternalError);
    EXPECT_EQ(result.message, internal_error_message);
    EXPECT_FALSE(result.solved_for.has_value());
}

TEST_F(SolveTest, WithoutARunnerNativeProceduresAreDefectsAfterTheChecks) {
    pack.native = nullptr;
    EXPECT_EQ(run("fx_sum", "{}").outcome, Outcome::NeedsInput);
    expect_invalid(run("fx_sum", R"({"x": 3, "y": 1})"),
                   "Fake sum: the condition x != 3 does not hold for these inputs.");
    const SolveResult result = run("fx_sum", R"({"x": 1, "y": 2})");
    EXPECT_EQ(result.outcome, Outcome::InternalError);
    EXPECT_EQ(result.message, internal_error_message);
}

// ---- Procedures the engine evaluates ----------------------------------------

TEST_F(SolveTest, EvaluatedProcedureComputesItsOutputs) {
    const SolveResult result = run("fx_rod", R"({"a": "3 m", "b": "100 cm", "style": "fancy"})");
    EXPECT_EQ(solve_result_json(result),
              R"({"outcome":"SOLVED","message":"","value":4.0,"unit":"m","solved_for":"total",)"
              R"("si":[["a",3.0],["b",1.0]],"values":[["ratio",3.0,""],["total",4.0,"m"],)"
              R"(["gap",1.4142135623730951,"m"]],"phrase":"first over second piece",)"
              R"("assumptions":["a straight rod"],"name":"Rod","equation":"total = a + b"})");
    EXPECT_EQ(runner.calls, 0);
    ASSERT_EQ(result.used_inputs.size(), 3u);
    EXPECT_EQ(result.used_inputs[0], (InputEcho{"a", "m", 3.0, ""}));
    EXPECT_EQ(result.used_inputs[2].text, "Fancy");

    // A zero output is written 0.0, whatever its sign.
    Procedure& rod = procedure_of(pack, "fx_rod");
    rod.outputs[0].expr = expr(R"({"*": [{"n": -1}, {"+": [{"s": "a"}, {"*": [{"n": -1}, {"s": "b"}]}]}]})");
    const SolveResult zero = run("fx_rod", R"({"a": 2, "b": 2})");
    ASSERT_EQ(zero.outcome, Outcome::Solved) << zero.message;
    EXPECT_EQ(zero.values[0].value, json::Value::number_text("0.0"));
    EXPECT_EQ(zero.values[2].value, json::Value::number_text("0.0"));
}

TEST_F(SolveTest, EvaluatedProcedureRefusals) {
    expect_invalid(run("fx_rod", R"({"a": 1, "b": 2})"), "Rod: gap has no real value for these inputs.");
    expect_invalid(run("fx_rod", R"({"a": 1, "b": 0})"), "Rod: the condition b > 0 does not hold for these inputs.");
    expect_invalid(run("fx_rod", R"({"a": 1, "b": 1, "note": "hello"})"),
                   "note: a text input is not supported by this build.");
    expect_invalid(run("fx_rod", R"({"a": 1, "style": "rough"})"), "style: one of Plain, Fancy; got 'rough'.");
}

TEST_F(SolveTest, EvaluatedProcedureDefects) {
    struct Case {
        const char* what;
        std::function<void(Procedure&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"an output without an expression", [](Procedure& p) { p.outputs[1].expr.reset(); },
         internal_error_message.data()},
        {"an output that overflows",
         [](Procedure& p) { p.outputs[1].expr = expr(R"({"^": [{"n": 10}, {"n": 400}]})"); },
         internal_error_message.data()},
        {"an output that cannot be evaluated", [](Procedure& p) { p.outputs[1].expr = expr(R"({"s": "c"})"); },
         internal_error_message.data()},
        {"an equation that does not hold",
         [](Procedure& p) { p.equations[0].rhs = expr(R"({"+": [{"s": "a"}, {"s": "b"}, {"n": 1e-6}]})"); },
         withheld_value_message.data()},
        {"an equation that cannot be evaluated", [](Procedure& p) { p.equations[0].rhs = expr(R"({"s": "c"})"); },
         withheld_value_message.data()},
    };
    const Pack original = pack;
    for (const Case& c : cases) {
        pack = original;
        c.change(procedure_of(pack, "fx_rod"));
        const SolveResult result = run("fx_rod", R"({"a": 3, "b": 1})");
        EXPECT_EQ(result.outcome, Outcome::InternalError) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
        EXPECT_FALSE(result.value.has_value()) << c.what;
    }
}

TEST_F(SolveTest, OutputsThatUnderflowAreRefusedByTheirMagnitude) {
    // ratio = exp(-c * a): zero or subnormal as a double, yet its magnitude is known.
    struct Case {
        const char* a;
        const char* message;  // empty: solved
    };
    const Case cases[] = {
        {"1000", "Rod: with these inputs, ratio comes out at about 1e-435, smaller than the smallest number this "
                 "program can represent (about 1e-308): it is effectively zero."},
        {"720", "Rod: with these inputs, ratio comes out at about 1e-313, smaller than the smallest number this "
                "program can represent (about 1e-308): it is effectively zero."},  // a subnormal
        {"700", ""},                                                                 // 9.86e-305: normal
    };
    Procedure& rod = procedure_of(pack, "fx_rod");
    rod.outputs[0].expr = expr(R"({"f": "exp", "a": [{"*": [{"n": -1}, {"s": "a"}]}]})");
    rod.equations.clear();
    for (const Case& c : cases) {
        const SolveResult result = run("fx_rod", std::string(R"({"b": 1, "a": )") + c.a + "}");
        if (*c.message == '\0') {
            EXPECT_EQ(result.outcome, Outcome::Solved) << c.a << ": " << result.message;
        } else {
            expect_invalid(result, c.message);
            EXPECT_EQ(result.solved_for, "total");
        }
    }
}

TEST_F(SolveTest, EquationResidualsNearTheLimit) {
    // |L - R| / max(|L| + |R|, 1): a relative difference of 4e-10 passes.
    Procedure& rod = procedure_of(pack, "fx_rod");
    rod.equations[0].rhs = expr(R"({"*": [{"n": 1.0000000008}, {"+": [{"s": "a"}, {"s": "b"}]}]})");
    EXPECT_EQ(run("fx_rod", R"({"a": 3, "b": 1})").outcome, Outcome::Solved);
    rod.equations[0].rhs = expr(R"({"*": [{"n": 1.000000003}, {"+": [{"s": "a"}, {"s": "b"}]}]})");
    EXPECT_EQ(run("fx_rod", R"({"a": 3, "b": 1})").message, withheld_value_message);
}

}  // namespace
}  // namespace qo
