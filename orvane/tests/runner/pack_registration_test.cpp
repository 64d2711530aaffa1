// Tests of building and registering the model's pack.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <thread>

#include "qo/core/solve.h"
#include "fake_procedures.h"
#include "orvane/lib/native_dispatch.h"
#include "figures/figure_provider.h"
#include "orvane/lib/pack_registration.h"

namespace orvane {
namespace {

using namespace orvane::testing;

// A minimal pack document with one native procedure. Its key and the symbols x and y must match
// the row and the scripted results of RunnerSolveOutcomes below.
constexpr std::string_view small_document = R"doc({
  "model": "orvane",
  "kinds": {"number": {"unit": "1", "dim": ["0", "0", "0", "0", "0", "0", "0", "0"]}},
  "relations": [],
  "procedures": [
    {
      "key": "fake_x",
      "name": "Fake value",
      "method": "y = x",
      "primary": "y",
      "native": true,
      "structured_example": "solve('fake_x', x=1)",
      "inputs": [{"symbol": "x", "kind": "number", "meaning": "a number", "type": "number"}],
      "outputs": [{"symbol": "y", "kind": "number", "meaning": "the value", "expr": null}]
    }
  ]
})doc";

TEST(RunnerPackBuild, FillsTheNativeAndFigureEntries) {
    const qo::Pack built = build_pack(small_document);
    ASSERT_EQ(built.procedures.size(), 1u);
    ASSERT_TRUE(built.native);
    using Entry = qo::NativeOutcome (*)(std::string_view, const qo::NativeArguments&);
    // std::function::target returns null unless the stored callable has exactly the requested
    // type. The test therefore fails if run_native is wrapped in a lambda or its signature
    // changes, even if calls would still work.
    ASSERT_NE(built.native.target<Entry>(), nullptr);
    EXPECT_EQ(*built.native.target<Entry>(), &run_native);
    using Provider = std::vector<qo::Figure> (*)(qo::FigureRequest&);
    ASSERT_NE(built.figures.target<Provider>(), nullptr);
    EXPECT_EQ(*built.figures.target<Provider>(), &figures::build_figures);
}

TEST(RunnerPackBuild, RejectedDocumentIsAFatalErrorWithTheLoadersMessage) {
    try {
        (void)build_pack("{\"procedures\": 3");
        // Reached only if the broken document is accepted. An exception of another type is not
        // caught below and fails the test too.
        FAIL() << "no error";
    } catch (const BundledDataError& e) {
        const std::string what = e.what();
        // rfind with position 0 can match only at the start, so this checks the prefix without
        // searching the whole text.
        EXPECT_EQ(what.rfind("the bundled model data is valid: \"", 0), 0u) << what;
        EXPECT_EQ(what.back(), '"');
        // Must be longer than the fixed text with its two quotes, which shows that the loader's
        // own message between them is not empty.
        EXPECT_GT(what.size(), std::string("the bundled model data is valid: \"\"").size());
    }
}

