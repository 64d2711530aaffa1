// The report of a fatal signal, written from inside the signal handler with
// async-signal-safe calls only.
#include "crash/native_crash_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "crash/crash_files.h"
#include "crash/crash_report.h"
#include "identity/program_identity.h"
#include "log/app_log.h"
#include "log/utc_time.h"
#include "renderer/renderer_memory.h"

namespace qorvel {

namespace {

// Reads a small file whole into `buffer`; returns its length (0 when missing).
std::size_t read_small_file(const char* file, char* buffer, std::size_t capacity) {
    const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::size_t length = 0;
    // One read may return less than was asked for, so reading goes on until the file ends or the
    // buffer is full; whatever lies past `capacity` is left out.
    while (length < capacity) {
        const ssize_t n = ::read(fd, buffer + length, capacity - length);
        // A read interrupted by another signal has failed without moving any data, so it is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        length += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // The text carries no terminating zero, so callers must use the length. After a read error it
    // covers what arrived before the error.
    return length;
}

// O_TRUNC empties the file as it is opened, so the caller must have read the old content first and
// must pass the whole new text.
void replace_file(const char* file, std::string_view text) {
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace

void add_avoided_renderer_signal_safe(const char* file, RendererCode renderer) {
    // Being static also keeps these 16 KiB off the stack the signal handler runs on.
    static char text[16384];  // only one crash is reported at a time
    const std::size_t length = read_small_file(file, text, sizeof text);
    RendererCode codes[256];
    std::size_t count = 0;
    bool listed = false;
    for_each_avoided_renderer(std::string_view(text, length), [&](RendererCode code) {
        listed = listed || code == renderer;
        // Collecting stops at 255 so that the last of the 256 places stays free for `renderer`.
        // With 300 other codes in the file, the first 255 are kept and the new one goes to index
        // 255.
        if (count < 255) codes[count++] = code;
    });
    if (!listed) codes[count++] = renderer;
    char line[4096];
    const std::size_t line_length = format_avoided_renderers({codes, count}, line, sizeof line);
    // An empty result leaves the old file as it was instead of truncating it.
    if (line_length > 0) replace_file(file, std::string_view(line, line_length));
}

// The time is read once and serves both the environment block and the writing of the report file.
// The texts are built in fixed buffers on the stack, since allocating inside a signal handler
// could deadlock on the heap's lock.
void report_native_crash(const NativeCrash& crash, const CrashPaths& paths, RendererCode renderer) {
    const UtcTime time = utc_now();
    FixedText<12288> report;
    put_environment_block(report, app_title(), renderer, time);
    put_native_crash_body(report, crash.code, crash.address, crash.module);
    CrashPath path;
    // A report that could not be written still names its path in the log.
    write_crash_report(paths.folder, time, report.view(), path);

    FixedText<8192> line;
    line << "native crash 0x";
    line.hex(crash.code, true, 8);
    line << " in " << crash.module << "; report " << path.view();
    append_log_line_signal_safe(paths.log, line.view());

    // With no renderer in use there is nothing to avoid. This step comes last, when the report and
    // the log line have already been attempted.
    if (renderer != kNoRenderer && crash.may_blame_renderer) {
        add_avoided_renderer_signal_safe(paths.renderer_memory, renderer);
    }
}

}  // namespace qorvel
