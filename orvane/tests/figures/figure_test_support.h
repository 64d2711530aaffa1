// Shared pieces of the figure builders' tests: a solved request of the
// built-in model and the figures the provider and the dispatcher make of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "figkit/model_request.h"
#include "figures/figure_provider.h"

namespace orvane::figures::test {

using figkit::test::ModelRequest;

inline bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

inline std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The provider's figures of a request solved from a JSON object of inputs.
inline std::vector<qo::Figure> figures_of(std::string_view key, std::string_view inputs) {
    ModelRequest model(key, inputs);
    EXPECT_EQ(model.solved.outcome, qo::Outcome::Solved) << key << " " << inputs;
    return build_figures(model.request);
}

inline std::vector<std::string> slugs_of(const std::vector<qo::Figure>& figures) {
    std::vector<std::string> slugs;
    for (const qo::Figure& figure : figures) slugs.push_back(figure.slug);
    return slugs;
}

}  // namespace orvane::figures::test
