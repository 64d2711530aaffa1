// Edits of a solved model request for the figure tests: an output or an
// input replaced by a JSON value the model itself would not give.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "figkit/model_request.h"
#include "qo/json/json_reader.h"

namespace orvane::figures::test {

inline void set_output(figkit::test::ModelRequest& model, std::string_view name, std::string_view json) {
    for (qo::OutputValue& value : model.solved.values)
        if (value.symbol == name) {
            value.value = qo::json::parse_json(json).value();
            return;
        }
    ADD_FAILURE() << "no output " << name;
}

inline void set_input(figkit::test::ModelRequest& model, std::string_view name, std::string_view json) {
    for (qo::NamedInput& input : model.inputs)
        if (input.name == name) {
            input.value = qo::input_from_json(qo::json::parse_json(json).value());
            return;
        }
    ADD_FAILURE() << "no input " << name;
}

}  // namespace orvane::figures::test
