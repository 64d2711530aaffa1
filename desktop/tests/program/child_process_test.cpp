// Tests of child processes: status texts, pipes, large outputs and signals.
#include "platform/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

namespace {

using namespace qorvel;

// Real shell processes are started and judged by their exit status and their captured output.
// While a test runs the fixture ignores SIGPIPE in this process, then puts the earlier handler
// back. That allows both sides to be checked: a write to a closed pipe comes back as an error
// here, while a child can still be ended by the signal. run_child covers writing, reading and
// waiting in one call, whereas ChildProcess::start leaves those steps to the test.
class ChildProcessTest : public ::testing::Test {
protected:
    // The program ignores SIGPIPE; its children must not.
    void SetUp() override { previous_ = ::signal(SIGPIPE, SIG_IGN); }
    void TearDown() override { ::signal(SIGPIPE, previous_); }
    sighandler_t previous_ = SIG_DFL;
};

// The script runs inside sh itself, so $$ is the child's own process number and "kill -KILL $$"
// ends the child being waited for.
std::vector<std::string> shell(const std::string& script) { return {"sh", "-c", script}; }

TEST_F(ChildProcessTest, ExitStatusTexts) {
    struct Case {
        std::string script;
        std::string text;
    };
    const Case cases[] = {
        {"exit 0", "exit code: 0"},
        {"exit 3", "exit code: 3"},
        {"kill -KILL $$", "signal: 9 (SIGKILL)"},
        // SIGPIPE is back at its default in the child although this process ignores it.
        {"kill -PIPE $$", "signal: 13 (SIGPIPE)"},
    };
    for (const Case& c : cases) {
        auto run = run_child(shell(c.script), "", {});
        ASSERT_TRUE(run) << c.script;
        EXPECT_EQ(exit_status_text(run->status), c.text) << c.script;
        // Only exit code 0 is clean. A nonzero code and an end by signal both count as failures.
        EXPECT_EQ(exited_cleanly(run->status), c.text == "exit code: 0") << c.script;
    }
}

TEST_F(ChildProcessTest, MissingProgramIsAnError) {
    auto run = run_child({"qorvel-no-such-program-here"}, "", {});
    ASSERT_FALSE(run);
    EXPECT_FALSE(run.error().empty());
    // With no arguments there is no program name to start, and this is an error as well.
    EXPECT_FALSE(run_child({}, "", {}));
}

TEST_F(ChildProcessTest, LargeInputIsWrittenWhileBothOutputsAreDrained) {
    // Far more than a pipe holds, echoed on both outputs: writing without
    // draining would block forever.
    std::string input;
    // Running numbers, unlike one repeated character, make a lost, doubled or swapped block
    // visible in the comparison.
    for (int i = 0; input.size() < 3'000'000; ++i) input += std::to_string(i) + "\n";
    auto run = run_child(shell("tee /dev/stderr"), input,
                         {ChildStream::pipe, ChildStream::pipe, ChildStream::pipe});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->status, 0);
    EXPECT_EQ(run->output, input);
    EXPECT_EQ(run->error, input);
}

TEST_F(ChildProcessTest, ChildThatStopsReadingIsStillWaitedFor) {
    // The child exits without reading any of this, and 4,000,000 bytes are more than the pipe
    // takes in. The broken write must not hide the exit code or the error output.
    const std::string input(4'000'000, 'x');
    auto run = run_child(shell("echo gave up >&2; exit 5"), input,
                         {ChildStream::pipe, ChildStream::discard, ChildStream::pipe});
    ASSERT_TRUE(run);
    EXPECT_EQ(exit_status_text(run->status), "exit code: 5");
    EXPECT_EQ(last_line(run->error), "gave up");
}

TEST_F(ChildProcessTest, WriteToAClosedChildFailsWithoutASignal) {
    // The shell closes its own input and then sleeps, so the pipe has no reader while the child is
    // still alive.
    auto child = ChildProcess::start(shell("exec 0<&-; sleep 0.2"), {ChildStream::pipe, ChildStream::discard,
                                                                      ChildStream::discard});
    ASSERT_TRUE(child);
    std::expected<void, std::string> written;
    // The first writes may come before the shell has closed its input. Up to 64 blocks of 65,536
    // bytes, 4 MiB in all, are tried until one fails.
    for (int i = 0; i < 64 && written; ++i) written = child->write_input(std::string(1 << 16, 'y'));
    EXPECT_FALSE(written);
    auto waited = child->wait();
    ASSERT_TRUE(waited);
    EXPECT_EQ(*waited, 0);
}

TEST_F(ChildProcessTest, PipesAreNotInheritedByOtherChildren) {
    // A first child with open pipes; a second one must not hold their ends.
    auto holder = ChildProcess::start({"cat"}, {ChildStream::pipe, ChildStream::pipe, ChildStream::discard});
    ASSERT_TRUE(holder);
    auto run = run_child(shell("for f in /proc/$$/fd/*; do echo \"${f##*/}\"; done"), "",
                         {ChildStream::discard, ChildStream::pipe, ChildStream::discard});
    ASSERT_TRUE(run);
    // The added newline lets the first number match as a whole line too, so that a search for 2
    // does not hit 12.
    const std::string listing = "\n" + run->output;
    // Descriptor 2 has to be listed, or an empty listing would pass the checks below.
    EXPECT_NE(listing.find("\n2\n"), std::string::npos);
    for (const int fd : {holder->input_fd(), holder->output_fd()})
        EXPECT_EQ(listing.find("\n" + std::to_string(fd) + "\n"), std::string::npos) << fd << " in" << listing;
}

TEST(LastLine, TakesTheLastNonEmptyLineTrimmed) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"one", "one"}, {"a\nb\n\n", "b"}, {"a\n  spaced out  \r\n", "spaced out"}};
    for (const auto& [text, line] : cases) EXPECT_EQ(last_line(text), line) << text;
}

}  // namespace
