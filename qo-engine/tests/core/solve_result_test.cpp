// Tests of solve results written as JSON.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qo/core/number_format.h"
#include "qo/core/solve_result.h"
#include "qo/core/solve_result_json.h"
#include "qo/pack/pack.h"

namespace qo {
namespace {

// Checks how solve results are built and then written as JSON. Small hand-made packs, procedures
// and inputs go through the result builders, and the outcome is compared either field by field or
// as the whole JSON string. Whole strings make key order, left-out keys and number spelling part
// of the contract, so adding or moving a key breaks several tests at once. The rod procedure and
// RodInputs are shared by most tests and have to stay consistent with each other.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Holds a number by its text, so the spelling survives into the JSON and a number beyond a
// double's range, such as 1e400, can be given.
json::Value num(const char* text) { return json::Value::number_text(text); }

InputSpec input(std::string symbol, std::string kind, std::string type = "") {
    InputSpec spec;
    spec.symbol = std::move(symbol);
    spec.kind = std::move(kind);
    // Reads spec.symbol, because the parameter was moved from above and its content can no longer
    // be relied on.
    spec.meaning = spec.symbol + " meaning";
    spec.type = std::move(type);
    return spec;
}

OutputSpec output(std::string symbol, std::string kind, std::string meaning) {
    OutputSpec spec;
    spec.symbol = std::move(symbol);
    spec.kind = std::move(kind);
    spec.meaning = std::move(meaning);
    return spec;
}

Pack test_pack() {
    Pack pack;
    pack.kinds["length"] = QuantityKind{"length", "m", {}, false};
    // The pack does list a unit for "number", so the empty units expected below cannot be put down
    // to a missing entry.
    pack.kinds["number"] = QuantityKind{"number", "1", {}, false};
    return pack;
}

// A procedure with a length primary, a plain second output and mixed inputs.
Procedure rod_procedure() {
    Procedure p;
    p.key = "rod";
    p.name = "Rod length";
    p.method = "L = n * d";
    p.primary = "L";
    // The last two inputs are typed "choice" and "text"; their values arrive through the texts of
    // RodInputs, not through its numbers.
    p.inputs = {input("d", "length"), input("n", "number"), input("mode", "number", "choice"),
                input("label", "number", "text")};
    // The primary L is listed second. The phrase expected in the JSON is the meaning of the first
    // output, "note", so swapping these two changes the expected strings.
    p.outputs = {output("note", "number", "total length of the rod"), output("L", "length", "length")};
    p.assumptions = {"rigid", "straight"};
    return p;
}

// Inputs for rod_procedure. The numbers d and n appear in si, order and bindings and must agree
// there; texts holds the two declared text inputs plus zeta and alpha, which the procedure does
// not declare.
struct RodInputs {
    std::vector<SiValue> si{{"d", 0.5}, {"n", 4.0}};
    std::vector<std::string> order{"d", "n"};
    TextMap<double> bindings{{"d", 0.5}, {"n", 4.0}};
    TextMap<std::string> texts{{"zeta", "z"}, {"label", "tag"}, {"alpha", "a"}, {"mode", "fast"}};
    SolvedInputs view() const { return {si, order, bindings, texts}; }
};

// Value and unit are written as null even when nothing set them, while other empty parts of the
// result lose their key altogether.
TEST(SolveResultJson, BareOutcomeWritesFourKeys) {
    EXPECT_EQ(solve_result_json(result_with_outcome(Outcome::InvalidInput, "unknown capability 'x'")),
              R"({"outcome":"INVALID_INPUT","message":"unknown capability 'x'","value":null,"unit":null})");
    EXPECT_EQ(solve_result_json(internal_error_result()),
              R"({"outcome":"INTERNAL_ERROR","message":"Internal error: this is a defect in the engine, not a )"
              R"(property of your question. Please report it with the question.","value":null,"unit":null})");
}

TEST(SolveResultJson, OutcomeCodes) {
    const std::vector<std::pair<Outcome, std::string>> codes = {
        {Outcome::Solved, "SOLVED"},          {Outcome::NeedsInput, "NEEDS_INPUT"},
        {Outcome::InvalidInput, "INVALID_INPUT"}, {Outcome::UnrecognizedFormat, "UNRECOGNIZED_FORMAT"},
        {Outcome::OutOfScope, "OUT_OF_SCOPE"}, {Outcome::Ambiguous, "AMBIGUOUS"},
        {Outcome::InternalError, "INTERNAL_ERROR"}};
    // Both directions are checked, so each code leads back to the outcome it came from.
    for (const auto& [outcome, code] : codes) {
        EXPECT_EQ(outcome_code(outcome), code);
        EXPECT_EQ(outcome_from_code(code), outcome);
    }
    // Codes match by exact case, and an unknown one gives no outcome instead of a default.
    EXPECT_EQ(outcome_from_code("solved"), std::nullopt);
}

