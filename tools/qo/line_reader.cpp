// Reading standard input one bounded line at a time.
#include "line_reader.h"

namespace qo::tools {

// Takes bytes straight from the stream buffer, which leaves the stream's own eof and fail flags
// unset, so callers must go by the result.
LineRead read_line(std::istream& in, std::string& line, std::size_t max_bytes,
                   const std::function<void()>& on_too_long) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    bool too_long = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            if (!any) return LineRead::End;
            break;
        }
        any = true;
        if (c == '\n') break;
        // With a bound of 4, "abcd" is still a Line; the fifth byte of "abcde" makes it TooLong.
        if (line.size() < max_bytes) {
            line.push_back(static_cast<char>(c));
        } else if (!too_long) {
            too_long = true;
            if (on_too_long) on_too_long();
        }
    }
    return too_long ? LineRead::TooLong : LineRead::Line;
}

}  // namespace qo::tools
