// Snapshot value forms.
#include "app/snapshot/state_values.h"

#include <cmath>
#include <string>

#include "automation/action_args.h"

namespace qorvel {

using qo::json::Value;

Value measure_value(float value) {
    // JSON has no spelling for NaN or infinity, so this test has to come before the value becomes
    // text.
    if (!std::isfinite(value)) return Value::null();
    return Value::number_text(json_float_text(value));
}

// std::round passes NaN and infinity through, so they still end as null; -2.5 becomes -3.
Value rounded_measure(float value) { return measure_value(std::round(value)); }

Value count_value(std::uint64_t value) { return Value::number_text(std::to_string(value)); }

Value search_hit_json(const CapabilityHit& hit, std::size_t position) {
    Value object = Value::object();
    object.set("index", count_value(position + 1));
    object.set("name", Value::string(hit.name));
    object.set("model", Value::string(hit.model_name));
    object.set("topic", Value::string(hit.topic));
    // The same model/key shape as the argument of the "open {}/{}" action.
    object.set("open", Value::string(std::string(hit.model) + "/" + hit.key));
    return object;
}

}  // namespace qorvel
