// Readers of option values. None prints or logs: a value that does not read
// counts as absent (or, for "--fps", gives 30).
//
// Unsigned integers: an optional "+" then decimal digits only, within the
// type's width. Floats (32-bit, nearest value): optional sign, digits with an
// optional point, optional exponent, or inf / infinity / nan in any case; no
// spaces, separators, decimal commas or hexadecimal.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "automation/script.h"
#include "startup/command_line.h"

namespace qorvel {

std::optional<std::uint32_t> read_unsigned32(std::string_view text);
std::optional<std::uint64_t> read_unsigned64(std::string_view text);
std::optional<float> read_float32(std::string_view text);
std::optional<double> read_float64(std::string_view text);

// "--size": split at the first "x" or "X", each side trimmed of white space
// and read as a float. No range check here (see clamp_window_size).
std::optional<WindowSize> parse_size_option(std::string_view text);

// "--scale": the whole text as a float; the caller keeps 0.5 to 4.0.
std::optional<float> parse_scale_option(std::string_view text);

// The start-up's rule for "--scale": readable and from 0.5 to 4.0.
std::optional<float> scale_in_range(std::optional<float> scale);

// "--enlarge": the whole text as an unsigned 64-bit index.
std::optional<std::uint64_t> parse_enlarge_option(std::string_view text);

// "--record" with "--fps" (first occurrence, 1 to 120, else 30) and
// "--frames" anywhere.
RecordSettings record_settings_from_args(Arguments arguments, std::string_view file);

// A window size the window system can take: a side that is not a finite
// number, or not positive, falls back to the default side, and every side is
// kept between the window's minimum and 16384 points.
WindowSize clamp_window_size(std::optional<WindowSize> size);

inline constexpr WindowSize kDefaultWindowSize{1320, 860};
inline constexpr WindowSize kMinimumWindowSize{640, 480};
inline constexpr float kMaximumWindowSide = 16384;

}  // namespace qorvel