TEST(RunnerPackSlot, ConcurrentFirstReadersBuildOnce) {
    PackSlot slot;
    std::atomic<int> builds{0};
    // The pause keeps the first build running long enough for the other three threads to arrive
    // while it is unfinished. Without it they might simply find a finished pack.
    const PackSlot::Builder builder = [&] {
        ++builds;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return build_pack(small_document);
    };
    const qo::Pack* seen[4] = {};
    std::vector<std::thread> threads;
    // Each thread writes its own element of seen, and the elements are read only after all threads
    // are joined.
    for (auto& s : seen) threads.emplace_back([&] { s = &slot.get(builder); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(builds.load(), 1);
    for (const qo::Pack* p : seen) EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(&slot.get(builder), seen[0]);
    EXPECT_EQ(builds.load(), 1);
    EXPECT_TRUE(slot.built());
}

TEST(RunnerPackSlot, FailedBuildIsTriedAgain) {
    PackSlot slot;
    int attempts = 0;
    // The first attempt gets a lone bracket, which the loader rejects, and later attempts get the
    // valid document.
    const PackSlot::Builder builder = [&] {
        ++attempts;
        return build_pack(attempts == 1 ? std::string_view("[") : small_document);
    };
    EXPECT_THROW(slot.get(builder), BundledDataError);
    // The exception must leave the slot empty, or the next reader would get a pack that was never
    // built.
    EXPECT_FALSE(slot.built());
    EXPECT_EQ(slot.get(builder).procedures.size(), 1u);
    (void)slot.get(builder);
    // One failed and one successful build. The third call to get finds the pack in place and does
    // not run the builder.
    EXPECT_EQ(attempts, 2);
}

// The engine's side of the outcomes: threshold, refusal text, defects.
class RunnerSolveOutcomes : public ::testing::Test {
protected:
    // Builds a real pack and then replaces its native entry, so solve goes through the usual
    // dispatch and replay but reaches the fake row. The lambda captures nothing because table_ is
    // static.
    void SetUp() override {
        pack_ = build_pack(small_document);
        pack_.native = [](std::string_view key, const qo::NativeArguments& inputs) {
            return dispatch_native(table_, key, inputs);
        };
    }
    qo::SolveResult solve_x() {
        // The span points at this local, which lives until solve returns.
        const qo::NamedInput x{"x", qo::InputValue::Float{2.0}};
        return qo::solve(pack_, "fake_x", std::span(&x, 1));
    }
    // Declared before table_, which takes its address.
    static inline const CapabilityRow row_ = fake_row("fake_x", "x");
    static inline const CapabilityTable table_{std::span<const CapabilityRow>(&row_, 1)};
    qo::Pack pack_;
};

TEST_F(RunnerSolveOutcomes, ResidualDecidesWhatIsShown) {
    struct Case {
        double first, replayed;
        qo::Outcome outcome;
    };
    // 1e-9 relative drift passes; a little more, or an infinite output, does not.
    const Case cases[] = {
        {1.0, 1.0, qo::Outcome::Solved},
        {1e9, 999999999.0, qo::Outcome::Solved},  // exactly 1e-9
        {1.0, 1.0 - 1e-9, qo::Outcome::Solved},
        {1.0, 1.0 - 1.1e-9, qo::Outcome::InternalError},
        {INFINITY, INFINITY, qo::Outcome::InternalError},
    };
    for (const Case& c : cases) {
        // Call 0 is the first run and call 1 the replay, so a case can make the two differ. The
        // case is captured by copy because the script stays in place after this pass of the loop.
        // For 1e9 against 999999999 the drift is 1 / 1e9, exactly the threshold, and that still
        // passes.
        script([c](int call, std::span<qo::PyValue>) -> qo::PyResult {
            return dict({{str("y"), qo::PyValue::from_f64(call == 0 ? c.first : c.replayed)}});
        });
        const qo::SolveResult r = solve_x();
        EXPECT_EQ(r.outcome, c.outcome) << c.replayed;
        if (c.outcome == qo::Outcome::InternalError) {
            // The user sees this fixed sentence and neither the value nor the residual.
            EXPECT_EQ(r.message, "I computed a value but it did not pass the checks, so I am not showing it.");
        }
    }
}

TEST_F(RunnerSolveOutcomes, RefusalAndDefect) {
    script([](int, std::span<qo::PyValue>) -> qo::PyResult {
        return std::unexpected(qo::PyError::value("x must be a positive number"));
    });
    qo::SolveResult refused = solve_x();
    EXPECT_EQ(refused.outcome, qo::Outcome::InvalidInput);
    // The engine puts the procedure's name in front of the refusal and adds the full stop, so
    // procedures write their messages without either.
    EXPECT_EQ(refused.message, "Fake value: x must be a positive number.");
    // An error of kind Index is not a refusal. It becomes a general defect message that tells the
    // user nothing about the error itself.
    script([](int, std::span<qo::PyValue>) -> qo::PyResult { return std::unexpected(qo::PyError::index()); });
    qo::SolveResult defect = solve_x();
    EXPECT_EQ(defect.outcome, qo::Outcome::InternalError);
    EXPECT_EQ(defect.message,
              "Internal error: this is a defect in the engine, not a property of your question. Please report it "
              "with the question.");
}

}  // namespace
}  // namespace orvane
