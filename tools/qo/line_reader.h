// Reading standard input one line at a time with a bound on the line's
// length, so that no input can make the harness hold an endless line.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace qo::tools {

// The longest request line read whole: 16 MiB.
inline constexpr std::size_t max_line_bytes = std::size_t{16} << 20;

enum class LineRead { Line, TooLong, End };

// The next line without its line feed. A longer line than `max_bytes` is
// read to its end and dropped: `line` keeps its first `max_bytes` bytes and
// the result is TooLong. End when nothing is left.
LineRead read_line(std::istream& in, std::string& line, std::size_t max_bytes = max_line_bytes);

}  // namespace qo::tools
