// The model's JSON documents, built into the program from orvane/data.
#pragma once

#include <string_view>

namespace orvane {

// The pack document: the model's capabilities, inputs, outputs and question forms.
std::string_view pack_document();

}  // namespace orvane
