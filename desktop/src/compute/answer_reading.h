// Reading a solve result's JSON text back into the answer the window shows:
// outcome and message always; for a solved result the values with their
// labels, the heading, the assumptions and the filled explanation.
#pragma once

#include <string_view>

#include "compute/computed_answer.h"
#include "qo/json/json_value.h"
#include "model/manifest.h"

namespace qorvel {

// What the manifest says of the capability; either may be null.
struct ManifestEntry {
    const CapData* cap = nullptr;
    const Explain* explain = nullptr;
};

// Fills outcome, message, solved and, when solved, values, heading,
// assumptions and explanation. `explain_inputs` is the explanation context's
// "inputs" object (build_request). A text that does not read counts as a
// result without an outcome.
void read_answer(std::string_view result_text, const CapabilityForm& form, ManifestEntry entry,
                 const qo::json::Value& explain_inputs, ComputedAnswer& answer);

// One value of a result as the window shows it; the label comes from the
// form's input of that name, else from the manifest output of that symbol.
ShownValue shown_value(std::string name, const qo::json::Value& value, std::string_view unit,
                       const CapabilityForm& form, const CapData* cap);

}  // namespace qorvel
