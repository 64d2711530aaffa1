// Replacing an input of a request after it was solved, so a builder meets
// inputs that the model itself would refuse.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "figkit/model_request.h"

namespace orvane::figures::test {

// The value is JSON text, read as a request's inputs are read.
inline void override_input(figkit::test::ModelRequest& model, std::string_view name, std::string_view value) {
    auto replacement = figkit::test::inputs_of("{\"" + std::string(name) + "\": " + std::string(value) + "}");
    ASSERT_EQ(replacement.size(), 1u) << value;
    for (qo::NamedInput& input : model.inputs)
        if (input.name == name) {
            input.value = std::move(replacement.front().value);
            return;
        }
    FAIL() << "no input " << name;
}

}  // namespace orvane::figures::test
