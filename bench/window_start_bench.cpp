// The window as a user starts it: time from the process's start to the first
// complete frame on screen, per renderer, with the breakdown the program logs
// (QORVEL_STARTUP_TIMES) in time and in processor time (the honest figure on
// a shared machine), and the processor time of an idle window over ten
// seconds after its first answer. Needs an X display (run under Xvfb, e.g.
// xvfb-run -s "-screen 0 1400x900x24" build/bench/qo_bench
// --benchmark_filter=Window); without one the benchmarks are skipped.
// QORVEL_BENCH_PROGRAM names another qorvel program to measure.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Launch {
    pid_t pid = -1;
    fs::path appdata;
};

Launch launch(const std::string& renderer, const std::vector<std::string>& extra) {
    Launch run;
    run.appdata = fs::temp_directory_path() / ("qorvel-bench-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(run.appdata);
    // QORVEL_BENCH_PROGRAM measures another build of the program.
    const char* program = std::getenv("QORVEL_BENCH_PROGRAM");
    std::vector<std::string> args{program ? program : QORVEL_PROGRAM, "--renderer", renderer, "--theme", "light", "--size", "1280x800"};
    args.insert(args.end(), extra.begin(), extra.end());
    run.pid = ::fork();
    if (run.pid == 0) {
        ::setenv("LOCALAPPDATA", run.appdata.c_str(), 1);
        ::setenv("QORVEL_STARTUP_TIMES", "1", 1);
        ::unsetenv("APPDATA");
        ::unsetenv("QORVEL_RENDERER");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return run;
}

void stop(Launch& run) {
    if (run.pid > 0) {
        ::kill(run.pid, SIGTERM);
        ::waitpid(run.pid, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(run.appdata, ignored);
}

// The first log line that holds `text`, waiting for it up to `limit`.
std::optional<std::string> log_line(const Launch& run, std::string_view text, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream log(run.appdata / "QORVEL" / "qorvel.log");
        std::string line;
        while (std::getline(log, line)) {
            if (line.find(text) != std::string::npos) return line;
        }
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

// The log's first-frame line: "first frame N ms after start: start a,
// window b, ...; processor time of this thread M ms: start a', ... (process
// P ms; atlas bake B ms of processor time, WxH)".
std::optional<std::string> first_frame_line(const Launch& run, std::chrono::seconds limit) {
    return log_line(run, "first frame ", limit);
}

double number_after(std::string_view line, std::string_view label) {
    const std::size_t at = line.find(label);
    if (at == std::string_view::npos) return 0;
    return std::strtod(std::string(line.substr(at + label.size())).c_str(), nullptr);
}

// "start 35, window 120" after `from` (after its colon), up to a ";" or " (".
std::map<std::string, double> steps_after(std::string_view line, std::string_view from) {
    std::map<std::string, double> steps;
    const std::size_t head = line.find(from);
    if (head == std::string_view::npos) return steps;
    const std::size_t begin = line.find(':', head) + 1;
    const std::size_t end = std::min({line.find(';', begin), line.find(" (", begin), line.size()});
    std::istringstream rest{std::string(line.substr(begin, end - begin))};
    std::string item;
    while (std::getline(rest, item, ',')) {
        const std::size_t first = item.find_first_not_of(' ');
        const std::size_t space = item.find_last_of(' ');
        if (first == std::string::npos || space == std::string::npos || space < first) continue;
        steps[item.substr(first, space - first)] = std::strtod(item.c_str() + space + 1, nullptr);
    }
    return steps;
}

struct Times {
    double total = 0;
    double thread_cpu = 0;
    double process_cpu = 0;
    double first_atlas_cpu = 0;
    std::map<std::string, double> steps;
    std::map<std::string, double> step_cpu;
};

Times read_times(std::string_view line) {
    Times times;
    times.total = number_after(line, "first frame ");
    times.thread_cpu = number_after(line, "processor time of this thread ");
    times.process_cpu = number_after(line, "(process ");
    times.first_atlas_cpu = number_after(line, "atlas bake ");
    times.steps = steps_after(line, "first frame ");
    times.step_cpu = steps_after(line, "processor time of this thread ");
    return times;
}

bool have_display() { return std::getenv("DISPLAY") != nullptr; }

void BM_WindowFirstFrame(benchmark::State& state, const std::string& renderer) {
    if (!have_display()) {
        state.SkipWithError("no X display (run under Xvfb)");
        return;
    }
    for (auto _ : state) {
        Launch run = launch(renderer, {});
        const auto line = first_frame_line(run, 60s);
        const auto full = line ? log_line(run, "full font atlas in use ", 30s) : std::nullopt;
        stop(run);
        if (!line) {
            state.SkipWithError(("no first frame with " + renderer).c_str());
            return;
        }
        const Times times = read_times(*line);
        state.SetIterationTime(times.total / 1000);
        for (const auto& [step, ms] : times.steps) state.counters[step + "_ms"] = ms;
        for (const auto& [step, ms] : times.step_cpu) state.counters[step + "_cpu_ms"] = ms;
        state.counters["window_thread_cpu_ms"] = times.thread_cpu;
        state.counters["process_cpu_ms"] = times.process_cpu;
        state.counters["first_atlas_cpu_ms"] = times.first_atlas_cpu;
        if (full) state.counters["full_atlas_ms"] = number_after(*full, "full font atlas in use ");
    }
}

void BM_WindowIdleCpu(benchmark::State& state, const std::string& renderer) {
    if (!have_display()) {
        state.SkipWithError("no X display (run under Xvfb)");
        return;
    }
    const long ticks = ::sysconf(_SC_CLK_TCK);
    for (auto _ : state) {
        Launch run = launch(renderer, {"--ask", "GC content: seq = ATGCGCGA"});
        if (!first_frame_line(run, 60s)) {
            stop(run);
            state.SkipWithError(("no first frame with " + renderer).c_str());
            return;
        }
        std::this_thread::sleep_for(5s);  // the answer arrives, the cursor stops blinking
        const auto cpu = [&] {
            std::ifstream in("/proc/" + std::to_string(run.pid) + "/stat");
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::istringstream fields(text.substr(text.rfind(')') + 2));
            std::string field;
            double used = 0;
            for (int index = 3; index <= 15 && fields >> field; ++index) {
                if (index >= 14) used += std::strtod(field.c_str(), nullptr);
            }
            return used / static_cast<double>(ticks);
        };
        const double before = cpu();
        std::this_thread::sleep_for(10s);
        const double after = cpu();
        stop(run);
        state.SetIterationTime(10);
        state.counters["cpu_percent"] = (after - before) * 100 / 10;
    }
}

BENCHMARK_CAPTURE(BM_WindowFirstFrame, gl, std::string("glow"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_WindowFirstFrame, vulkan, std::string("vulkan"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_WindowIdleCpu, gl, std::string("glow"))->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WindowIdleCpu, vulkan, std::string("vulkan"))
    ->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
