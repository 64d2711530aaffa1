// Tests of figure inputs and extra solves.
#include "qo/figures/figure_inputs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "figure_fixture.h"

namespace qo {
namespace {

// Runs the input readers, the result readers and the extra solves of a figure against one
// FigureRequest over the fixture pack. The pack's runner shares the calls counter, so a test can
// tell a solve that reached the runner from one turned away before it. Members are initialised in
// declaration order and request is built from the ones above it, so it has to stay last. The
// inputs name x twice, which the replacement test relies on. GoogleTest makes a new fixture for
// each test, so counts start at zero.
class FigureInputsTest : public ::testing::Test {
protected:
    std::shared_ptr<test::RunnerCalls> calls = std::make_shared<test::RunnerCalls>();
    Pack pack = test::load_figures_pack(calls);
    std::vector<NamedInput> inputs = test::named(R"({"x": 2, "n": 3, "v": [1, 2], "s": "abc", "x": 5})");
    SolveResult solved;
    FigureRequest request{.pack = pack, .key = "fg_power", .inputs = inputs, .solved = solved, .target = {}};
};

TEST_F(FigureInputsTest, ExtraSolvesStopAtTheLimit) {
    const ExtraInput extra{"x", InputValue::Float{1}};
    // The limit is 400 solves to a request, and solve_varied and solve_capability draw on the same
    // allowance. The two refused calls below leave the runner's count at 400, so the limit acts
    // before the runner is reached.
    for (int i = 0; i < 400; ++i) ASSERT_TRUE(solve_varied(request, std::span(&extra, 1))) << i;
    EXPECT_EQ(calls->count, 400);
    EXPECT_FALSE(solve_varied(request, std::span(&extra, 1)));
    EXPECT_FALSE(solve_capability(request, "fg_flat", std::span(&extra, 1)));
    EXPECT_EQ(calls->count, 400);
}

TEST_F(FigureInputsTest, ReplacesTheFirstNamedInputAndCountsFailures) {
    auto result = solve_with_number(request, "x", 3);
    ASSERT_TRUE(result);
    // The input x = 5 later in the list must not win over the replacement: 27 + 3 = 30.
    EXPECT_EQ(result_number(*result, "y"), 3 * 3 * 3 + 3.0);  // x replaced, v summed
    EXPECT_FALSE(solve_with_number(request, "x", std::nan("")));
    EXPECT_FALSE(solve_with_number(request, "x", INFINITY));
    // NaN and infinity are turned away before a solve is charged, so the count stays at the one
    // good solve; the failed solve with n = "many" below is charged.
    EXPECT_EQ(request.solves_used, 1u);
    const ExtraInput bad{"n", InputValue::Text{"many"}};
    EXPECT_FALSE(solve_varied(request, std::span(&bad, 1)));
    EXPECT_EQ(request.solves_used, 2u);
    const ExtraInput appended{"c", InputValue::Text{"10 m"}};
    auto more = solve_varied(request, std::span(&appended, 1));
    ASSERT_TRUE(more);
    // With x left alone the later duplicate counts, so the power is 5^3 = 125, and the text "10 m"
    // reads as 10: 138 in all.
    EXPECT_EQ(result_number(*more, "y"), 125 + 10 + 3.0);  // c appended
}

TEST_F(FigureInputsTest, TypedInputReaders) {
    // A single number reads as a list of one.
    EXPECT_EQ(read_number_list_input(request, "n"), (std::vector<double>{3}));
    EXPECT_EQ(read_number_list_input(request, "v"), (std::vector<double>{1, 2}));
    EXPECT_EQ(read_text_input(request, "s"), "abc");
    EXPECT_EQ(read_text_input(request, "n"), std::nullopt);
    EXPECT_EQ(read_input(request, "c"), std::nullopt);       // declared, not given
    EXPECT_EQ(read_input(request, "zzz"), std::nullopt);     // not declared
    EXPECT_EQ(read_matrix_input(request, "v"), std::nullopt);
    // A key the pack does not hold declares no inputs, so even the given x reads as absent.
    FigureRequest formula{.pack = pack, .key = "no_such_key", .inputs = inputs, .solved = solved, .target = {}};
    EXPECT_EQ(read_input(formula, "x"), std::nullopt);
}

TEST_F(FigureInputsTest, ResultReaders) {
    SolveResult r;
    r.values = {{"a", json::Value::number_text("1.5"), ""},
                {"s", json::Value::string("1.5"), ""},
                {"b", json::Value::boolean(true), ""},
                {"l", json::Value::array({json::Value::number_text("1"), json::Value::number_text("2")}), ""},
                {"e", json::Value::array(), ""},
                {"n", json::Value::null(), ""},
                {"f", json::Value::number_text("3.14159265"), ""}};
    r.solved_for = "a";
    r.value = 9;
    // The row's own 1.5 comes before the solved value 9, though a is also the name solved for.
    EXPECT_EQ(result_number(r, "a"), 1.5);
    EXPECT_EQ(result_number(r, "s"), std::nullopt);
    EXPECT_EQ(result_text(r.values, "s"), "1.5");
    EXPECT_EQ(result_text(r.values, "b"), "yes");
    EXPECT_EQ(result_text(r.values, "l"), "[1,2]");
    EXPECT_EQ(result_text(r.values, "n"), std::nullopt);
    EXPECT_EQ(result_text(r.values, "f"), "3.14159");
    EXPECT_EQ(result_number_list(r.values, "l"), (std::vector<double>{1, 2}));
    EXPECT_EQ(result_number_list(r.values, "e"), std::nullopt);
    // Without rows the solved value answers for both the target and the solved_for name, and for
    // no third name such as z.
    SolveResult bare;
    bare.value = 4;
    bare.target = "t";
    bare.solved_for = "u";
    EXPECT_EQ(result_number(bare, "u"), 4.0);
    EXPECT_EQ(result_number(bare, "t"), 4.0);
    EXPECT_EQ(result_number(bare, "z"), std::nullopt);
    const std::vector<std::pair<std::string, double>> pairs = {{"a", 1}, {"b", INFINITY}};
    EXPECT_TRUE(named_value_is_finite(pairs, "a"));
    EXPECT_FALSE(named_value_is_finite(pairs, "b"));
    EXPECT_FALSE(named_value_is_finite(pairs, "c"));
}

}  // namespace
}  // namespace qo
