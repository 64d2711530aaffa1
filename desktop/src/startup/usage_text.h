// The texts "--version" and "--help" print.
#pragma once

#include <string>

namespace qorvel {

// "QORVEL Orvane 1.5.0 (model orvane)\n"
std::string version_line();

// The usage text, six lines.
std::string usage_text();

}  // namespace qorvel
