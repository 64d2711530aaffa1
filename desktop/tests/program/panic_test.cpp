// Tests of panics: reports, thread names, the log line and the hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <atomic>
#include <chrono>
#include <thread>

#include "crash/crash_paths.h"
#include "crash/panic.h"
#include "crash/panic_report.h"
#include "platform/app_data_dir.h"
#include "platform/thread_start.h"
#include "program/running_platform.h"
#include "program/test_folder.h"
#include "renderer/current_renderer.h"

namespace {

using namespace qorvel;

// Checks what is left behind when a thread panics: a report file of its own in the crash folder
// and one line in the shared log. The fixture points the crash paths at a fresh folder and
// installs a hook that writes the report, so each test panics, waits for its threads if it started
// any, and then reads the folder. The last test is separate and checks how the application data
// folder is chosen from environment variables.
std::vector<std::string> crash_reports(const std::filesystem::path& folder) {
    std::vector<std::string> reports;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The log lies in the same folder and must not be counted. Directory order is unspecified,
        // so callers can't tell which report comes first.
        if (entry.path().filename().string().starts_with("crash-")) {
            reports.push_back(qorvel_test::read_file(entry.path()));
        }
    }
    return reports;
}

// Installs the report-writing hook over a quiet one for one test.
class ProgramPanicReports : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = qorvel_test::make_scratch_folder("panic");
        // The paths must point at the scratch folder before a hook can write there.
        prepare_crash_paths(folder_);
        // The hook is global to the process, so the present one is kept for TearDown.
        saved_ = take_panic_hook();
        set_panic_hook([this](const PanicInfo& info) {
            // The report is written before the call is counted, so a count of 1 means that the
            // write has returned.
            write_panic_report(info);
            ++previous_calls_;
        });
    }
    // The hook captures this fixture, so leaving it installed would let a later panic call into a
    // destroyed object.
    void TearDown() override { set_panic_hook(saved_); }

    std::filesystem::path folder_;
    PanicHook saved_;
    // Atomic because the hook runs on whichever thread panics, and several may do so at once.
    std::atomic<int> previous_calls_{0};
};

