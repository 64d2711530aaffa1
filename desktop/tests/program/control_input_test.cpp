// Tests of control input on a real pipe: line ends, bad bytes, long lines, the bounded channel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "automation/control_input.h"

namespace {

using namespace qorvel;
using namespace std::chrono_literals;

// Writes the bytes into a pipe, closes it, and collects every message the
// reader sends.
std::vector<ControlMessage> read_through_pipe(const std::string& bytes) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    ControlChannel channel = control_channel();
    // Atomic because the callback raises it on the reader's thread while the count is read on this
    // one.
    std::atomic<int> wakes{0};
    // The sender moves into the thread, and the lambda is mutable so that it can be moved on into
    // read_control_input.
    std::thread reader([&, sender = std::move(channel.sender)]() mutable {
        read_control_input(fds[0], std::move(sender), [&] { ++wakes; });
    });
    // Writing has its own thread because both the pipe and the channel are bounded. A long input
    // written before anything is received could block for good.
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // write may take fewer bytes than asked for, so the loop carries on from where the
            // last call stopped.
            const ssize_t n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
    });
    std::vector<ControlMessage> got;
    for (;;) {
        // try_receive returns at once when nothing is there, hence the short sleep between
        // attempts.
        auto message = channel.receiver.try_receive();
        if (!message) {
            std::this_thread::sleep_for(1ms);
            continue;
        }
        got.push_back(*message);
        // The end marker is stored before the loop ends, so the expected lists can include it.
        if (std::holds_alternative<ControlEnd>(*message)) break;
    }
    writer.join();
    // The reader still uses fds[0] until it returns, so the descriptor is closed only after this
    // join.
    reader.join();
    ::close(fds[0]);
    // At least one wake for each message, the end marker included. Extra wakes are allowed.
    EXPECT_GE(wakes.load(), static_cast<int>(got.size()));
    return got;
}

ControlMessage line(std::string text, bool too_long = false) { return ControlLine{std::move(text), too_long}; }

TEST(ControlInput, LinesArriveAsWrittenThenTheEndMarker) {
    const std::string long_line(kControlLineLimit + 10, 'x');
    struct Case {
        std::string bytes;
        std::vector<ControlMessage> messages;
    };
    // A byte that is not valid UTF-8 becomes U+FFFD, the three bytes EF BF BD, while the complete
    // pair C3 A9 stays. A line over the limit is cut to it and flagged, and its last ten bytes do
    // not start a new line. The literals are split before "arch" because a hex escape would
    // otherwise take in the letter a.
    const std::vector<Case> cases{
        {"home\r\nabout\n", {line("home"), line("about"), ControlEnd{}}},
        {"home\r", {line("home\r"), ControlEnd{}}},                       // a lone CR at the end stays
        {"a\r\r\n", {line("a\r"), ControlEnd{}}},                          // only one CR goes
        {"\n  \n", {line(""), line("  "), ControlEnd{}}},                  // the runner drops blank lines
        {"se\xff" "arch\n\xc3\n", {line("se\xEF\xBF\xBD" "arch"), line("\xEF\xBF\xBD"), ControlEnd{}}},
        {"caf\xc3\xa9\n", {line("caf\xc3\xa9"), ControlEnd{}}},
        {long_line + "\nhome\n", {line(std::string(kControlLineLimit, 'x'), true), line("home"), ControlEnd{}}},
        {long_line, {line(std::string(kControlLineLimit, 'x'), true), ControlEnd{}}},
        {"", {ControlEnd{}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_through_pipe(c.bytes), c.messages) << c.bytes.substr(0, 20);
    }
}

TEST(ControlInput, AFullChannelMakesTheReaderWaitNotGrow) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string many;
    for (std::size_t i = 0; i < kControlChannelCapacity * 4; ++i) many += "home\n";
    // Nothing reads the pipe yet, so the whole text has to fit into it or this call would block.
    ASSERT_EQ(::write(fds[1], many.data(), many.size()), static_cast<ssize_t>(many.size()));
    ::close(fds[1]);
    ControlChannel channel = control_channel();
    std::atomic<bool> finished{false};
    std::thread reader([&, sender = std::move(channel.sender)]() mutable {
        // The wake callback is left empty here, as this test polls the channel.
        read_control_input(fds[0], std::move(sender), {});
        finished = true;
    });
    // Gives the reader time to fill the channel. It has four times the capacity to deliver and
    // cannot finish before something is received.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(finished.load());  // blocked on the full channel
    std::size_t lines = 0;
    for (;;) {
        auto message = channel.receiver.try_receive();
        if (!message) {
            std::this_thread::sleep_for(1ms);
            continue;
        }
        if (std::holds_alternative<ControlEnd>(*message)) break;
        ++lines;
    }
    reader.join();
    ::close(fds[0]);
    // Waiting must not drop lines: what did not fit at first arrives once there is room.
    EXPECT_EQ(lines, kControlChannelCapacity * 4);
}

TEST(ControlInput, TheReaderStopsWhenTheWindowHasGone) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ControlChannel channel = control_channel();
    std::thread reader([&, sender = std::move(channel.sender)]() mutable {
        read_control_input(fds[0], std::move(sender), {});
    });
    { ControlReceiver gone = std::move(channel.receiver); }
    // The receiver is already destroyed, so this line cannot be delivered. The write end stays
    // open until after the join, which means that the end of input cannot be what stops the
    // reader.
    ASSERT_EQ(::write(fds[1], "home\n", 5), 5);
    reader.join();  // returns at its next line without waiting for the end
    ::close(fds[1]);
    ::close(fds[0]);
}

}  // namespace
