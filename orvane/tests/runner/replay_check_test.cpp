// Tests of the replay check of a procedure's result.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fake_procedures.h"
#include "qo/json/json_writer.h"
#include "orvane/lib/native_dispatch.h"
#include "qo/py/arith.h"
#include "qo/py/work_limit.h"
#include "runner/replay_check.h"
#include "runner/work_budget.h"

namespace orvane {
namespace {

using namespace orvane::testing;
using qo::NativeOutcome;
using qo::PyResult;
using qo::PyValue;

constexpr double inf = std::numeric_limits<double>::infinity();

const CapabilityRow row_x = fake_row("fake_x", "x");
const qo::NativeArguments inputs_x{{"x", number(2)}};

PyValue f(double x) { return PyValue::from_f64(x); }
PyValue i(int64_t x) { return PyValue::from_i64(x); }

// The first run's result is given; the replay is the fake procedure's.
struct Checked {
    NativeOutcome outcome;
    std::string stderr_text;
};
// Hands replay_check a ready first result, so the fake procedure runs only for the replay and its
// call 0 is the replay, unlike in tests that go through dispatch_native. Standard error is
// captured around this one call, so the text holds just the lines it wrote.
Checked check(PyResult first) {
    ::testing::internal::CaptureStderr();
    NativeOutcome outcome = replay_check(row_x, std::move(first), inputs_x);
    return {std::move(outcome), ::testing::internal::GetCapturedStderr()};
}

// Returns a reference into the given Checked, which must stay alive while it is used. If the
// outcome is not Solved, the failure is recorded and a shared empty result is returned, so the
// test can go on without reading a null pointer.
const NativeOutcome::Solved& solved(const Checked& c) {
    static const NativeOutcome::Solved none{};
    const auto* s = c.outcome.get_if<NativeOutcome::Solved>();
    EXPECT_NE(s, nullptr);
    return s ? *s : none;
}

// The result is captured by copy, so it stays available however late or often the replay asks for
// it.
void replay_returns(PyResult r) {
    script([r](int, std::span<PyValue>) { return r; });
}

TEST(RunnerReplayCheck, ClassifiesTheFirstResult) {
    DebugOn debug;
    script(nullptr);
    // An error of kind Value is a refusal meant for the user. Its message is passed on as it is,
    // and nothing is written even with debugging on.
    Checked refused = check(std::unexpected(qo::PyError::value("t must be a whole number of generations, 0 to 100000")));
    ASSERT_NE(refused.outcome.get_if<NativeOutcome::Refused>(), nullptr);
    EXPECT_EQ(refused.outcome.get_if<NativeOutcome::Refused>()->message,
              "t must be a whole number of generations, 0 to 100000");
    EXPECT_EQ(refused.stderr_text, "");
    EXPECT_TRUE(fake_log().calls.empty());  // no replay

    // Errors of other kinds, here Type and ZeroDivision, give NoResult. Their text goes only to
    // the debug line, so the caller gets no reason.
    Checked type = check(std::unexpected(qo::PyError::type("object is not iterable")));
    EXPECT_NE(type.outcome.get_if<NativeOutcome::NoResult>(), nullptr);
    EXPECT_EQ(type.stderr_text, "internal error: Type(\"object is not iterable\")\n");

    Checked zero = check(std::unexpected(qo::PyError::zero_division()));
    EXPECT_NE(zero.outcome.get_if<NativeOutcome::NoResult>(), nullptr);
    EXPECT_EQ(zero.stderr_text, "internal error: ZeroDivision\n");

    // A first result that is not a dict also gives NoResult, but without a debug line and without
    // a replay.
    Checked list = check(PyValue::new_list({i(1)}));
    EXPECT_NE(list.outcome.get_if<NativeOutcome::NoResult>(), nullptr);
    EXPECT_EQ(list.stderr_text, "");
    EXPECT_TRUE(fake_log().calls.empty());
}

TEST(RunnerReplayCheck, NoLinesWithoutQoDebug) {
    // Clears a value that may come from the environment the tests were started in.
    unsetenv("QO_DEBUG");
    Checked type = check(std::unexpected(qo::PyError::type("object is not iterable")));
    EXPECT_NE(type.outcome.get_if<NativeOutcome::NoResult>(), nullptr);
    EXPECT_EQ(type.stderr_text, "");
    replay_returns(dict({{str("a"), i(101)}}));
    Checked drift = check(dict({{str("a"), i(100)}}));
    // The difference is divided by the larger of the two values, so 100 against 101 gives 1/101.
    // The outcome is still Solved; a large residual is only reported here, and the engine decides
    // whether to show the result.
    EXPECT_EQ(solved(drift).residual, 1.0 / 101.0);
    EXPECT_EQ(drift.stderr_text, "");
}

TEST(RunnerReplayCheck, ResidualsAndTheirLines) {
    DebugOn debug("");  // an empty value counts as set
    struct Case {
        const char* what;
        PyResult first, replayed;
        double residual;
        const char* lines;
    };
    const PyValue ab = dict({{str("a"), f(1.5)}, {str("b"), str("x")}});
    // Keys are compared from the replay's side: its extra key c gives infinity, while b missing
    // from it costs nothing. A replay that refuses or fails also gives infinity. NaN is for a
    // comparison that could not be made, and it adds a check error line: the work limit was hit,
    // the replay is not a dict, or an integer of 2^1400 does not fit a double. A residual of
    // exactly 1e-9 prints nothing. NaN or infinite outputs give infinity even when both runs
    // agree.
    const Case cases[] = {
        {"faithful", ab, dict({{str("a"), f(1.5)}, {str("b"), str("x")}}), 0.0, ""},
        {"drift", dict({{str("a"), i(100)}}), dict({{str("a"), i(101)}}), 1.0 / 101.0,
         "check failed: residual 0.009900990099009901\n"},
        {"exactly at the threshold", dict({{str("a"), f(1e9)}}), dict({{str("a"), f(999999999.0)}}), 1e-9, ""},
        {"replay adds a key", ab, dict({{str("a"), f(1.5)}, {str("c"), i(1)}}), inf, "check failed: residual inf\n"},
        {"replay drops a key", ab, dict({{str("a"), f(1.5)}}), 0.0, ""},
        {"replay refuses", ab, std::unexpected(qo::PyError::value("x too big")), inf, "check failed: residual inf\n"},
        {"replay fails", ab, std::unexpected(qo::PyError::key("'k'")), inf, "check failed: residual inf\n"},
        {"replay stops at the work limit", ab, std::unexpected(qo::PyError::unsupported("work limit")), NAN,
         "check error: Unsupported(\"work limit\")\ncheck failed: residual NaN\n"},
        {"replay is not a dict", ab, PyValue::new_list({}), NAN,
         "check error: Unsupported(\"method .items\")\ncheck failed: residual NaN\n"},
        {"a value too large to compare", dict({{str("a"), PyValue::from_int(mpz_class(1) << 1400)}}),
         dict({{str("a"), PyValue::from_int(mpz_class(1) << 1400)}}), NAN,
         "check error: Overflow\ncheck failed: residual NaN\n"},
        {"empty result", dict({}), dict({}), 0.0, ""},
        {"NaN output", dict({{str("a"), f(NAN)}}), dict({{str("a"), f(NAN)}}), inf, "check failed: residual inf\n"},
        {"infinite output in both runs", dict({{str("a"), f(inf)}}), dict({{str("a"), f(inf)}}), inf,
         "check failed: residual inf\n"},
        {"infinity inside a list", dict({{str("a"), PyValue::new_list({f(1), f(-inf)})}}),
         dict({{str("a"), PyValue::new_list({f(1), f(-inf)})}}), inf, "check failed: residual inf\n"},
    };
    for (const Case& c : cases) {
        replay_returns(c.replayed);
        const Checked checked = check(c.first);
        const double residual = solved(checked).residual;
        // NaN is not equal to itself, so an expected NaN needs a test of its own.
        if (std::isnan(c.residual)) {
            EXPECT_TRUE(std::isnan(residual)) << c.what;
        } else {
            EXPECT_EQ(residual, c.residual) << c.what;
        }
        EXPECT_EQ(checked.stderr_text, c.lines) << c.what;
        // One replay per check, whether it agrees, drifts or fails.
        EXPECT_EQ(fake_log().calls.size(), 1u) << c.what;
    }
}

TEST(RunnerReplayCheck, OutputsAreTheFirstRunsInItsOrder) {
    // The replay lists the same two entries in the opposite order and lacks the other three. The
    // outputs must still come from the first run, in the order n, p and so on.
    replay_returns(dict({{str("p"), f(0.25)}, {str("n"), i(7)}}));
    const Checked c = check(dict({{str("n"), i(7)}, {str("p"), f(0.25)}, {str("only_first"), f(1e-7)},
                                  {str("list"), PyValue::new_list({str("a"), PyValue::from_bool(true)})},
                                  {str("nothing"), f(NAN)}}));
    const auto& outputs = solved(c).outputs;
    ASSERT_EQ(outputs.size(), 5u);
    std::vector<std::string> names, values;
    for (const auto& o : outputs) {
        names.push_back(o.symbol);
        values.push_back(qo::json::to_text(o.value));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"n", "p", "only_first", "list", "nothing"}));
    // Outputs use the JSON form of numbers, which keeps an exponent for 1e-7, unlike the residual
    // text of the debug lines. JSON has no NaN, so that output becomes null.
    EXPECT_EQ(values, (std::vector<std::string>{"7", "0.25", "1e-7", "[\"a\",true]", "null"}));
    EXPECT_EQ(solved(c).residual, inf);  // the NaN output
}

