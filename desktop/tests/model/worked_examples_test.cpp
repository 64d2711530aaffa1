// Every capability's worked example, as the manifest gives it, solves
// through the engine with the built-in model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/core/solve.h"
#include "orvane/lib/pack_registration.h"
#include "model/manifest_shelf.h"

namespace {

TEST(ModelWorkedExamples, EveryExampleSolves) {
    const qorvel::Manifest* manifest = qorvel::manifest_for("orvane");
    ASSERT_NE(manifest, nullptr);
    const qo::Pack& pack = orvane::pack();
    for (const auto& [key, cap] : manifest->caps) {
        std::vector<qo::NamedInput> inputs;
        // Declared order, as the window sends its input form.
        for (const qo::InputSpec& spec : pack.find_procedure(key)->inputs) {
            auto example = cap.example.find(spec.symbol);
            ASSERT_NE(example, cap.example.end()) << key << ": " << spec.symbol;
            inputs.push_back({spec.symbol, qo::InputValue::Text{example->second.value}});
        }
        const qo::SolveResult result = qo::solve(pack, key, inputs);
        EXPECT_EQ(result.outcome, qo::Outcome::Solved) << key << ": " << result.message;
    }
}

}  // namespace
