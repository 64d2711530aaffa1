// Tests of residual ratios and their acceptance.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/checks.h"
#include "qo/json/json_reader.h"
#include "qo/pack/pack.h"

namespace qo {
namespace {

constexpr double u = 0x1p-52;

ExprNode node(const std::string& json) {
    auto value = json::parse_json(json);
    EXPECT_TRUE(value.has_value()) << json;
    auto n = value ? ExprNode::from_json(*value) : ExprResult<ExprNode>(std::unexpected("bad json"));
    EXPECT_TRUE(n.has_value()) << json;
    return n ? *n : ExprNode(ExprNode::Num{std::numeric_limits<double>::quiet_NaN()});
}

Formula formula(const std::vector<std::string>& terms, const std::vector<std::string>& bounded = {}) {
    Formula f;
    for (const std::string& t : terms) f.residual_terms.push_back(node(t));
    for (const std::string& t : bounded) f.residual_bounded.push_back(node(t));
    return f;
}

// a = b + c, written as the residual a - b - c.
const Formula sum_formula = formula({R"({"s": "a"})", R"({"*": [{"n": -1}, {"s": "b"}]})",
                                     R"({"*": [{"n": -1}, {"s": "c"}]})"});

// 1e16 + (2 - 1e16): 2 with an error bound of about 8.88.
constexpr const char* cancelled = R"({"+": [{"n": 1e16}, {"n": -9999999999999998}]})";

struct Case {
    const char* name;
    Formula formula;
    Bindings bindings;
    std::optional<ResidualRatio> expected;
    bool accepted;
};

TEST(ResidualRatio, Cases) {
    const std::vector<Case> cases = {
        // Each -1 x symbol product carries 3 roundings of its value.
        {"satisfied", sum_formula, {{"a", 5}, {"b", 2}, {"c", 3}}, ResidualRatio{0, (5 * u + 6 * u + 9 * u) / 10},
         true},
        // 0.1 off a scale of 10.1.
        {"off", sum_formula, {{"a", 5.1}, {"b", 2}, {"c", 3}}, ResidualRatio{0.1 / 10.1, (5.1 * u + 6 * u + 9 * u) / 10.1}, false},
        {"all zero", formula({R"({"s": "a"})", R"({"n": 0})"}), {{"a", 0}}, ResidualRatio{0, 0}, true},
        {"no terms", formula({}), {}, ResidualRatio{0, 0}, true},
        // Bounded terms only widen the scale.
        {"bounded scale", formula({R"({"n": 1})"}, {R"({"n": -1000})"}), {}, ResidualRatio{1e-3, 1e-3 * u}, false},
        {"bounded below", formula({R"({"n": 1})", R"({"n": -1})"}, {R"({"n": 0.5})"}), {}, ResidualRatio{0, 2 * u / 2},
         true},
        // Moduli of complex terms: |3i + 4| = 5 over 3 + 4.
        {"complex", formula({R"({"c": [0, 3]})", R"({"n": 4})"}), {}, ResidualRatio{5.0 / 7, 7 * u / 7}, false},
        // 2 - 2.5 off by 0.5, but the first term is only known to within
        // 8.9: rounding alone explains the remainder.
        {"within rounding", formula({cancelled, R"({"n": -2.5})"}), {}, ResidualRatio{0.5 / 4.5, 0}, true},
        {"precise terms", formula({R"({"n": 2})", R"({"n": -2.5})"}), {}, ResidualRatio{0.5 / 4.5, 4.5 * u / 4.5}, false},
        // Refusals: a term that fails or is not finite, in either list.
        {"unbound", sum_formula, {{"a", 5}, {"b", 2}}, std::nullopt, false},
        {"infinite", formula({R"({"^": [{"s": "a"}, {"n": -1}]})"}), {{"a", 0}}, std::nullopt, false},
        {"nan", formula({R"({"s": "a"})"}), {{"a", std::numeric_limits<double>::quiet_NaN()}}, std::nullopt, false},
        {"bounded unbound", formula({R"({"n": 1})"}, {R"({"s": "q"})"}), {}, std::nullopt, false},
        {"bounded infinite", formula({R"({"n": 1})"}, {R"({"f": "exp", "a": [{"n": 1000}]})"}), {}, std::nullopt,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ResidualRatio> r = residual_ratio(c.formula, c.bindings);
        ASSERT_EQ(r.has_value(), c.expected.has_value());
        if (!r) continue;
        EXPECT_NEAR(r->ratio, c.expected->ratio, 1e-15);
        // The cancelled term's bound is checked only for its size.
        if (std::string(c.name) == "within rounding") {
            EXPECT_NEAR(r->error_ratio, (8.881784197001252 + 2.5 * u) / 4.5, 1e-12);
        } else {
            EXPECT_NEAR(r->error_ratio, c.expected->error_ratio, 1e-30);
        }
        EXPECT_EQ(residual_accepted(*r), c.accepted);
    }
}

TEST(ResidualRatio, AcceptanceThresholds) {
    EXPECT_TRUE(residual_accepted({1e-9, 0}));
    EXPECT_FALSE(residual_accepted({1.1e-9, 0}));
    EXPECT_TRUE(residual_accepted({0.4, 0.1}));
    EXPECT_FALSE(residual_accepted({0.41, 0.1}));
    // A bound that is not a number accepts only through the first test.
    EXPECT_FALSE(residual_accepted({1e-3, std::numeric_limits<double>::quiet_NaN()}));
}

}  // namespace
}  // namespace qo
