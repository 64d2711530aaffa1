// Identity of the biology model.
#pragma once

namespace orvane {

inline constexpr const char* kModelId = "orvane";

}  // namespace orvane
