// The solve request of an input form, and the typed input values that the
// explanation templates are filled with.
//
//   build_request       form -> {"key", "inputs", "target"} as compact JSON,
//                       plus the explanation's inputs
//   typed_input_value   one value text -> the JSON value an explanation shows
#pragma once

#include <string>
#include <string_view>

#include "qo/json/json_value.h"
#include "model/capability_form.h"

namespace qorvel {

struct BuiltRequest {
    std::string text;               // the compact request JSON
    qo::json::Value explain_inputs;  // name -> {"value": typed value, "unit": unit}
};

// The target input and inputs left blank are not sent; a unit is sent only
// for an input whose kind has one other than "1".
BuiltRequest build_request(const CapabilityForm& form);

// A boolean for a "boolean" input reading true/false, else an integer or a
// finite decimal number when the text is one, else the text itself.
qo::json::Value typed_input_value(std::string_view value, std::string_view type);

}  // namespace qorvel
