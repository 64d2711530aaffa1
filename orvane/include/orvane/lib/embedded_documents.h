// The model's JSON documents, built into the program from orvane/data. The
// definitions are generated at build time (cmake/embed.cmake), so each view
// points at static bytes that live as long as the program.
#pragma once

#include <string_view>

namespace orvane {

// The pack document: the model's capabilities, inputs, outputs and question forms.
std::string_view pack_document();

// The question reader's list of methods no capability computes:
// {"unoffered": [wording, ...]}.
std::string_view unoffered_document();

}  // namespace orvane
