// Control input: the lines another process writes on standard input, read
// on the thread "control-input" and handed to the window thread over a
// bounded channel. The reader waits when the channel is full, never the
// window. Lines are cut at a line feed (and a carriage return before it),
// decoded lossily (bad bytes become U+FFFD), and capped at 1 MiB: the rest
// of a longer line is dropped up to its line feed and the line arrives
// marked as too long. End of input or a read error sends the end marker.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qorvel {

struct ControlLine {
    std::string text;
    bool too_long = false;  // only its first 1 MiB is kept
    bool operator==(const ControlLine&) const = default;
};
struct ControlEnd {
    bool operator==(const ControlEnd&) const = default;
};
using ControlMessage = std::variant<ControlLine, ControlEnd>;

inline constexpr std::size_t kControlLineLimit = 1024 * 1024;
inline constexpr std::size_t kControlChannelCapacity = 16;
inline constexpr const char* kLineTooLong = "the line is longer than 1 MiB";

namespace detail {
struct ControlState {
    std::mutex mutex;
    std::condition_variable room;
    std::deque<ControlMessage> queue;
    bool receiver_alive = true;
    bool sender_alive = true;
};
}  // namespace detail

class ControlSender {
public:
    explicit ControlSender(std::shared_ptr<detail::ControlState> state) : state_(std::move(state)) {}
    ControlSender(ControlSender&&) noexcept = default;
    ControlSender(const ControlSender&) = delete;
    ~ControlSender();
    // Waits while the channel is full; false once the receiver is gone.
    bool send(ControlMessage message);

private:
    std::shared_ptr<detail::ControlState> state_;
};

class ControlReceiver {
public:
    explicit ControlReceiver(std::shared_ptr<detail::ControlState> state) : state_(std::move(state)) {}
    ControlReceiver(ControlReceiver&&) noexcept = default;
    ControlReceiver& operator=(ControlReceiver&&) noexcept;
    ControlReceiver(const ControlReceiver&) = delete;
    ~ControlReceiver();
    // The oldest message without waiting; an end marker once the sender is
    // gone and nothing is left.
    std::optional<ControlMessage> try_receive();

private:
    void close();
    std::shared_ptr<detail::ControlState> state_;
};

struct ControlChannel {
    ControlSender sender;
    ControlReceiver receiver;
};
ControlChannel control_channel();

// Splits a byte stream into control lines.
class ControlLineSplitter {
public:
    // Feeds bytes; calls `emit` for each line completed.
    void feed(std::string_view bytes, const std::function<void(ControlLine)>& emit);
    // The end of input: the last line, when it has bytes (no line feed, so
    // a carriage return stays).
    std::optional<ControlLine> finish();

private:
    std::string pending_;
    bool too_long_ = false;
};

// The body of the thread "control-input": reads `fd` until its end, then
// sends the end marker; returns early when the receiver is gone. `wake`
// asks the window for a frame.
void read_control_input(int fd, ControlSender sender, const std::function<void()>& wake);

}  // namespace qorvel
