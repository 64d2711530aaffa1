// Child processes over posix_spawnp with close-on-exec pipes.
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

// Starts a program with chosen standard streams, feeds and drains its pipes, and collects its wait
// status. Starting gathers pipes and spawn actions in a setup object, then moves the parent's pipe
// ends into the ChildProcess; the setup's destructor closes the ends left behind. From then on the
// ChildProcess owns the descriptors and the pid, with -1 meaning none. Running to completion
// serves all three pipes from one poll loop, so neither side stalls on a full pipe, and then
// waits.
extern char** environ;

namespace qorvel {

namespace {

std::string errno_text(int code) { return std::strerror(code); }

// Resetting to -1 makes a second close harmless, which wait and release rely on after an earlier
// close_input.
void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

struct Pipe {
    int read = -1, write = -1;
};

std::expected<Pipe, std::string> make_pipe() {
    int fds[2];
    // The flag is set as the pipe is made, so a child started by another thread at that moment
    // cannot inherit an end. A stray copy of a write end would hold back end of file from the
    // reader.
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::unexpected(errno_text(errno));
    return Pipe{fds[0], fds[1]};
}

// The pipes and the spawn actions of one start; closes what is left.
struct SpawnSetup {
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
    Pipe pipes[3];
    // Set once both initialisations have succeeded, because destroying an uninitialised spawn
    // object is undefined.
    bool ready = false;

    ~SpawnSetup() {
        if (ready) {
            posix_spawn_file_actions_destroy(&actions);
            posix_spawnattr_destroy(&attributes);
        }
        for (Pipe& p : pipes) {
            close_fd(p.read);
            close_fd(p.write);
        }
    }
};

// Returns 0 or an errno code. The target is both the child's descriptor number and the index into
// pipes: 0 input, 1 output, 2 error.
int setup_stream(SpawnSetup& setup, int target, ChildStream kind) {
    switch (kind) {
    case ChildStream::inherit: return 0;
    case ChildStream::discard:
        return posix_spawn_file_actions_addopen(&setup.actions, target, "/dev/null", target == 0 ? O_RDONLY : O_WRONLY,
                                                0);
    case ChildStream::pipe: {
        auto made = make_pipe();
        if (!made) return errno;
        setup.pipes[target] = *made;
        // dup2 clears close-on-exec on the child's copy only.
        const int child_end = target == 0 ? made->read : made->write;
        return posix_spawn_file_actions_adddup2(&setup.actions, child_end, target);
    }
    }
    return 0;
}

}  // namespace

std::string exit_status_text(int status) {
    if (WIFEXITED(status)) return "exit code: " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        // The abbreviation comes without its prefix, so signal 11 on Linux gives "SEGV" and the
        // text "signal: 11 (SIGSEGV)"; an unknown number gives null.
        const char* abbrev = sigabbrev_np(sig);
        return "signal: " + std::to_string(sig) + " (" + (abbrev ? std::string("SIG") + abbrev : "unknown") + ")";
    }
    return "status: " + std::to_string(status);
}

bool exited_cleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

std::expected<ChildProcess, std::string> ChildProcess::start(const std::vector<std::string>& argv,
                                                             ChildStreams streams) {
    if (argv.empty() || argv.front().empty()) return std::unexpected(std::string("no program to run"));
    SpawnSetup setup;
    if (posix_spawn_file_actions_init(&setup.actions) != 0) return std::unexpected(errno_text(ENOMEM));
    if (posix_spawnattr_init(&setup.attributes) != 0) {
        posix_spawn_file_actions_destroy(&setup.actions);
        return std::unexpected(errno_text(ENOMEM));
    }
    setup.ready = true;
    sigset_t defaults, empty;
    sigemptyset(&defaults);
    // Ignored signals and the calling thread's signal mask both survive exec. Without these
    // resets, a child of a program that ignores SIGPIPE would ignore it too.
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&empty);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    posix_spawnattr_setsigmask(&setup.attributes, &empty);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const ChildStream kinds[3] = {streams.input, streams.output, streams.error};
    for (int target = 0; target < 3; ++target) {
        if (const int failed = setup_stream(setup, target, kinds[target]); failed != 0)
            return std::unexpected(errno_text(failed));
    }
    // These pointers borrow the strings in argv, which must stay unchanged until the spawn
    // returns. The list has to end with a null pointer.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ChildProcess child;
    if (const int failed = posix_spawnp(&child.pid_, args[0], &setup.actions, &setup.attributes, args.data(), environ);
        failed != 0) {
        // The pid is unspecified after a failed spawn; -1 keeps the destructor from waiting for
        // it.
        child.pid_ = -1;
        return std::unexpected(errno_text(failed));
    }
    // Each swap leaves -1 in the setup, so its destructor closes just the child's ends. The parent
    // must drop those, or reading the output would never reach end of file.
    std::swap(child.input_, setup.pipes[0].write);
    std::swap(child.output_, setup.pipes[1].read);
    std::swap(child.error_, setup.pipes[2].read);
    return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      input_(std::exchange(other.input_, -1)),
      output_(std::exchange(other.output_, -1)),
      error_(std::exchange(other.error_, -1)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // This blocks until the child held so far has ended.
        release();
        pid_ = std::exchange(other.pid_, -1);
        input_ = std::exchange(other.input_, -1);
        output_ = std::exchange(other.output_, -1);
        error_ = std::exchange(other.error_, -1);
    }
    return *this;
}

