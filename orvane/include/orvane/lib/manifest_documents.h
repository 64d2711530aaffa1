// The model's manifest and catalogue documents, built into the program from
// orvane/data. The definitions are generated at build time
// (cmake/embed.cmake), so each view points at static bytes that live as long
// as the program.
#pragma once

#include <string_view>

namespace orvane {

// The model manifest: capability records, typeset formulas and explanation
// templates.
std::string_view manifest_document();

// The catalogue of the family's subject models, with this model's row.
std::string_view catalogue_document();

}  // namespace orvane
