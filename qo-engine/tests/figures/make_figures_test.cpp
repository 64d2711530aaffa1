// Tests of the figure dispatcher.
#include "figures/make_figures.h"

#include <gtest/gtest.h>

#include "figure_fixture.h"
#include "qo/figures/figure_api.h"
#include "qo/core/solve.h"
#include "qo/figures/figures_entry.h"
#include "qo/json/json_reader.h"

namespace qo {
namespace {

// GoogleTest builds a new fixture for each test, so a provider installed on the pack by one test
// is gone in the next. Tests set up a provider if they need one, then call the run helper.
class MakeFiguresTest : public ::testing::Test {
protected:
    // Must stay declared before the pack: members are initialised in this order, and loading the
    // pack uses the counter.
    std::shared_ptr<test::RunnerCalls> calls = std::make_shared<test::RunnerCalls>();
    Pack pack = test::load_figures_pack(calls);
    std::vector<NamedInput> inputs = test::named(R"({"x": 2, "n": 3})");
    // Filled by the installed provider on each call, so a test can tell whether and for which key
    // it ran.
    std::vector<std::string> provider_keys;

    // A provider drawing `count` figures; figure i writes `numbers[i]` into
    // its body and is named by `names[i]`.
    void provide(std::vector<double> numbers, std::vector<std::string> names = {}) {
        // The lambda runs later, from inside the dispatcher, so it holds its own copies of both
        // lists. It reaches the key log through this, so it must not outlive the fixture.
        pack.figures = [this, numbers, names](FigureRequest& request) {
            provider_keys.push_back(request.key);
            std::vector<Figure> out;
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                // Figures beyond the list of names are called k0, k1 and so on, by their index.
                const std::string name = i < names.size() ? names[i] : "k" + std::to_string(i);
                // The number goes through the SVG number writer, where a NaN or an infinity is
                // noticed; the name is only escaped text and must not count as a number.
                const std::string body = "<circle cx=\"" + svg_fixed1(numbers[i]) + "\" cy=\"5.0\" r=\"3\"/><text>" +
                                         svg_escape(name) + "</text>";
                out.push_back(make_figure(request, "f" + std::to_string(i), "Figure " + name, "", body, 300));
            }
            return out;
        };
    }

    std::vector<Figure> run(std::string_view key, std::optional<uint64_t> budget = 120) {
        return make_figures(pack, key, inputs, std::nullopt, budget, std::nullopt, std::nullopt, false);
    }