ChildProcess::~ChildProcess() { release(); }

// The pipes close before the wait, so a child reading its input sees end of file and one writing
// to a pipe is not left blocked on a full one.
void ChildProcess::release() {
    close_fd(input_);
    close_fd(output_);
    close_fd(error_);
    if (pid_ > 0) (void)wait();
}

// Blocks while the pipe is full. If the child's output is piped too and nobody reads it, both
// sides can stall; finish_child interleaves the two.
std::expected<void, std::string> ChildProcess::write_input(std::string_view bytes) {
    if (input_ < 0) return std::unexpected(errno_text(EPIPE));
    while (!bytes.empty()) {
        const ssize_t n = ::write(input_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(errno_text(errno));
        }
        // A write may take only part: of 10000 bytes, 4096 accepted leaves 5904 for the next
        // round.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

void ChildProcess::close_input() { close_fd(input_); }

// Does not drain the output: a child blocked on a full output pipe would never end. A second call
// gives ECHILD, since the pid is cleared on success and failure alike.
std::expected<int, std::string> ChildProcess::wait() {
    close_input();
    if (pid_ <= 0) return std::unexpected(errno_text(ECHILD));
    int status = 0;
    for (;;) {
        if (::waitpid(pid_, &status, 0) >= 0) break;
        if (errno == EINTR) continue;
        const int failed = errno;
        pid_ = -1;
        return std::unexpected(errno_text(failed));
    }
    pid_ = -1;
    return status;
}

std::expected<ChildResult, std::string> run_child(const std::vector<std::string>& argv, std::string_view input,
                                                  ChildStreams streams) {
    auto started = ChildProcess::start(argv, streams);
    if (!started) return std::unexpected(started.error());
    return finish_child(*started, input);
}

std::expected<ChildResult, std::string> finish_child(ChildProcess& child, std::string_view input) {
    ChildResult result;
    // Must come before the descriptors are copied, so that fds[0] is already -1.
    if (input.empty()) child.close_input();
    int fds[3] = {child.input_fd(), child.output_fd(), child.error_fd()};
    std::string* sinks[3] = {nullptr, &result.output, &result.error};
    // Non-blocking input so a full pipe never stops the draining.
    if (fds[0] >= 0) ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    std::size_t written = 0;
    char buffer[8192];
    while (fds[0] >= 0 || fds[1] >= 0 || fds[2] >= 0) {
        pollfd polls[3];
        // poll skips negative descriptors and reports no events for them, so finished streams can
        // keep their slots.
        for (int i = 0; i < 3; ++i) polls[i] = {fds[i], static_cast<short>(i == 0 ? POLLOUT : POLLIN), 0};
        if (::poll(polls, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0] >= 0 && polls[0].revents != 0) {
            const ssize_t n = ::write(fds[0], input.data() + written, input.size() - written);
            const int write_errno = n < 0 ? errno : 0;
            if (n > 0) written += static_cast<std::size_t>(n);
            const bool failed = n < 0 && write_errno != EINTR && write_errno != EAGAIN;
            if (failed) result.input_error = std::strerror(write_errno);
            if (failed || written == input.size() || (polls[0].revents & (POLLERR | POLLHUP)) != 0) {
                // The reader has gone although this write did not fail outright, so the unsent
                // rest is recorded as a broken pipe.
                if (!failed && written < input.size()) result.input_error = std::strerror(EPIPE);
                child.close_input();
                fds[0] = -1;
            }
        }
        for (int i = 1; i < 3; ++i) {
            if (fds[i] < 0 || polls[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i], buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                // Marks the stream finished in the local copy only; the ChildProcess still owns
                // the descriptor and closes it later. A descendant holding the write end keeps the
                // loop running even after the child has ended.
                fds[i] = -1;
            }
        }
    }
    auto waited = child.wait();
    if (!waited) return std::unexpected(waited.error());
    result.status = *waited;
    return result;
}

// Trailing blanks go first, or a final newline would leave an empty last line: "a\n b \n\n"
// becomes "a\n b", then " b", then "b". Blank text gives an empty string.
std::string last_line(std::string_view text) {
    const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    const auto cut = text.find_last_of('\n');
    if (cut != std::string_view::npos) text.remove_prefix(cut + 1);
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    return std::string(text);
}

}  // namespace qorvel
