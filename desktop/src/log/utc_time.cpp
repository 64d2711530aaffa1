// The UTC time text of log lines and crash reports, without allocation.
#include "log/utc_time.h"

#include <ctime>

namespace qorvel {

// Splits a count of seconds into calendar fields and writes those fields as text, using integer
// division and stack buffers. utc_now feeds the clock into the conversion and format_utc_time
// writes the result digit by digit. The std::string functions at the end wrap these steps and may
// allocate, so a signal handler has to stay with the buffer version.
UtcTime utc_time_from_unix_seconds(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t days = seconds / 86'400;
    const std::int64_t rest = seconds - days * 86'400;
    UtcTime t;
    t.hour = static_cast<int>(rest / 3'600);
    t.minute = static_cast<int>(rest % 3'600 / 60);
    t.second = static_cast<int>(rest % 60);
    // Days to civil date (H. Hinnant's algorithm), all quantities non-negative here.
    const std::int64_t z = days + 719'468;
    // The year is counted from 1 March here, which puts the leap day last. Day 0 gives z = 719468,
    // era 4, doe 135080, yoe 369, doy 306 and mp 10, hence 1 January; January and February then
    // add one to the year, 369 + 1600 + 1 = 1970.
    const std::int64_t era = z / 146'097;
    const std::int64_t doe = z - era * 146'097;
    const std::int64_t yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = yoe + 400 * era + (t.month <= 2 ? 1 : 0);
    return t;
}

UtcTime utc_now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);  // async-signal-safe
    return utc_time_from_unix_seconds(now.tv_sec);
}

namespace {

// Zero-padded decimal of a non-negative number, at least `width` digits.
std::size_t put_number(char* out, std::int64_t value, int width) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count < width) digits[count++] = '0';
    // The digits were collected lowest first, so they are copied out in reverse.
    for (int i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
    return static_cast<std::size_t>(count);
}

}  // namespace

std::size_t format_utc_time(const UtcTime& time, char (&out)[kUtcTextCapacity]) {
    std::size_t n = put_number(out, time.year, 4);
    const auto part = [&](char separator, int value) {
        out[n++] = separator;
        n += put_number(out + n, value, 2);
    };
    part('-', time.month);
    part('-', time.day);
    part(' ', time.hour);
    part(':', time.minute);
    part(':', time.second);
    // No terminating zero is written; callers must use the returned length, 23 for a four-digit
    // year.
    for (char c : {' ', 'U', 'T', 'C'}) out[n++] = c;
    return n;
}

std::string utc_time_text(const UtcTime& time) {
    char text[kUtcTextCapacity];
    return std::string(text, format_utc_time(time, text));
}

std::string utc_time_text() { return utc_time_text(utc_now()); }

}  // namespace qorvel
