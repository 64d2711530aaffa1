// "qorvel --selftest" as a user runs it, on two processors (the first two
// this benchmark may use, as `taskset -c 0,1` gives): wall time of the whole
// process, from start to its SUMMARY line. The run must pass.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// The process's output, or nothing when it could not run.
bool run_selftest_on_two_processors(std::string& output) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        cpu_set_t allowed, two;
        CPU_ZERO(&two);
        if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
            for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
                if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &two), ++taken;
            }
            ::sched_setaffinity(0, sizeof two, &two);
        }
        ::dup2(pipe_ends[1], 1);
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        ::unsetenv("QORVEL_SELFTEST_VERBOSE");
        ::unsetenv("DISPLAY");
        char* argv[] = {const_cast<char*>(QORVEL_PROGRAM), const_cast<char*>("--selftest"), nullptr};
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    output.clear();
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) output.append(buffer, std::size_t(n));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid > 0 && WIFEXITED(status);
}

void BM_SelftestProgramOnTwoProcessors(benchmark::State& state) {
    std::string output;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ran = run_selftest_on_two_processors(output);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ran || output.find("=> PASS\n") == std::string::npos) {
            state.SkipWithError("the self-test did not pass");
            break;
        }
    }
    const std::size_t summary = output.rfind("SUMMARY ");
    if (summary != std::string::npos) state.SetLabel(output.substr(summary + 8, output.size() - summary - 9));
}
BENCHMARK(BM_SelftestProgramOnTwoProcessors)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
