// The log file "qorvel.log" in the application-data folder: one line per
// event, the UTC time text, a blank and the message. A file grown past
// 262,144 bytes is deleted before the next append, so a new file starts with
// that line. Line breaks inside a message are escaped ("\n", "\r"), so a line
// always holds exactly one event. Every failure is ignored.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace qorvel {

inline constexpr std::size_t kLogSizeLimit = 262'144;

// The message with CR, LF and the other line breaks (VT, FF, NEL, LS, PS)
// written as escapes.
std::string escape_log_text(std::string_view message);

// app_data_dir() / "qorvel.log".
std::filesystem::path log_file_path();

// Appends "<utc time> <message>\n" to the log file. Callable from any thread.
void append_log_line(std::string_view message);
void append_log_line_to(const std::filesystem::path& file, std::string_view message);

// The same for a crash handler: no allocation, no lock, one write of a line
// built on the stack (a very long message is cut). `file` is a C path.
void append_log_line_signal_safe(const char* file, std::string_view message);

}  // namespace qorvel