TEST_F(ProgramPanicReports, ReportOfAPanicOnTheMainThread) {
    // The main thread here is the test's own; its role is "main" by id.
    EXPECT_FALSE(run_guarded([] { panic("crash test (QORVEL_CRASH_TEST=panic)"); }));
    EXPECT_EQ(previous_calls_, 1);
    const auto reports = crash_reports(folder_);
    ASSERT_EQ(reports.size(), 1u);
    const std::string& report = reports[0];
    EXPECT_TRUE(report.starts_with("QORVEL Orvane 1.5.0 (" + qorvel_test::running_platform() + ")\nrenderer: "))
        << report;
    // The path is the one this source file is compiled under, relative to the project; moving the
    // file changes the expected text here and in the log check below.
    EXPECT_NE(report.find("\nkind: panic\nthread: main\nmessage: crash test (QORVEL_CRASH_TEST=panic)\n"
                          "at: desktop/tests/program/panic_test.cpp:"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\n\nbacktrace:\n  0: "), std::string::npos);
    EXPECT_TRUE(report.ends_with("\n"));
    const std::string log = qorvel_test::read_file(folder_ / "qorvel.log");
    EXPECT_NE(log.find(" panic in thread main: crash test (QORVEL_CRASH_TEST=panic) (desktop/tests/program/panic_test.cpp:"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("); report " + folder_.string() + "/crash-"), std::string::npos);
}

TEST_F(ProgramPanicReports, ThreadsAreNamedOrUnnamed) {
    std::atomic<int> finished{0};
    const auto body = [&](std::string message) {
        // The message is captured by value because the parameter is gone by the time the thread
        // runs. The counter can be a reference, as the test waits for both threads before it ends.
        return [&finished, message] {
            struct Done {
                std::atomic<int>& count;
                // Runs while the panic unwinds the thread's body. A detached thread can't be
                // joined, so this count is the sign that its report can be read.
                ~Done() { ++count; }
            } done{finished};
            panic(message);
        };
    };
    ASSERT_TRUE(start_detached_thread({"control-input", 0, ThreadRole::worker}, body("from control")));
    // An empty name must appear as "unnamed" in the report, not as a blank.
    ASSERT_TRUE(start_detached_thread({"", kWorkerStackSize, ThreadRole::worker}, body("from warm-up")));
    while (finished < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto reports = crash_reports(folder_);
    ASSERT_EQ(reports.size(), 2u);
    // The two reports may be listed in either order, so they are searched as one text.
    std::string all = reports[0] + reports[1];
    EXPECT_NE(all.find("thread: control-input\nmessage: from control\n"), std::string::npos);
    EXPECT_NE(all.find("thread: unnamed\nmessage: from warm-up\n"), std::string::npos);
}

TEST_F(ProgramPanicReports, OtherExceptionsAtAThreadsTopAreReportedToo) {
    // An exception that did not come from panic() has a message but carries no place, hence the
    // unknown location.
    EXPECT_FALSE(run_guarded([] { throw std::runtime_error("the bundled index is valid: missing field `version`"); }));
    // A thrown int has no text to read, and must still give a report.
    EXPECT_FALSE(run_guarded([] { throw 42; }));
    const auto reports = crash_reports(folder_);
    ASSERT_EQ(reports.size(), 2u);
    const std::string all = reports[0] + reports[1];
    EXPECT_NE(all.find("message: the bundled index is valid: missing field `version`\nat: (unknown location)\n"),
              std::string::npos);
    EXPECT_NE(all.find("message: (no message)\n"), std::string::npos);
}

TEST_F(ProgramPanicReports, ConcurrentPanicsNeverShareOrMixAFile) {
    constexpr int kThreads = 8;
    std::atomic<int> finished{0};
    for (int i = 0; i < kThreads; ++i) {
        // Each thread repeats a letter of its own 2000 times, so text from two threads in one file
        // would break a run. Thread 3 writes "worker 3 " and then 2000 times 'd'.
        const std::string message = "worker " + std::to_string(i) + " " + std::string(2000, static_cast<char>('a' + i));
        ASSERT_TRUE(start_detached_thread({"w" + std::to_string(i), 0, ThreadRole::worker}, [&finished, message] {
            struct Done {
                std::atomic<int>& count;
                ~Done() { ++count; }
            } done{finished};
            panic(message);
        }));
    }
    while (finished < kThreads) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto reports = crash_reports(folder_);
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kThreads));
    for (const std::string& report : reports) {
        const std::size_t at = report.find("message: worker ");
        ASSERT_NE(at, std::string::npos);
        // "message: worker " has 16 characters, then come the digit and a blank, so the first
        // letter is at 18. This holds while thread numbers have one digit.
        const char fill = report[at + 18];
        EXPECT_NE(report.find(std::string(2000, fill)), std::string::npos) << "a report was mixed";
        EXPECT_EQ(report.find("message: ", at + 1), std::string::npos) << "two reports in one file";
    }
    // One log line per panic, none broken.
    const std::string log = qorvel_test::read_file(folder_ / "qorvel.log");
    // The messages hold no line breaks, so eight panics must give exactly eight newlines.
    EXPECT_EQ(static_cast<int>(std::count(log.begin(), log.end(), '\n')), kThreads);
}

TEST(ProgramAppDataDir, ChoiceOfFolder) {
    // Stands in for the environment, so the choice can be tested without changing the process's
    // own variables. A missing name gives nullopt, which differs from a variable set to an empty
    // text.
    const auto lookup = [](std::map<std::string, std::string> values) {
        return [values](const char* name) -> std::optional<std::string> {
            const auto found = values.find(name);
            if (found == values.end()) return std::nullopt;
            return found->second;
        };
    };
    const std::filesystem::path cwd = "/work/here";
    EXPECT_EQ(choose_app_data_dir(lookup({{"LOCALAPPDATA", "/l"}, {"APPDATA", "/a"}}), cwd), "/l/QORVEL");
    EXPECT_EQ(choose_app_data_dir(lookup({{"APPDATA", "/a"}, {"HOME", "/h"}}), cwd), "/a/QORVEL");
    // LOCALAPPDATA counts even when empty, which leaves a relative folder. An empty HOME further
    // down is treated as missing and gives way to the working directory.
    EXPECT_EQ(choose_app_data_dir(lookup({{"LOCALAPPDATA", ""}}), cwd), "QORVEL");
    EXPECT_EQ(choose_app_data_dir(lookup({{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}}), cwd), "/s/qorvel");
    // A relative XDG_STATE_HOME is passed over and HOME is used, as the XDG rules ask for absolute
    // paths.
    EXPECT_EQ(choose_app_data_dir(lookup({{"XDG_STATE_HOME", "rel"}, {"HOME", "/h"}}), cwd), "/h/.local/state/qorvel");
    EXPECT_EQ(choose_app_data_dir(lookup({{"HOME", ""}}), cwd), "/work/here/qorvel");
    EXPECT_EQ(choose_app_data_dir(lookup({}), cwd), "/work/here/qorvel");
    // The test program's own folder: LOCALAPPDATA/QORVEL, created on first use.
    EXPECT_EQ(app_data_dir(), qorvel_test::test_app_data_root() / "QORVEL");
    EXPECT_TRUE(std::filesystem::is_directory(app_data_dir()));
}

}  // namespace