    // Tells live figures from the provider's by the "-live-" in their slug.
    static std::size_t live_count(const std::vector<Figure>& figures) {
        std::size_t n = 0;
        for (const Figure& f : figures) n += f.slug.find("-live-") != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(MakeFiguresTest, NoSolveNoFigures) {
    provide({1});
    EXPECT_TRUE(run("fg_none").empty());
    EXPECT_TRUE(run("no_such_capability").empty());
    // The provider must not even be called when there is no solved answer to draw.
    EXPECT_TRUE(provider_keys.empty());
}

TEST_F(MakeFiguresTest, ModelFiguresDroppedByTheNonFiniteMarkOnly) {
    // A user's individual named NaN or inf is a sound figure; a figure that
    // wrote a non-finite number is not, whatever its text.
    provide({1, std::nan(""), 2, INFINITY, 3}, {"NaN", "ok", "x=\"inf\"", "fine", "inf\""});
    const std::vector<Figure> figures = run("fg_power");
    std::vector<std::string> titles;
    for (const Figure& f : figures)
        if (f.slug.find("-live-") == std::string::npos) titles.push_back(f.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Figure NaN", "Figure x=\"inf\"", "Figure inf\""}));
    // One entry means the provider was asked once, with the requested key.
    EXPECT_EQ(provider_keys, std::vector<std::string>{"fg_power"});
    // The search is case-sensitive, so the figure named "NaN" does not trip it.
    for (const Figure& f : figures) EXPECT_EQ(f.svg.find("nan"), std::string::npos);
}

TEST_F(MakeFiguresTest, AtMostFourModelFiguresThenLiveOnes) {
    provide({1, 2, 3, 4, 5, 6});
    const std::vector<Figure> figures = run("fg_power");
    // Four model figures plus at least one live one, so the checks on live figures below have
    // something to look at.
    ASSERT_GE(figures.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(figures[i].slug, "fg-power-f" + std::to_string(i));
    const std::size_t live = live_count(figures);
    EXPECT_EQ(figures.size(), 4 + live);
    EXPECT_LE(live, 4u);
    // Live numbering starts at 1 whatever number of model figures comes before, in the slug as
    // well as in the id that labels the SVG.
    for (std::size_t i = 0; i < live; ++i) {
        const Figure& f = figures[4 + i];
        EXPECT_EQ(f.slug, "fg-power-live-" + std::to_string(i + 1));
        EXPECT_NE(f.svg.find("aria-labelledby=\"qor-fg-power-" + std::to_string(i + 1) + "-t\""), std::string::npos);
        EXPECT_NE(f.svg.find("height=\"340\""), std::string::npos);
        EXPECT_TRUE(f.caption.ends_with(" Your inputs: x = 2, n = 3."));
    }
}

TEST_F(MakeFiguresTest, SweepCurvesOfTheVariedInputs) {
    std::vector<Figure> figures = run("fg_power");
    // x and n both move y; between the two sweeps, "big" over both.
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[1].kind, "decision");
    // Takes out the middle figure so that the loop sees just the two sweeps.
    figures.erase(figures.begin() + 1);
    for (const Figure& f : figures) {
        EXPECT_EQ(f.kind, "curve");
        EXPECT_NE(f.svg.find("<path class=\"qop-c\""), std::string::npos);
        EXPECT_NE(f.svg.find("<circle class=\"qop-m\""), std::string::npos);
        EXPECT_NE(f.caption.find(" Marked: your "), std::string::npos);
        EXPECT_FALSE(f.nonfinite);
    }
    EXPECT_TRUE(figures[0].title.starts_with("The power of x as "));
}

TEST_F(MakeFiguresTest, FlatAnswersGetNoSweep) {
    EXPECT_TRUE(run("fg_flat").empty());
}

TEST_F(MakeFiguresTest, TinyBudgetStillDrawsFromTheUsersOwnPoint) {
    const std::vector<Figure> few = run("fg_power", 1);
    // One point cannot draw a curve; the answer's own bar needs no solve.
    ASSERT_EQ(few.size(), 1u);
    EXPECT_EQ(few[0].kind, "bars");
    EXPECT_EQ(few[0].title, "The power of x, as computed");
    // The single solve allowed may be the user's own point; drawing the bar must not add another.
    EXPECT_LE(calls->count, 1);
}

// Adds nothing to the fixture; it only gives the tests of the JSON entry point a suite name of
// their own.
class FiguresJsonTest : public MakeFiguresTest {};

TEST_F(FiguresJsonTest, RepliesAreArraysNeverErrors) {
    // In turn: text that is not JSON, JSON that is not an object, a key of the wrong type, a
    // capability without a solved answer, and no key at all.
    for (std::string_view request : {"not json", "[1, 2]", "{\"key\": 5}", "{\"key\": \"fg_none\"}", "{}"})
        EXPECT_EQ(figures_json(pack, request), "[]") << request;
    const std::string reply = figures_json(pack, R"({"key": "fg_power", "inputs": {"x": 2, "n": 3}, "clock": false})");
    auto parsed = json::parse_json(reply);
    ASSERT_TRUE(parsed && parsed->is_array());
    ASSERT_EQ(parsed->as_array().size(), 3u);
    const json::Object& first = parsed->as_array()[0].as_object();
    std::vector<std::string> keys;
    for (const json::Member& m : first) keys.push_back(m.key);
    // The order of the members is part of the check. The non-finite mark is not among them, so it
    // stays inside the engine.
    EXPECT_EQ(keys, (std::vector<std::string>{"slug", "kind", "title", "svg", "caption"}));
    EXPECT_EQ(reply.find('\n'), std::string::npos);
    // Deterministic with the clock off.
    EXPECT_EQ(figures_json(pack, R"({"key": "fg_power", "inputs": {"x": 2, "n": 3}, "clock": false})"), reply);
}

// Plants a false answer in the remembered slot, then reads the captions to see whether the figures
// came from the slot or from a new solve.
TEST_F(FiguresJsonTest, ReusesTheRememberedSolve) {
    const std::string text = R"({"key": "fg_power", "inputs": {"x": 2, "n": 3}, "target": null})";
    auto request = json::parse_json(text);
    ASSERT_TRUE(request);
    SolveResult solved = solve(pack, "fg_power", inputs);
    ASSERT_EQ(solved.outcome, Outcome::Solved);
    // A remembered answer that differs from a fresh solve shows which one
    // the figures read (the note line carries the answer).
    solved.values[0].value = json::Value::number_text("1000.0");
    // The request stored here has no clock or budget, while the replies below carry both. They
    // must still hit the slot, so those two fields do not take part in the match.
    remember_solve(*request, solved, 100);
    const std::string with_clock_off = R"(, "clock": false, "budget": 50})";
    auto reply = [&](std::string_view inputs_text) {
        return figures_json(pack, std::string(R"({"key": "fg_power", "inputs": )") + std::string(inputs_text) +
                                      R"(, "target": null)" + with_clock_off);
    };
    EXPECT_NE(reply(R"({"x": 2, "n": 3})").find("y = 1000"), std::string::npos);
    // Inputs written in another order are another request: solved afresh.
    const std::string reordered = reply(R"({"n": 3, "x": 2})");
    EXPECT_EQ(reordered.find("y = 1000"), std::string::npos);
    // A fresh solve gives 2 to the power 3 = 8, so the planted 1000 cannot be mistaken for it.
    EXPECT_NE(reordered.find("y = 8"), std::string::npos);
    // An unsolved answer empties the slot.
    SolveResult failed;
    failed.outcome = Outcome::InvalidInput;
    remember_solve(*request, failed, 100);
    // The same request that hit the slot before must now miss it: a failed solve does not leave
    // the older answer behind.
    EXPECT_EQ(reply(R"({"x": 2, "n": 3})").find("y = 1000"), std::string::npos);
    // The slot outlives this test's pack, so it is emptied here to keep later tests from reading
    // it.
    forget_solve();
}

TEST_F(FiguresJsonTest, BudgetMsAndInputForms) {
    // "budget" with a fraction, exponent or sign is absent: the default cap
    // applies and the sweep draws; a budget of 0 or 1 gives one sample.
    for (std::string_view budget : {"12.0", "1e3", "-1"}) {
        // The budget is pasted in as raw JSON, because its spelling as a number is what is being
        // tested.
        const std::string request = std::string(R"({"key": "fg_power", "inputs": {"x": 2}, "clock": false, "budget": )") +
                                    std::string(budget) + "}";
        EXPECT_NE(figures_json(pack, request).find(R"("kind":"curve")"), std::string::npos) << budget;
    }
    const std::string one_sample = figures_json(pack, R"({"key": "fg_power", "inputs": {"x": 2}, "clock": false, "budget": 0})");
    EXPECT_NE(one_sample.find(R"("kind":"bars")"), std::string::npos);
    EXPECT_EQ(one_sample.find(R"("kind":"curve")"), std::string::npos);
    // The array form of inputs: [name, value] pairs.
    EXPECT_EQ(figures_json(pack, R"({"key": "fg_power", "inputs": [["x", 2], ["n", 3]], "clock": false})"),
              figures_json(pack, R"({"key": "fg_power", "inputs": {"x": 2, "n": 3}, "clock": false})"));
    // Bad entries are not skipped. The pair for x alone would be enough to draw, as the requests
    // above show, yet one malformed entry empties the whole reply.
    EXPECT_EQ(figures_json(pack, R"({"key": "fg_power", "inputs": [["x", 2], ["n"], 5, [1, 2]], "clock": false})"),
              "[]");
}

}  // namespace
}  // namespace qo
