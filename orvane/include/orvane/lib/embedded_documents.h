// The model's JSON documents, built into the program from orvane/data. The
// definitions are generated at build time (cmake/embed.cmake), so each view
// points at static bytes that live as long as the program.
#pragma once

#include <string_view>

namespace orvane {

// The pack document: the model's capabilities, inputs, outputs and question forms.
std::string_view pack_document();
// The reader document: the question reader's own words for each capability,
// its inputs and outputs, and the everyday words no capability owns.
std::string_view reader_document();

}  // namespace orvane
