// A figure request of the built-in model: the inputs of a JSON object text,
// solved once, as the figure dispatcher hands them to the builders.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "orvane/lib/pack_registration.h"
#include "qo/core/solve.h"
#include "qo/figures/figure_api.h"
#include "qo/json/json_reader.h"

namespace orvane::figkit::test {

inline std::vector<qo::NamedInput> inputs_of(std::string_view object) {
    auto parsed = qo::json::parse_json(object);
    EXPECT_TRUE(parsed.has_value()) << object;
    auto inputs = qo::named_inputs_from_json(parsed ? *parsed : qo::json::Value());
    return inputs ? std::move(*inputs) : std::vector<qo::NamedInput>{};
}

struct ModelRequest {
    std::vector<qo::NamedInput> inputs;
    qo::SolveResult solved;
    qo::FigureRequest request;

    ModelRequest(std::string_view key, std::string_view inputs_json)
        : inputs(inputs_of(inputs_json)),
          solved(qo::solve(orvane::pack(), key, inputs)),
          request{orvane::pack(), std::string(key), inputs, solved, std::nullopt} {}
    ModelRequest(const ModelRequest&) = delete;
    ModelRequest& operator=(const ModelRequest&) = delete;
};

}  // namespace orvane::figkit::test
