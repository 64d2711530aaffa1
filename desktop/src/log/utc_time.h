// The UTC time text of log lines and crash reports, "2026-12-12 17:40:55 UTC",
// from the system clock. Whole-number arithmetic only and no allocation, so
// crash handlers can stamp their reports too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qorvel {

struct UtcTime {
    std::int64_t year = 1970;
    int month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Seconds since 1970-01-01 00:00 UTC to the civil date and time (proleptic
// Gregorian, leap seconds not counted); a time before 1970 gives 1970-01-01
// 00:00:00.
UtcTime utc_time_from_unix_seconds(std::int64_t seconds);

// The current time from the precise system clock.
UtcTime utc_now();

// Room for the text of any year a 64-bit count of seconds can reach.
inline constexpr std::size_t kUtcTextCapacity = 40;

// Writes "YYYY-MM-DD hh:mm:ss UTC" into `out` and returns its length.
std::size_t format_utc_time(const UtcTime& time, char (&out)[kUtcTextCapacity]);

std::string utc_time_text(const UtcTime& time);
std::string utc_time_text();

}  // namespace qorvel
