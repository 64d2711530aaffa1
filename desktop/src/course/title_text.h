// Measuring and wrapping thumbnail titles in bold type.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

float measure_title_text(std::string_view text, float size);
std::vector<std::string> wrap_title_text(std::string_view text, float size);

}  // namespace qorvel
