// A stand-in procedure runner that sums its inputs, for driving the solve
// entry without a model.
#include "fake_runner.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "qo/core/number_format.h"
#include "shaped_answers.h"

namespace qo::tools {

namespace {

double sum_of(const CoercedInput& value) {
    if (const auto* n = value.get_if<CoercedInput::Number>()) return n->value;
    if (const auto* i = value.get_if<CoercedInput::Integer>()) return static_cast<double>(i->value);
    double sum = 0;
    if (const auto* v = value.get_if<CoercedInput::Vector>()) {
        for (double x : v->values) sum += x;
    } else if (const auto* m = value.get_if<CoercedInput::Matrix>()) {
        for (const auto& row : m->rows) {
            for (double x : row) sum += x;
        }
    }
    return sum;
}

json::Value number_value(double x) {
    const std::string text = json_double_text(x);
    return text == "null" ? json::Value::null() : json::Value::number_text(text);
}

NativeOutcome run_sum(const NativeArguments& arguments) {
    if (arguments.contains("refuse")) return NativeOutcome::Refused{"refuse: asked to refuse"};
    // The map's order is the hash's; summing in name order keeps the last
    // bit of the total the same from run to run.
    std::vector<std::string_view> names;
    names.reserve(arguments.size());
    for (const auto& [name, value] : arguments) {
        if (name != "residual") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    double total = 0;
    for (std::string_view name : names) total += sum_of(arguments.find(name)->second);
    double residual = 0;
    if (const auto found = arguments.find("residual"); found != arguments.end()) residual = sum_of(found->second);
    return NativeOutcome::Solved{{{"total", number_value(total)}}, residual};
}

}  // namespace

NativeFn fake_runner(const Pack& pack) {
    return [&pack](std::string_view key, const NativeArguments& arguments) -> NativeOutcome {
        const Procedure* procedure = pack.find_procedure(key);
        if (procedure == nullptr) return NativeOutcome::NoResult{};
        if (procedure->primary == "total") return run_sum(arguments);
        return shaped_answer(procedure->primary, arguments).value_or(NativeOutcome::NoResult{});
    };
}

}  // namespace qo::tools