TEST(RunnerReplayCheck, ReplayGetsFreshArguments) {
    // The first run empties its list in place; the replay still sees it full.
    const CapabilityRow row = fake_row("fake_list", "values");
    const CapabilityTable table(std::span<const CapabilityRow>(&row, 1));
    // The size is read before the list is cleared, so each run should return 3. If the replay were
    // given the emptied list, it would return 0 and the residual would not be 0.
    script([](int, std::span<PyValue> args) -> PyResult {
        const PyValue n = i(static_cast<int64_t>(args[0].list().items.size()));
        args[0].list().items.clear();
        return dict({{str("n"), n}});
    });
    const NativeOutcome outcome = dispatch_native(table, "fake_list", {{"values", qo::CoercedInput::Vector{{1, 2, 3}}}});
    ASSERT_NE(outcome.get_if<NativeOutcome::Solved>(), nullptr);
    EXPECT_EQ(outcome.get_if<NativeOutcome::Solved>()->residual, 0.0);
    ASSERT_EQ(fake_log().calls.size(), 2u);
    // The recorder prints the arguments before it runs the script, so this is the list as the
    // replay received it.
    EXPECT_EQ(fake_log().calls[1][0], "[1.0, 2.0, 3.0]");
}

TEST(RunnerReplayCheck, HiddenOptionsAreReplayedUnchanged) {
    for (const char* key : {"bio_tajima_d", "bio_watterson_theta", "bio_species_area",
                            "bio_cross_phenotype_ratio", "bio_competitive_inhibition_fit"}) {
        // A copy of the real row with the recorder in place of its procedure. The inputs can all
        // be the same text because only the hidden option is examined.
        CapabilityRow row = *capability_table().find(key);
        row.procedure = &recording_procedure;
        const CapabilityTable one(std::span<const CapabilityRow>(&row, 1));
        qo::NativeArguments inputs;
        for (std::string_view name : row.inputs) inputs.emplace(std::string(name), text("A"));
        script(nullptr);
        dispatch_native(one, key, inputs);
        ASSERT_EQ(fake_log().calls.size(), 2u);
        // The hidden option is passed after the declared inputs, so it is the last recorded
        // argument of each call.
        EXPECT_EQ(fake_log().calls[0].back(), fake_log().calls[1].back()) << key;
        EXPECT_EQ(fake_log().calls[1].back(), qo::repr(row.hidden.value())) << key;
    }
}