TEST(SolveResultJson, ProcedureRefusalKeepsSymbolAndSi) {
    const Procedure p = rod_procedure();
    const std::vector<SiValue> si{{"d", 0.5}, {"n", nan}};
    const SolveResult r = procedure_error_result(p, si, "d must be positive");
    // The message is the procedure's name, a colon, the reason and a full stop. JSON has no NaN,
    // so n keeps its place in si with null.
    EXPECT_EQ(solve_result_json(r),
              R"({"outcome":"INVALID_INPUT","message":"Rod length: d must be positive.","value":null,"unit":null,)"
              R"("solved_for":"L","si":[["d",0.5],["n",null]]})");
    // With no SI values the si key is left out, not written as an empty list.
    EXPECT_EQ(solve_result_json(procedure_error_result(p, {}, "no inputs")),
              R"({"outcome":"INVALID_INPUT","message":"Rod length: no inputs.","value":null,"unit":null,)"
              R"("solved_for":"L"})");
}

TEST(SolveResultJson, SolvedNumberWithUnits) {
    const Pack pack = test_pack();
    const Procedure p = rod_procedure();
    const RodInputs in;
    // The values come out in this order, not in the order the procedure declares. The undeclared x
    // is kept with an empty unit.
    const std::vector<NativeOutput> outputs{{"L", num("2.0")}, {"note", json::Value::string("ok")}, {"x", num("7")}};
    const SolveResult r = solved_result(p, outputs_to_values(p, pack, outputs), 0.0, in.view(), pack);
    ASSERT_EQ(r.outcome, Outcome::Solved);
    EXPECT_EQ(r.value, 2.0);
    // The top-level value is a double and is printed as one, while entries in values keep their
    // given spelling, hence 7 and not 7.0.
    EXPECT_EQ(solve_result_json(r),
              R"({"outcome":"SOLVED","message":"","value":2.0,"unit":"m","solved_for":"L",)"
              R"("si":[["d",0.5],["n",4.0]],"values":[["L",2.0,"m"],["note","ok",""],["x",7,""]],)"
              R"("phrase":"total length of the rod","assumptions":["rigid","straight"],"name":"Rod length",)"
              R"("equation":"L = n * d"})");
}

TEST(SolveResultJson, SolvedTextPrimaryHasNullValueAndEmptyUnit) {
    Pack pack = test_pack();
    // No method and no assumptions are set, so the equation and assumptions keys are missing from
    // the expected text.
    Procedure p;
    p.name = "Reverse complement";
    p.primary = "rc";
    p.outputs = {output("rc", "number", "reverse complement")};
    const std::vector<SiValue> si;
    const std::vector<std::string> order;
    const TextMap<double> bindings;
    const TextMap<std::string> texts{{"seq", "ACG"}};
    const SolveResult r = solved_result(
        p, outputs_to_values(p, pack, std::vector<NativeOutput>{{"rc", json::Value::string("CGT")}}), 0.0,
        SolvedInputs{si, order, bindings, texts}, pack);
    // The unit is an empty string here, not null as in a bare outcome: the primary has a kind, but
    // that kind shows no unit.
    EXPECT_EQ(solve_result_json(r),
              R"({"outcome":"SOLVED","message":"","value":null,"unit":"","solved_for":"rc",)"
              R"("values":[["rc","CGT",""]],"phrase":"reverse complement","name":"Reverse complement"})");
    ASSERT_EQ(r.used_inputs.size(), 1u);
    EXPECT_EQ(r.used_inputs[0].text, "ACG");
    // A text input carries NaN as its number, and NaN never equals itself, so isnan is needed
    // instead of a comparison.
    EXPECT_TRUE(std::isnan(r.used_inputs[0].value));
}

TEST(SolveResultJson, PrimaryValueOnlyFromFiniteNumber) {
    const Pack pack = test_pack();
    const Procedure p = rod_procedure();
    const RodInputs in;
    struct Case {
        json::Value primary;
        std::optional<double> value;
    };
    // 1e400 overflows a double and gives no value, while 1e-400 underflows to zero, which is
    // finite and is kept. A string that looks like a number is not parsed.
    const std::vector<Case> cases = {{num("1e400"), std::nullopt},
                                     {num("1e-400"), 0.0},
                                     {num("-3"), -3.0},
                                     {json::Value::string("2.0"), std::nullopt},
                                     {json::Value::null(), std::nullopt}};
    for (const Case& c : cases) {
        const SolveResult r = solved_result(p, {OutputValue{"L", c.primary, "m"}}, 0.0, in.view(), pack);
        EXPECT_EQ(r.value, c.value) << json_double_text(c.value.value_or(0));
    }
    // A primary absent from the outputs leaves the value out.
    EXPECT_EQ(solved_result(p, {OutputValue{"note", num("1"), ""}}, 0.0, in.view(), pack).value, std::nullopt);
}

