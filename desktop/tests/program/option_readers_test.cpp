// Tests of the command-line option lookup and value readers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "startup/command_line.h"
#include "startup/option_readers.h"

namespace {

using namespace qorvel;

// Checks how command-line arguments become settings. A lookup finds the text after an option, a
// reader turns that text into a value or nothing, and a separate range step decides what a
// readable value may do. The tests keep these stages apart, so a size such as -5x0 is readable in
// one test and replaced by a default in another. Results are compared with exact values, limits
// and the first value beyond them.
std::vector<std::string> args(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

TEST(ProgramOptionLookup, ValueIsTheArgumentAfterTheFirstOccurrence) {
    // Lookup is by position: the argument after an option is its value even when it looks like an
    // option itself. The later "--out" does not replace the first one.
    const auto a = args({"--out", "--script", "--out", "later"});
    EXPECT_EQ(value_after(a, "--out"), "--script");
    EXPECT_EQ(value_after(a, "--script"), "--out");
    EXPECT_EQ(value_after(args({"--open"}), "--open"), std::nullopt);
    EXPECT_EQ(value_after(args({"x"}), "--open"), std::nullopt);
    EXPECT_TRUE(has_flag(args({"a", "--plan"}), "--plan"));
    EXPECT_FALSE(has_flag(args({"--PLAN"}), "--plan"));
    // Each occurrence yields the argument after it, including an occurrence that was just taken as
    // a value: the third argument yields "--only", and that one in turn yields "b". The last has
    // nothing after it and adds nothing.
    EXPECT_EQ(collect_only_options(args({"--only", "a", "--only", "--only", "b", "--only"})),
              (std::vector<std::string>{"a", "--only", "b"}));
    EXPECT_EQ(default_out(), ".");
    EXPECT_EQ(default_course_out(), "course");
}

TEST(ProgramOptionReaders, SizeSplitsAtTheFirstX) {
    struct Case {
        const char* text;
        // An empty optional means that the text must be refused.
        std::optional<std::pair<float, float>> size;
    };
    const Case cases[] = {
        {"1280x720", {{1280, 720}}},    {"1280X720", {{1280, 720}}}, {"1280 x 720", {{1280, 720}}},
        {"1e3x600", {{1000, 600}}},     {"1280x720x3", {}},          {"1280x", {}},
        {"x720", {}},                   {"1280", {}},                {"800x", {}},
        {"-5x0", {{-5, 0}}},            {"1,280x720", {}},           {"0x10x20", {}},
    };
    for (const Case& c : cases) {
        const auto size = parse_size_option(c.text);
        // Has to stop the test on a mismatch, because the lines below read both optionals.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.text;
        if (size) {
            EXPECT_EQ(size->width, c.size->first) << c.text;
            EXPECT_EQ(size->height, c.size->second) << c.text;
        }
    }
    // Infinite and not-a-number sides pass the reader...
    EXPECT_TRUE(std::isinf(parse_size_option("infx5")->width));
    EXPECT_TRUE(std::isnan(parse_size_option("5xNaN")->height));
}

TEST(ProgramOptionReaders, WindowSizesAreClampedBeforeTheWindowSystem) {
    // ...and never reach the window system as they are.
    const auto clamp = [](float w, float h) { return clamp_window_size(WindowSize{w, h}); };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(clamp(1280, 720).width, 1280);
    // A side that is zero, negative or not finite gets its default of 1320 or 860, not the
    // minimum. The minimum of 640 by 480 is for positive sides that are too small.
    EXPECT_EQ(clamp(-5, 0).width, 1320);
    EXPECT_EQ(clamp(-5, 0).height, 860);
    EXPECT_EQ(clamp(inf, nan).width, 1320);
    EXPECT_EQ(clamp(inf, nan).height, 860);
    EXPECT_EQ(clamp(100, 100).width, 640);
    EXPECT_EQ(clamp(100, 100).height, 480);
    EXPECT_EQ(clamp(1e9f, 700).width, 16384);
    // No size given is handled like an unusable one.
    EXPECT_EQ(clamp_window_size(std::nullopt).width, 1320);
}

TEST(ProgramOptionReaders, FloatsFollowThePlatformNotation) {
    const char* readable[] = {"1.5", "+1.5", "-2", ".5", "5.", "1e3", "1E-3", "inf", "-Infinity", "NaN", "1e60"};
    for (const char* text : readable) EXPECT_TRUE(read_float32(text).has_value()) << text;
    // The whole text must be a number, with no blanks, digit separators, hexadecimal or
    // half-written exponent.
    const char* unreadable[] = {"", " 1", "1 ", "1,5", "0x10", ".", "e5", "1e", "nan(1)", "+-1", "infinit", "1_000"};
    for (const char* text : unreadable) EXPECT_FALSE(read_float32(text).has_value()) << text;
    EXPECT_EQ(*read_float32("1.2"), 1.2f);
    // A number too large for a float is still readable and becomes infinity, and one too small
    // becomes 0, so callers must check the range themselves.
    EXPECT_TRUE(std::isinf(*read_float32("1e60")));
    EXPECT_EQ(*read_float32("1e-60"), 0.0f);
}

TEST(ProgramOptionReaders, ScaleKeptOnlyFromHalfToFour) {
    // Runs both stages, so an unreadable text and a readable value out of range end alike. Both
    // limits belong to the range, and nan fails it.
    const auto scale = [](const char* text) { return scale_in_range(parse_scale_option(text)); };
    EXPECT_EQ(scale("0.5"), 0.5f);
    EXPECT_EQ(scale("4"), 4.0f);
    for (const char* text : {"0.49", "4.01", "nan", " 1", "", "-1"}) EXPECT_EQ(scale(text), std::nullopt) << text;
}

TEST(ProgramOptionReaders, EnlargeIsAnUnsignedIndex) {
    EXPECT_EQ(parse_enlarge_option("0"), 0u);
    EXPECT_EQ(parse_enlarge_option("+2"), 2u);
    // The largest 64-bit value, 2^64 - 1, is accepted; one more, in the list below, must be
    // refused and not wrap to 0.
    EXPECT_EQ(parse_enlarge_option("18446744073709551615"), 18446744073709551615u);
    for (const char* text : {"-1", "1.5", "", "+", "++2", "18446744073709551616", " 2"}) {
        EXPECT_EQ(parse_enlarge_option(text), std::nullopt) << text;
    }
}

TEST(ProgramOptionReaders, RecordSettingsReadFpsAndFrames) {
    const auto fps = [](std::initializer_list<const char*> list) {
        return record_settings_from_args(args(list), "video.mp4").fps;
    };
    EXPECT_EQ(fps({"--fps", "60"}), 60u);
    EXPECT_EQ(fps({"--fps", "+60"}), 60u);
    // Bad values fall back to 30 instead of to the nearest limit. 4294967296 is 2^32, which would
    // turn into 0 if it were cut to 32 bits before the check.
    for (const char* bad : {"0", "121", "60.0", "-60", "", "4294967296"}) EXPECT_EQ(fps({"--fps", bad}), 30u) << bad;
    EXPECT_EQ(fps({"--fps"}), 30u);
    // The first occurrence counts, as in the plain lookup.
    EXPECT_EQ(fps({"--fps", "24", "--fps", "50"}), 24u);
    const RecordSettings settings = record_settings_from_args(args({"--frames", "--record", "v.mp4"}), "v.mp4");
    EXPECT_EQ(settings.file, "v.mp4");
    EXPECT_TRUE(settings.frames);
    EXPECT_EQ(settings.hold, 1.2f);
    EXPECT_TRUE(settings.pointer);
    EXPECT_FALSE(record_settings_from_args(args({"--record", "v.mp4"}), "v.mp4").frames);
}

}  // namespace