// Counted steps: n additions of Floats.
PyResult spend(int64_t n) {
    PyValue total = f(0);
    for (int64_t k = 0; k < n; ++k) {
        // Each addition counts as one step of work, so n sets the cost of the call exactly. Once
        // the limit is passed, the error leaves the function here.
        QO_TRY(total, qo::add(total, f(1)));
    }
    return dict({{str("total"), total}});
}

TEST(RunnerReplayCheck, OneWorkLimitBoundsBothRuns) {
    const CapabilityRow row = fake_row("fake_work", "x");
    const CapabilityTable table(std::span<const CapabilityRow>(&row, 1));
    script([](int, std::span<PyValue>) { return spend(1000); });
    // The limit outlives this test, so it is saved and put back before the checks.
    const uint64_t saved = qo::work_limit();
    // Room for one run and a half: the first run passes, the replay stops.
    qo::set_work_limit(qo::work_steps() + 1500);
    const NativeOutcome tight = dispatch_native(table, "fake_work", inputs_x);
    // Read before the old limit is restored, since afterwards it would say nothing about what the
    // dispatch left behind.
    const uint64_t limit_after = qo::work_limit();
    qo::set_work_limit(saved);
    // The flag stays set until it is cleared, and later tests should not find it set.
    qo::set_work_limit_hit(false);
    ASSERT_NE(tight.get_if<NativeOutcome::Solved>(), nullptr);
    EXPECT_TRUE(std::isnan(tight.get_if<NativeOutcome::Solved>()->residual));
    EXPECT_NE(limit_after, saved);  // the caller's own bound is kept

    // Without a bound of the caller's, both runs fit the call's own budget
    // and the caller's "no bound" is restored afterwards.
    const NativeOutcome free = dispatch_native(table, "fake_work", inputs_x);
    ASSERT_NE(free.get_if<NativeOutcome::Solved>(), nullptr);
    EXPECT_EQ(free.get_if<NativeOutcome::Solved>()->residual, 0.0);
    EXPECT_EQ(qo::work_limit(), saved);
}

