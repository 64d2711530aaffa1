// Tests of the action argument readers: words, times, sizes, choices.
#include <gtest/gtest.h>

#include "automation/action_args.h"

namespace {

using namespace qorvel;

// Checks the readers that turn typed action arguments into values, mostly by flattening each
// result to one text and comparing it with a table row. A success goes through the printer passed
// in and a failure becomes "error: " plus its message, so good and bad inputs share a table and
// the exact wording of errors is tested. The printers for sizes and scroll amounts rely on
// shortest_text, which the last test also checks directly.
template <typename T>
std::string shown(const ArgResult<T>& result, std::string (*show)(const T&)) {
    return result ? show(*result) : "error: " + result.error();
}

// The parameter is a const reference because the printer must match the function pointer type in
// shown exactly for T to be deduced.
std::string show_u64(const std::uint64_t& v) { return std::to_string(v); }
std::string show_u32(const std::uint32_t& v) { return std::to_string(v); }
std::string show_size(const WindowSize& s) { return shortest_text(s.width) + "x" + shortest_text(s.height); }
// Top and bottom are kinds of their own, so points is read only when the kind is neither of them.
std::string show_amount(const ScrollAmount& a) {
    if (a.kind == ScrollKind::Top) return "top";
    if (a.kind == ScrollKind::Bottom) return "bottom";
    return shortest_text(a.points);
}
// The "#" and "title " prefixes keep a number apart from a title made of the same digits.
std::string show_which(const IndexOrTitle& w) {
    if (const auto* i = std::get_if<std::uint64_t>(&w)) return "#" + std::to_string(*i);
    return "title " + std::get<std::string>(w);
}

TEST(ActionArgs, FirstWordsAndTimedTexts) {
    const WordSplit quoted = split_first_word("  \"set\" S 2");
    EXPECT_EQ(quoted.word, "set");
    EXPECT_EQ(quoted.rest, "S 2");
    // Without a closing quote the opening one counts as an ordinary character, and the word ends
    // at the first blank.
    const WordSplit open_quote = split_first_word("\"set S 2");
    EXPECT_EQ(open_quote.word, "\"set");
    EXPECT_EQ(open_quote.rest, "S 2");
    EXPECT_EQ(split_first_word("one\u00A0two").word, "one");  // Unicode white space splits

    // A null error marks a row that must succeed; out_text is null in the rows that must fail.
    struct Case {
        const char* text;
        const char* out_text;
        std::optional<float> seconds;
        const char* error;
    };
    // In unquoted text a last word that reads as a time is split off, but only when text stands
    // before it, so "3s" alone remains text. After a closing quote whatever follows must be a
    // time, which is why "later" is an error there and would be plain text without the quotes.
    const Case cases[] = {{"Hello world 3s", "Hello world", 3.0f, nullptr},
                          {"Hello world", "Hello world", std::nullopt, nullptr},
                          {"3s", "3s", std::nullopt, nullptr},
                          {"\"A | B\" 1500ms", "A | B", 1.5f, nullptr},
                          {"\"A\" later", nullptr, std::nullopt, "\"later\": write the time as 3s or 1500ms"},
                          {"\"A", nullptr, std::nullopt, "the text has no closing quote"}};
    for (const Case& c : cases) {
        const auto split = split_text_and_seconds(c.text);
        if (c.error) {
            EXPECT_EQ(split.error(), c.error) << c.text;
        } else {
            ASSERT_TRUE(split) << c.text;
            EXPECT_EQ(split->text, c.out_text);
            EXPECT_EQ(split->seconds, c.seconds) << c.text;
        }
    }
}

TEST(ActionArgs, SecondsFpsAndWaits) {
    // A time needs its unit directly after the number and must lie from 0 to 600 seconds, both
    // ends included.
    for (const char* none : {"601s", "-1s", "3", "3 s", "inf s"}) EXPECT_FALSE(parse_seconds(none)) << none;
    EXPECT_EQ(parse_seconds("600s"), 600.0f);
    EXPECT_EQ(parse_seconds("0ms"), 0.0f);

    const std::pair<const char*, const char*> fps[] = {
        {"30", "30"}, {"30fps", "30"}, {" 30 fps ", "30"}, {"+30", "30"},
        {"0", "error: \"0\": frames a second, 1 to 120"}, {"121", "error: \"121\": frames a second, 1 to 120"},
        {"30 FPS", "error: \"30 FPS\": frames a second, 1 to 120"}, {"-5", "error: \"-5\": frames a second, 1 to 120"}};
    for (const auto& [text, expected] : fps) EXPECT_EQ(shown(parse_fps(text), show_u32), expected) << text;

    // Starts with the quote that closes the echoed input, so each row supplies only "error: \""
    // and its own text.
    const std::string wait_error = "\": wait idle, or a time such as 500, 500ms or 2s (at most 10 minutes)";
    // A bare number is milliseconds, rounded to the nearest whole one: 0.4 gives 0 and 0.5 gives
    // 1. With a unit, 2s gives 2000, and 600s gives the largest accepted wait, 600000.
    const std::pair<const char*, std::string> waits[] = {
        {"500", "500"}, {"500ms", "500"}, {"2s", "2000"}, {"0.4", "0"}, {"0.5", "1"}, {"600s", "600000"},
        {"601s", "error: \"601s" + wait_error}, {"-1", "error: \"-1" + wait_error}, {"", "error: \"" + wait_error}};
    for (const auto& [text, expected] : waits) EXPECT_EQ(shown(parse_wait_ms(text), show_u64), expected) << text;
}

TEST(ActionArgs, SizesScrollsAndIndexes) {
    // A text without the x is echoed as typed, while a size outside the limits is printed from the
    // parsed numbers, so "nanx600" comes back as "NaNx600". NaN must fail the range check even
    // though it compares false with both limits.
    const std::pair<const char*, const char*> sizes[] = {
        {"1600x1000", "1600x1000"}, {"1600 X 1000", "1600x1000"}, {"640x480", "640x480"},
        {"1600*1000", "error: \"1600*1000\": write the size as WIDTHxHEIGHT, e.g. 1600x1000"},
        {"639x480", "error: 639x480: the window is between 640x480 and 7680x4320"},
        {"nanx600", "error: NaNx600: the window is between 640x480 and 7680x4320"}};
    for (const auto& [text, expected] : sizes) EXPECT_EQ(shown(parse_size(text), show_size), expected) << text;

    const std::pair<const char*, const char*> amounts[] = {
        {"Up", "-300"}, {"down", "300"}, {"1e3", "1000"}, {"TOP", "top"}, {"end", "bottom"},
        {"inf", "error: \"inf\": give points (positive scrolls down), top or bottom"},
        {"", "error: \"\": give points (positive scrolls down), top or bottom"}};
    for (const auto& [text, expected] : amounts) {
        EXPECT_EQ(shown(parse_scroll_amount(text), show_amount), expected) << text;
    }

    // Only a whole number that fits 64 bits is an index. The twenty nines exceed
    // 18446744073709551615 and so become a title, as do "2nd" and "-2". Zero is read as a number
    // and refused rather than searched for as a title.
    const std::pair<const char*, const char*> which[] = {
        {"2", "#2"}, {"+2", "#2"}, {"0", "error: numbers count from 1"}, {"2nd", "title 2nd"}, {"-2", "title -2"},
        {"  Allele frequencies ", "title Allele frequencies"}, {"99999999999999999999", "title 99999999999999999999"},
        {" ", "error: give a number (from 1) or words of a title"}};
    for (const auto& [text, expected] : which) {
        EXPECT_EQ(shown(parse_index_or_title(text), show_which), expected) << text;
    }
}

TEST(ActionArgs, ChoicesAndPrinters) {
    EXPECT_EQ(parse_tab("What This Means"), TabKind::explanation);
    EXPECT_EQ(parse_tab("").error(), "\"\": use inputs, figures or explanation");
    // An empty choice means toggle for the navigation and the theme, whereas a tab has no default
    // and reports an error.
    EXPECT_EQ(parse_nav_choice(""), NavChoice::toggle);
    EXPECT_EQ(parse_nav_choice("ON"), NavChoice::show);
    // The message echoes the word in lower case, since case is folded before matching.
    EXPECT_EQ(parse_nav_choice("Maybe").error(), "\"maybe\": use show, hide or toggle");
    EXPECT_EQ(parse_theme_choice(" "), ThemeChoice::toggle);
    EXPECT_EQ(parse_theme_choice("Dark"), ThemeChoice::dark);
    EXPECT_EQ(parse_theme_choice("Blue").error(), "\"blue\": use dark, light or toggle");
    EXPECT_EQ(quote_if_spaced("my video.mp4"), "\"my video.mp4\"");
    EXPECT_EQ(quote_if_spaced("a.mp4"), "a.mp4");
    EXPECT_EQ(seconds_suffix(std::nullopt), "");
    // The suffix brings its own leading blank so it can be appended directly, and 0.1f prints as
    // 0.1 without the digits that widening to double would reveal.
    EXPECT_EQ(seconds_suffix(0.1f), " 0.1s");
    EXPECT_EQ(json_float_text(1280.0f), "1280.0");
    EXPECT_EQ(shortest_text(1e10f), "10000000000");
}

}  // namespace
