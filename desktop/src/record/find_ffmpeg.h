// Finding the external video encoder: QORVEL_FFMPEG when it names something
// that exists, else "ffmpeg" on the PATH when "ffmpeg -version" succeeds.
#pragma once

#include <optional>
#include <string>

namespace qorvel {

std::optional<std::string> find_ffmpeg();

}  // namespace qorvel
