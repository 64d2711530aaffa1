// Readers of option values: numbers, sizes, scales and record settings.
#include "startup/option_readers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "qo/text/unicode.h"
#include "qo/text/ascii.h"

namespace qorvel {

namespace {

// Converts option text into numbers and settings, with nullopt for text that does not parse. The
// integer and float templates are strict about notation and consume the whole text; the named
// readers are thin wrappers over them. Parsing and range checks are separate steps:
// parse_size_option and parse_scale_option may return infinities, NaN or negatives, which
// clamp_window_size and scale_in_range deal with afterwards.
template <typename Unsigned>
std::optional<Unsigned> read_unsigned(std::string_view text) {
    // Only one plus is removed, so "++5" fails the digit check and "+" alone is rejected as empty.
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    Unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow is a failure and does not wrap: "4294967296" gives nullopt for 32 bits but is read
    // for 64.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The decimal notation without its sign: digits with an optional point
// (digits on at least one side) and an optional exponent with digits.
bool is_decimal_notation(std::string_view text) {
    std::size_t i = 0, digits = 0;
    while (i < text.size() && qo::ascii::is_digit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && qo::ascii::is_digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponent_start = i;
        while (i < text.size() && qo::ascii::is_digit(text[i])) ++i;
        if (i == exponent_start) return false;
    }
    return i == text.size();
}

}  // namespace

std::optional<std::uint32_t> read_unsigned32(std::string_view text) { return read_unsigned<std::uint32_t>(text); }

std::optional<std::uint64_t> read_unsigned64(std::string_view text) { return read_unsigned<std::uint64_t>(text); }

namespace {

template <typename Float>
std::optional<Float> read_float(std::string_view text) {
    bool negative = false;
    // The sign is taken off here because from_chars accepts no leading plus. A second sign, as in
    // "+-5", then fails the notation check.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Float value;
    if (qo::ascii::equals_folded(text, "inf") || qo::ascii::equals_folded(text, "infinity")) {
        value = std::numeric_limits<Float>::infinity();
    } else if (qo::ascii::equals_folded(text, "nan")) {
        value = std::numeric_limits<Float>::quiet_NaN();
    } else {
        // from_chars alone is looser: it would read the 1 of "1e" and stop there, and it has its
        // own spellings of NaN. Checking the notation first keeps the accepted forms to those
        // named here.
        if (!is_decimal_notation(text)) return std::nullopt;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (end != text.data() + text.size()) return std::nullopt;
        if (error == std::errc::result_out_of_range) {
            // Too large gives infinity, too small zero: the nearest values.
            long double wide = 0;
            std::from_chars(text.data(), text.data() + text.size(), wide);
            value = std::fabs(wide) >= 1 ? std::numeric_limits<Float>::infinity() : Float(0);
        } else if (error != std::errc{}) {
            return std::nullopt;
        }
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<float> read_float32(std::string_view text) { return read_float<float>(text); }

std::optional<double> read_float64(std::string_view text) { return read_float<double>(text); }

std::optional<WindowSize> parse_size_option(std::string_view text) {
    // Splits at the first x, so "1280x720" gives 1280 by 720, while "1x2x3" fails because "2x3" is
    // not a number. An empty side, as in "800x", fails too.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = read_float32(qo::unicode::trim_white_space(text.substr(0, x)));
    const auto height = read_float32(qo::unicode::trim_white_space(text.substr(x + 1)));
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

std::optional<float> parse_scale_option(std::string_view text) { return read_float32(text); }

std::optional<float> scale_in_range(std::optional<float> scale) {
    // Both ends are included. NaN fails the comparisons and so counts as no scale, as infinity
    // does.
    if (scale && *scale >= 0.5f && *scale <= 4.0f) return scale;
    return std::nullopt;
}

std::optional<std::uint64_t> parse_enlarge_option(std::string_view text) { return read_unsigned64(text); }

RecordSettings record_settings_from_args(Arguments arguments, std::string_view file) {
    RecordSettings settings;
    settings.file = std::string(file);
    settings.fps = 30;
    if (auto text = value_after(arguments, "--fps")) {
        // A missing, unreadable or out-of-range value, such as "0" or "121", leaves the 30 set
        // above.
        if (auto fps = read_unsigned32(*text); fps && *fps >= 1 && *fps <= 120) settings.fps = *fps;
    }
    settings.hold = 1.2f;
    settings.pointer = true;
    settings.frames = has_flag(arguments, "--frames");
    return settings;
}

WindowSize clamp_window_size(std::optional<WindowSize> size) {
    const auto side = [](float value, float fallback, float minimum) {
        // Testing for finite values first sends NaN and infinity to the default side, not to the
        // maximum. Zero and negatives also take the default, while a small positive value is
        // raised to the minimum.
        if (!std::isfinite(value) || value <= 0) return fallback;
        if (value < minimum) return minimum;
        return value > kMaximumWindowSide ? kMaximumWindowSide : value;
    };
    if (!size) return kDefaultWindowSize;
    // The sides are settled independently, so a bad width does not discard a good height.
    return {side(size->width, kDefaultWindowSize.width, kMinimumWindowSize.width),
            side(size->height, kDefaultWindowSize.height, kMinimumWindowSize.height)};
}

}  // namespace qorvel
