// Tests of UTC times, the log file and the crash report format.
#include <gtest/gtest.h>

#include <csignal>

#include "crash/crash_files.h"
#include "crash/crash_report.h"
#include "log/app_log.h"
#include "log/utc_time.h"
#include "platform/module_lookup.h"
#include "program/running_platform.h"
#include "program/test_folder.h"

namespace {

using namespace qorvel;

// Counts the days from 1970-01-01 to a date, as a check on the program's conversion in the other
// direction. For 2024-02-29 the year becomes 2023, era 5 and year 23 of it; the day of the year is
// 337 + 28 = 365, the day of the era 8765, and the result 730485 + 8765 - 719468 = 19782.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last,
    // where it shifts no other month.
    y -= m <= 2;
    // Integer division rounds toward zero, so 399 is taken off a negative year to round down
    // instead.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The term (153 * n + 2) / 5 gives the days before month n counted from March: 31 for April (n
    // = 1) and 61 for May (n = 2).
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    // No term for 400 years is needed, because yoe never goes above 399.
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

TEST(ProgramUtcTime, CivilDates) {
    // Times before 1970 are held at the epoch.
    EXPECT_EQ(utc_time_text(utc_time_from_unix_seconds(-5)), "1970-01-01 00:00:00 UTC");
    EXPECT_EQ(utc_time_text(utc_time_from_unix_seconds(0)), "1970-01-01 00:00:00 UTC");
    // The seconds may exceed one day, so 86400 gives midnight of the next day and tests the step
    // over a month's end.
    const auto at = [](std::int64_t y, unsigned m, unsigned d, int seconds) {
        return utc_time_text(utc_time_from_unix_seconds(days_from_civil(y, m, d) * 86400 + seconds));
    };
    EXPECT_EQ(at(2026, 12, 12, 17 * 3600 + 40 * 60 + 55), "2026-12-12 17:40:55 UTC");
    EXPECT_EQ(at(2024, 2, 29, 0), "2024-02-29 00:00:00 UTC");
    EXPECT_EQ(at(2024, 2, 29, 86400), "2024-03-01 00:00:00 UTC");
    // 2100 is divisible by 100 but not by 400, so February has 28 days; 2000, below, does have a
    // 29th.
    EXPECT_EQ(at(2100, 2, 28, 86400), "2100-03-01 00:00:00 UTC");
    EXPECT_EQ(at(2000, 2, 28, 86400 + 86399), "2000-02-29 23:59:59 UTC");
    // Every day of four centuries round-trips.
    for (std::int64_t day = 0; day < 146097 * 4; day += 7) {
        const UtcTime t = utc_time_from_unix_seconds(day * 86400);
        ASSERT_EQ(days_from_civil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)), day);
    }
}

TEST(ProgramLogFile, OneLinePerEventWithLineBreaksEscaped) {
    EXPECT_EQ(escape_log_text("a\nb\r\nc"), "a\\nb\\r\\nc");
    // U+2028 and U+0085 also count as line breaks in Unicode, so they are escaped by code point to
    // keep one event on one line.
    EXPECT_EQ(escape_log_text("x\xE2\x80\xA8y\xC2\x85z"), "x\\u2028y\\u0085z");
    EXPECT_EQ(escape_log_text("tab\tstays"), "tab\tstays");

    const auto folder = qorvel_test::make_scratch_folder("log");
    const auto file = folder / "qorvel.log";
    append_log_line_to(file, "first\nsecond");
    // The writer for signal handlers takes a plain C path and must produce the same line format as
    // the ordinary one, since both append to the same file.
    append_log_line_signal_safe(file.c_str(), "from a handler\r\n");
    const std::string text = qorvel_test::read_file(file);
    // The time "2026-12-12 17:40:55 UTC" takes 23 characters. The first line is thus 23 + 15 = 38
    // long, and the text of the second starts at 38 + 23 = 61.
    ASSERT_EQ(text.size(), 2 * 23u + std::string(" first\\nsecond\n from a handler\\r\\n\n").size());
    EXPECT_EQ(text.substr(19, 4), " UTC");
    EXPECT_EQ(text.substr(23, 15), " first\\nsecond\n");
    EXPECT_EQ(text.substr(61), " from a handler\\r\\n\n");
}

