// The result of one step: a failure with its message, or a success with an
// optional JSON object of extra keys for the step's outcome line.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "qo/json/json_value.h"

namespace qorvel {

struct StepResult {
    std::optional<std::string> failure;
    std::optional<qo::json::Value> object;  // a success's extra keys

    static StepResult success() { return {}; }
    static StepResult success(qo::json::Value object) { return {std::nullopt, std::move(object)}; }
    static StepResult fail(std::string message) { return {std::move(message), std::nullopt}; }

    bool ok() const { return !failure.has_value(); }
};

}  // namespace qorvel