TEST(SolveResultJson, ResidualDecidesTheOutcome) {
    const Pack pack = test_pack();
    const Procedure p = rod_procedure();
    const RodInputs in;
    struct Case {
        double residual;
        Outcome outcome;
    };
    // The limit of 1e-9 is itself accepted. NaN must be refused as well, yet residual > 1e-9 is
    // false for NaN, so a check written that way round would let it through.
    const std::vector<Case> cases = {{0.0, Outcome::Solved},
                                     {1e-9, Outcome::Solved},
                                     {1.0000001e-9, Outcome::InternalError},
                                     {nan, Outcome::InternalError},
                                     {inf, Outcome::InternalError}};
    for (const Case& c : cases) {
        const SolveResult r = solved_result(p, {OutputValue{"L", num("2"), "m"}}, c.residual, in.view(), pack);
        EXPECT_EQ(r.outcome, c.outcome) << c.residual;
    }
    const SolveResult withheld = solved_result(p, {OutputValue{"L", num("2"), "m"}}, nan, in.view(), pack);
    // Both places that could reveal the number are closed: value is null and the values key is
    // gone. Unit, inputs, phrase and equation stay.
    EXPECT_EQ(solve_result_json(withheld),
              R"({"outcome":"INTERNAL_ERROR","message":"I computed a value but it did not pass the checks, so I am )"
              R"(not showing it.","value":null,"unit":"m","solved_for":"L","si":[["d",0.5],["n",4.0]],)"
              R"("phrase":"total length of the rod","assumptions":["rigid","straight"],"name":"Rod length",)"
              R"("equation":"L = n * d"})");
}

// Numbers follow the order list, declared texts follow the procedure's inputs (mode before label),
// and undeclared texts come last by name (alpha before zeta).
TEST(SolveResultJson, UsedInputsNumbersThenDeclaredTextsThenSortedOthers) {
    const Pack pack = test_pack();
    const Procedure p = rod_procedure();
    const RodInputs in;
    const SolveResult r = solved_result(p, {}, 0.0, in.view(), pack);
    const std::vector<std::string> names = {"d", "n", "mode", "label", "alpha", "zeta"};
    // Stops the test on a wrong count, since the indexing below would otherwise read past the end.
    ASSERT_EQ(r.used_inputs.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(r.used_inputs[i].name, names[i]);
    EXPECT_EQ(r.used_inputs[0], (InputEcho{"d", "m", 0.5, ""}));
    EXPECT_EQ(r.used_inputs[1], (InputEcho{"n", "", 4.0, ""}));  // kind "number": no unit
    EXPECT_EQ(r.used_inputs[2].text, "fast");
    EXPECT_TRUE(std::isnan(r.used_inputs[5].value));
    EXPECT_EQ(r.used_inputs[5].unit, "");
    // Never part of the JSON.
    EXPECT_EQ(solve_result_json(r).find("fast"), std::string::npos);
}

TEST(SolveResultJson, NumberTexts) {
    struct Case {
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {{3.0, "3.0"},        {100.0, "100.0"}, {0.00001, "0.00001"},
                                     {1e16, "1e+16"},     {1.5e-7, "1.5e-7"}, {0.0, "0.0"},
                                     {-0.0, "0.0"},       {0.1 + 0.2, "0.30000000000000004"},
                                     {1e15, "1000000000000000.0"}, {-2.5e300, "-2.5e+300"}};
    // The value is set directly on a bare result, so this covers the writer alone, without the
    // residual and finiteness checks of solved_result.
    for (const Case& c : cases) {
        SolveResult r = result_with_outcome(Outcome::Solved, "");
        r.value = c.value;
        EXPECT_EQ(solve_result_json(r),
                  std::string(R"({"outcome":"SOLVED","message":"","value":)") + c.text + R"(,"unit":null})");
    }
    SolveResult r = result_with_outcome(Outcome::Solved, "");
    // A non-finite value set by hand still yields valid JSON: it is written as null although the
    // outcome remains SOLVED.
    r.value = inf;
    EXPECT_EQ(solve_result_json(r), R"({"outcome":"SOLVED","message":"","value":null,"unit":null})");
}

TEST(SolveResultJson, StringsEscapedAndTargetWritten) {
    SolveResult r = result_with_outcome(Outcome::Ambiguous, "say \"µ\"\\\n\x01 ok");
    r.target = "v";
    r.unit = "m/s";
    EXPECT_EQ(solve_result_json(r),
              "{\"outcome\":\"AMBIGUOUS\",\"message\":\"say \\\"µ\\\"\\\\\\n\\u0001 ok\",\"value\":null,"
              "\"unit\":\"m/s\",\"target\":\"v\"}");
}

// A kind the pack does not know gives an empty unit, not an error, and so does an empty kind name.
TEST(SolveResultJson, UnitOfKind) {
    const Pack pack = test_pack();
    EXPECT_EQ(unit_of_kind(pack, "length"), "m");
    EXPECT_EQ(unit_of_kind(pack, "number"), "");  // even though the pack has it
    EXPECT_EQ(unit_of_kind(pack, "mass"), "");
    EXPECT_EQ(unit_of_kind(pack, ""), "");
}

}  // namespace
}  // namespace qo
