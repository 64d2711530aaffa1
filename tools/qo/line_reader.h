// Reading standard input one line at a time with a bound on the line's
// length, so that no input can make the harness hold an endless line.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>

namespace qo::tools {

// The longest request line read whole: 16 MiB.
inline constexpr std::size_t max_line_bytes = std::size_t{16} << 20;

enum class LineRead { Line, TooLong, End };

// The next line without its line feed. A longer line than `max_bytes` is
// read to its end and dropped: `line` keeps its first `max_bytes` bytes and
// the result is TooLong. `on_too_long` runs once, as soon as the line passes
// the bound, so a caller can refuse it before an endless line is skipped.
// End when nothing is left.
LineRead read_line(std::istream& in, std::string& line, std::size_t max_bytes = max_line_bytes,
                   const std::function<void()>& on_too_long = {});

}  // namespace qo::tools
