// Child processes with piped standard streams: started with posix_spawnp,
// pipes that no other child inherits, /dev/null for discarded streams,
// SIGPIPE back at its default in the child, and every child waited for.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

enum class ChildStream { discard, pipe, inherit };

struct ChildStreams {
    ChildStream input = ChildStream::discard;
    ChildStream output = ChildStream::discard;
    ChildStream error = ChildStream::inherit;
};

// "exit code: N" or "signal: N (SIGNAME)" for a wait status.
std::string exit_status_text(int status);
bool exited_cleanly(int status);

// A running child. Dropping it closes its pipes and waits for it.
class ChildProcess {
public:
    static std::expected<ChildProcess, std::string> start(const std::vector<std::string>& argv, ChildStreams streams);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Writes all bytes to the child's input (EINTR retried); the system's
    // error text on failure (a closed pipe gives EPIPE, not a signal, while
    // the program ignores SIGPIPE).
    std::expected<void, std::string> write_input(std::string_view bytes);
    void close_input();
    bool input_open() const { return input_ >= 0; }
    int input_fd() const { return input_; }
    int output_fd() const { return output_; }
    int error_fd() const { return error_; }

    // Closes the input and waits; the wait status, or the system's error.
    std::expected<int, std::string> wait();

private:
    ChildProcess() = default;
    void release();

    pid_t pid_ = -1;
    int input_ = -1, output_ = -1, error_ = -1;
};

struct ChildResult {
    int status = 0;
    std::string output;  // empty unless the output was piped
    std::string error;   // empty unless standard error was piped
    std::optional<std::string> input_error;  // the input could not all be written
};

// Starts the child, writes `input` to it while draining its piped output
// and error with poll, closes the input and waits. A write failure (the
// child stopped reading) ends the writing, not the run: the child is still
// drained and waited for.
std::expected<ChildResult, std::string> run_child(const std::vector<std::string>& argv, std::string_view input,
                                                  ChildStreams streams);

// run_child's part after the start: feeds, drains and waits for a started
// child (the wait's failure is the error).
std::expected<ChildResult, std::string> finish_child(ChildProcess& child, std::string_view input);

// The last non-empty line of a text, trimmed.
std::string last_line(std::string_view text);

}  // namespace qorvel