TEST(RunnerWorkBudget, BoundsTheCallAndRestoresTheCallersLimit) {
    const uint64_t saved = qo::work_limit();
    {
        WorkBudget budget(100);
        // Exactly 100 steps fit a budget of 100; the single addition that follows is the first one
        // over.
        EXPECT_TRUE(spend(100));
        PyResult over = spend(1);
        ASSERT_FALSE(over);
        EXPECT_EQ(over.error(), qo::PyError::unsupported("work limit"));
    }
    // Leaving the scope restores the limit but not the hit flag, which is how a caller can still
    // learn that the work was cut short.
    EXPECT_EQ(qo::work_limit(), saved);
    EXPECT_TRUE(qo::work_limit_hit());  // left for the caller to read
    qo::set_work_limit_hit(false);
    // A tighter bound of the caller's stands.
    qo::set_work_limit(qo::work_steps() + 10);
    // The caller's bound leaves 10 more steps, less than the 100 of the budget. The smaller bound
    // must hold inside the scope and still be there after it.
    const uint64_t tight = qo::work_limit();
    {
        WorkBudget budget(100);
        EXPECT_EQ(qo::work_limit(), tight);
    }
    EXPECT_EQ(qo::work_limit(), tight);
    qo::set_work_limit(saved);
}

}  // namespace
}  // namespace orvane