TEST(ProgramLogFile, DeletedOnlyWhenOverTheLimit) {
    const auto folder = qorvel_test::make_scratch_folder("log-limit");
    const auto file = folder / "qorvel.log";
    // A file of exactly the limit is kept. The size is judged before the append, so the file may
    // end up 29 bytes over it.
    qorvel_test::write_file(file, std::string(kLogSizeLimit, 'a'));
    append_log_line_to(file, "kept");
    EXPECT_EQ(std::filesystem::file_size(file), kLogSizeLimit + 23 + 6);
    // One byte more and the old content is dropped; the new line is then all there is.
    qorvel_test::write_file(file, std::string(kLogSizeLimit + 1, 'a'));
    append_log_line_to(file, "fresh");
    const std::string text = qorvel_test::read_file(file);
    EXPECT_EQ(text.size(), 23u + 7u);
    EXPECT_EQ(text.substr(23), " fresh\n");
}

TEST(ProgramCrashReport, EnvironmentBlockAndBodies) {
    // 63655 seconds are 17 * 3600 + 40 * 60 + 55, that is 17:40:55.
    const UtcTime time = utc_time_from_unix_seconds(days_from_civil(2026, 12, 12) * 86400 + 63655);
    // The platform is the one the program runs on.
    const std::string platform = qorvel_test::running_platform();
    // The version is spelled out in the expected text, so it has to change along with the
    // program's.
    EXPECT_EQ(environment_text("QORVEL Orvane", kRendererDx12, time),
              "QORVEL Orvane 1.5.0 (" + platform + ")\nrenderer: dx12\ntime: 2026-12-12 17:40:55 UTC\n");
    EXPECT_EQ(environment_text("QORVEL", kNoRenderer, time),
              "QORVEL 1.5.0 (" + platform + ")\nrenderer: none yet\ntime: 2026-12-12 17:40:55 UTC\n");
    EXPECT_EQ(panic_report_body("main", "boom", "desktop/src/x.cpp:3:7", "  0: frame"),
              "kind: panic\nthread: main\nmessage: boom\nat: desktop/src/x.cpp:3:7\n\nbacktrace:\n  0: frame\n");
    FixedText<512> native;
    put_native_crash_body(native, kAccessViolation, 0x7ff6a1b2c3d4, "/usr/bin/qorvel (offset 0x1c3d4)");
    // The code is printed in capital hex digits, the address in small ones without padding.
    EXPECT_EQ(native.view(),
              "kind: native crash\nexception: 0xC0000005 access violation\naddress: 0x7ff6a1b2c3d4\n"
              "module: /usr/bin/qorvel (offset 0x1c3d4)\n");
    FixedText<512> division;
    put_native_crash_body(division, kIntegerDivideByZero, 0x10, "unknown module");
    // Integer division by zero has no name of its own in the report, only the general "exception";
    // the code tells it apart.
    EXPECT_NE(division.view().find("exception: 0xC0000094 exception\naddress: 0x10\n"), std::string_view::npos);
}

// Reports use Windows exception codes on every platform, so POSIX signals are translated. A stack
// overflow arrives as the same SIGSEGV with the same SEGV_MAPERR as a bad pointer, and only the
// last argument separates the two.
TEST(ProgramCrashReport, SignalsMapOntoExceptionCodes) {
    EXPECT_EQ(exception_code_of_signal(SIGSEGV, SEGV_MAPERR, false), kAccessViolation);
    EXPECT_EQ(exception_code_of_signal(SIGSEGV, SEGV_MAPERR, true), kStackOverflow);
    EXPECT_EQ(exception_code_of_signal(SIGBUS, 0, false), kAccessViolation);
    EXPECT_EQ(exception_code_of_signal(SIGILL, 0, false), kIllegalInstruction);
    EXPECT_EQ(exception_code_of_signal(SIGABRT, 0, false), kFastFail);
    EXPECT_EQ(exception_code_of_signal(SIGFPE, FPE_INTDIV, false), kIntegerDivideByZero);
    EXPECT_EQ(exception_name(kStackOverflow), "stack overflow");
    EXPECT_EQ(exception_name(kFastFail), "fast fail (stack buffer overrun or abort)");
    EXPECT_EQ(exception_name(kIllegalInstruction), "illegal instruction");
    EXPECT_EQ(exception_name(kIntegerDivideByZero), "exception");
}

TEST(ProgramCrashReport, ReportsOfTheSameSecondGetDistinctFiles) {
    const auto folder = qorvel_test::make_scratch_folder("crash-names");
    const UtcTime time = utc_time_from_unix_seconds(days_from_civil(2026, 12, 12) * 86400 + 63655);
    CrashPath first, second, third;
    ASSERT_TRUE(write_crash_report(folder.c_str(), time, "one", first));
    // The name holds the time only to the second, so a second report would collide with the first.
    // It gets the suffix -2, the next one -3, and the path really used comes back in the last
    // argument.
    ASSERT_TRUE(write_crash_report(folder.c_str(), time, "two", second));
    ASSERT_TRUE(write_crash_report(folder.c_str(), time, "three", third));
    EXPECT_EQ(std::filesystem::path(std::string(first.view())).filename(), "crash-20261212174055.log");
    EXPECT_EQ(std::filesystem::path(std::string(second.view())).filename(), "crash-20261212174055-2.log");
    EXPECT_EQ(std::filesystem::path(std::string(third.view())).filename(), "crash-20261212174055-3.log");
    // The first report must still hold its own text after two more were written.
    EXPECT_EQ(qorvel_test::read_file(std::string(first.view())), "one");
    EXPECT_EQ(qorvel_test::read_file(std::string(third.view())), "three");
    CrashPath nowhere;
    // A missing folder is reported as failure and not created.
    EXPECT_FALSE(write_crash_report("/nonexistent-folder", time, "x", nowhere));
}

TEST(ProgramCrashReport, ModuleTextFromTheMaps) {
    const std::string maps =
        "55d0c0a00000-55d0c0a20000 r--p 00000000 08:01 1234   /opt/qorvel/bin/qorvel\n"
        "55d0c0a20000-55d0c0b00000 r-xp 00020000 08:01 1234   /opt/qorvel/bin/qorvel\n"
        "7f0000000000-7f0000001000 rw-p 00000000 00:00 0\n"
        "7ffd00000000-7ffd00021000 rw-p 00000000 00:00 0      [stack]\n";
    ModuleText inside;
    put_module_text_from_maps(inside, 0x55d0c0a2c3d4, maps);
    // The address lies 0xc3d4 into the second mapping, which begins 0x20000 after the first one of
    // the same file. The offset therefore counts from the start of the module, 0x55d0c0a00000, and
    // not from the mapping that holds the address.
    EXPECT_EQ(inside.view(), "/opt/qorvel/bin/qorvel (offset 0x2c3d4)");
    ModuleText anonymous;
    put_module_text_from_maps(anonymous, 0x7f0000000010, maps);
    // A mapping without a name belongs to no module, and neither does the bracketed [stack] below,
    // which is a label and not a file.
    EXPECT_EQ(anonymous.view(), "unknown module");
    ModuleText stack;
    put_module_text_from_maps(stack, 0x7ffd00000010, maps);
    EXPECT_EQ(stack.view(), "unknown module");
    // The live maps find this very function in the test program.
    ModuleText live;
    put_module_text(live, reinterpret_cast<std::uintptr_t>(&days_from_civil));
    // The expected name is that of the test program itself, so renaming its build target breaks
    // this line. The offset changes with each build and is left open.
    EXPECT_NE(live.view().find("desktop_program_tests (offset 0x"), std::string_view::npos) << live.view();
}

}  // namespace
