// The argument readers and printers of actions.
#include "automation/action_args.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <charconv>
#include <cmath>

#include "startup/option_readers.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel {

// The result is a view into the caller's text, so that text must outlive it; readers that keep the
// words copy them into a std::string.
std::string_view trim_blank(std::string_view text) { return qo::unicode::trim_white_space(text); }

// Bytes outside A to Z pass through unchanged, so UTF-8 sequences stay whole and the length stays
// the same.
std::string ascii_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// decode moves i past the character it reads, so the start is saved in at first. The offset
// returned is where the blank begins, and a substr from it still holds the blank. from must stand
// at the start of a character.
std::size_t find_blank(std::string_view text, std::size_t from) {
    std::size_t i = from;
    while (i < text.size()) {
        const std::size_t at = i;
        if (qo::unicode::is_white_space(qo::utf8::decode(text, i))) return at;
    }
    return std::string_view::npos;
}

// Scans forwards and remembers the latest hit, because decode only steps forwards through UTF-8.
// "a b c" gives 3.
std::size_t rfind_blank(std::string_view text) {
    std::size_t last = std::string_view::npos;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        if (qo::unicode::is_white_space(qo::utf8::decode(text, i))) last = at;
    }
    return last;
}

std::string without_blanks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        // After decode, i - at is the character's length in bytes, so a multi-byte character is
        // copied whole.
        if (!qo::unicode::is_white_space(qo::utf8::decode(text, i))) out.append(text.substr(at, i - at));
    }
    return out;
}

std::string region_name(std::string_view text) { return without_blanks(text); }

// The reset words are compared after blanks are dropped, so "Re Set" also gives none. Any other
// region keeps its own case. A blank text comes back as an empty string, not as none;
// keep_zoom_target handles that case for JSON.
std::optional<std::string> zoom_region(std::string_view text) {
    std::string region = region_name(text);
    const std::string lower = ascii_lower(region);
    if (lower == "out" || lower == "reset" || lower == "window") return std::nullopt;
    return region;
}

namespace {

template <typename Float>
std::string shortest(Float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // In fixed form the largest double has 309 digits before the point and the smallest, 5e-324,
    // takes 326 characters, so every finite value fits, sign included.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

template <typename Float>
std::string with_point(Float value) {
    std::string text = shortest(value);
    // The finite test keeps ".0" off "inf" and "NaN". 1280 becomes "1280.0", while 2.5 already has
    // its point and stays "2.5".
    if (std::isfinite(value) && text.find('.') == std::string::npos) text += ".0";
    return text;
}

// A time word: the part before "ms" or "s" read as a 32-bit float.
std::optional<float> float_before(std::string_view text, std::size_t suffix) {
    // Without this test a text shorter than its suffix would make the unsigned subtraction below
    // wrap round.
    if (text.size() < suffix) return std::nullopt;
    return read_float32(text.substr(0, text.size() - suffix));
}

}  // namespace

std::string shortest_text(float value) { return shortest(value); }
std::string shortest_text(double value) { return shortest(value); }
std::string json_float_text(float value) { return with_point(value); }
std::string json_float_text(double value) { return with_point(value); }

// The text without White_Space at its start.
std::string_view skip_blanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // next is a trial position: i takes it over only once the character proved blank, so the
        // first other character stays in the result.
        std::size_t next = i;
        if (!qo::unicode::is_white_space(qo::utf8::decode(text, next))) break;
        i = next;
    }
    return text.substr(i);
}

WordSplit split_first_word(std::string_view text) {
    text = skip_blanks(text);
    if (text.empty()) return {};
    // A quoted first word may hold blanks: "flow rate" 3 kg gives the word flow rate and the rest
    // 3 kg. The next quote ends the word, with no doubling as in split_text_and_seconds. Without a
    // closing quote the text is split at its first blank and the opening quote stays in the word.
    if (text.front() == '"') {
        const std::size_t close = text.find('"', 1);
        if (close != std::string_view::npos) {
            return {std::string(text.substr(1, close - 1)), std::string(skip_blanks(text.substr(close + 1)))};
        }
    }
    const std::size_t blank = find_blank(text);
    if (blank == std::string_view::npos) return {std::string(text), ""};
    return {std::string(text.substr(0, blank)), std::string(skip_blanks(text.substr(blank)))};
}

std::optional<float> parse_seconds(std::string_view text) {
    const std::string lower = ascii_lower(trim_blank(text));
    std::optional<float> seconds;
    // "ms" has to be tested before "s", since "1500ms" ends in both and would otherwise leave
    // "1500m". Here it gives 1500 / 1000 = 1.5. A number without a unit is no time, which lets
    // split_text_and_seconds keep a closing "3" as text.
    if (lower.ends_with("ms")) {
        if (auto ms = float_before(lower, 2)) seconds = *ms / 1000.0f;
    } else if (lower.ends_with("s")) {
        seconds = float_before(lower, 1);
    }
    // NaN would pass both range comparisons, so it needs the isfinite test. 0 and 600 themselves
    // are allowed.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > 600) return std::nullopt;
    return seconds;
}

ArgResult<TextAndSeconds> split_text_and_seconds(std::string_view text) {
    text = trim_blank(text);
    if (text.empty()) return TextAndSeconds{};
    if (text.front() == '"') {
        // Inside the quotes a doubled quote stands for one quote character.
        TextAndSeconds out;
        std::size_t at = 1;
        // Each round copies up to the next quote. A second quote right after it adds one quote
        // character and the loop goes on; anything else, or the end of the text, closes the text.
        // "say ""hi"" now" 2s gives the text say "hi" now and leaves 2s for the time.
        for (;;) {
            const std::size_t quote = text.find('"', at);
            if (quote == std::string_view::npos) return std::unexpected(std::string("the text has no closing quote"));
            out.text.append(text.substr(at, quote - at));
            at = quote + 1;
            if (at == text.size() || text[at] != '"') break;
            out.text += '"';
            ++at;
        }
        const std::string_view after = trim_blank(text.substr(at));
        if (after.empty()) return out;
        // Whatever follows the closing quote must be a time. Without quotes a last word that is no
        // time simply belongs to the text.
        out.seconds = parse_seconds(after);
        if (!out.seconds) return std::unexpected(fmt::format("\"{}\": write the time as 3s or 1500ms", after));
        return out;
    }
    const std::size_t blank = rfind_blank(text);
    // A single word is text even if it looks like a time: "3s" alone gives the text "3s" and no
    // seconds.
    if (blank == std::string_view::npos) return TextAndSeconds{std::string(text), std::nullopt};
    std::size_t word_start = blank;
    // The blank may take several bytes in UTF-8, so decode steps over it instead of adding 1.
    qo::utf8::decode(text, word_start);
    if (auto seconds = parse_seconds(text.substr(word_start))) {
        // Trimmed again because several blanks may stand before the time: "Hello  3s" is cut at
        // the second blank, which leaves one behind "Hello".
        return TextAndSeconds{std::string(trim_blank(text.substr(0, blank))), seconds};
    }
    return TextAndSeconds{std::string(text), std::nullopt};
}

// wanted completes the message "give ...", so callers pass a noun phrase.
ArgResult<std::string> require_text(std::string_view text, std::string_view wanted) {
    const std::string_view trimmed = trim_blank(text);
    if (trimmed.empty()) return std::unexpected(fmt::format("give {}", wanted));
    return std::string(trimmed);
}

ArgResult<std::uint32_t> parse_fps(std::string_view text) {
    std::string_view body = trim_blank(text);
    while (body.ends_with("fps")) body.remove_suffix(3);
    // Taking off the unit can leave a blank, as "30 fps" leaves "30 ".
    body = trim_blank(body);
    if (auto fps = read_unsigned32(body); fps && *fps >= 1 && *fps <= 120) return *fps;
    return std::unexpected(fmt::format("\"{}\": frames a second, 1 to 120", text));
}

ArgResult<NavChoice> parse_nav_choice(std::string_view text) {
    const std::string lower = ascii_lower(trim_blank(text));
    // An empty argument means toggle, and read_nav relies on this when the JSON names no value.
    if (lower.empty() || lower == "toggle") return NavChoice::toggle;
    if (lower == "on" || lower == "show" || lower == "open" || lower == "true") return NavChoice::show;
    if (lower == "off" || lower == "hide" || lower == "close" || lower == "false") return NavChoice::hide;
    return std::unexpected(fmt::format("\"{}\": use show, hide or toggle", lower));
}

ArgResult<TabKind> parse_tab(std::string_view text) {
    const std::string lower = ascii_lower(trim_blank(text));
    if (lower == "input" || lower == "inputs") return TabKind::inputs;
    if (lower == "figure" || lower == "figures") return TabKind::figures;
    if (lower == "explanation" || lower == "meaning" || lower == "details" || lower == "what this means") {
        return TabKind::explanation;
    }
    return std::unexpected(fmt::format("\"{}\": use inputs, figures or explanation", lower));
}

ArgResult<WindowSize> parse_size(std::string_view text) {
    const std::string_view trimmed = trim_blank(text);
    // The first x splits the text and each side is trimmed on its own, so "1600 x 1000" reads like
    // "1600x1000".
    const std::size_t x = trimmed.find_first_of("xX");
    const auto format_failure = [&] {
        return std::unexpected(fmt::format("\"{}\": write the size as WIDTHxHEIGHT, e.g. 1600x1000", text));
    };
    if (x == std::string_view::npos) return format_failure();
    const auto width = read_float32(trim_blank(trimmed.substr(0, x)));
    const auto height = read_float32(trim_blank(trimmed.substr(x + 1)));
    if (!width || !height) return format_failure();
    // Written as the negation of "in range" so that NaN, which fails every comparison, is refused
    // too. The limits themselves are allowed.
    if (!(*width >= 640 && *width <= 7680 && *height >= 480 && *height <= 4320)) {
        return std::unexpected(fmt::format("{}x{}: the window is between 640x480 and 7680x4320", shortest_text(*width),
                                           shortest_text(*height)));
    }
    return WindowSize{*width, *height};
}

ArgResult<ThemeChoice> parse_theme_choice(std::string_view text) {
    const std::string lower = ascii_lower(trim_blank(text));
    if (lower.empty() || lower == "toggle") return ThemeChoice::toggle;
    if (lower == "light") return ThemeChoice::light;
    if (lower == "dark") return ThemeChoice::dark;
    return std::unexpected(fmt::format("\"{}\": use dark, light or toggle", lower));
}

ArgResult<std::uint64_t> parse_wait_ms(std::string_view text) {
    std::string lower = ascii_lower(trim_blank(text));
    // A number without a unit is in milliseconds. "2s" becomes 2 * 1000 = 2000, and "500" and
    // "500ms" both give 500.
    double factor = 1;
    if (lower.ends_with("ms")) {
        lower.resize(lower.size() - 2);
    } else if (lower.ends_with("s")) {
        lower.resize(lower.size() - 1);
        factor = 1000;
    }
    const auto number = read_float64(trim_blank(lower));
    // NaN fails this test and infinity fails the upper limit below, so the cast to an integer only
    // sees values from 0 to 600000.
    if (number && *number >= 0) {
        const double ms = *number * factor;
        if (ms <= 600000) return static_cast<std::uint64_t>(std::round(ms));
    }
    return std::unexpected(
        fmt::format("\"{}\": wait idle, or a time such as 500, 500ms or 2s (at most 10 minutes)", text));
}

ArgResult<std::string> parse_scroll_region(std::string_view text) {
    // The message below lists the regions in this order.
    static constexpr std::array<std::string_view, 6> kRegions = {"navigation", "home",   "model",
                                                                  "answer",     "inputs", "explanation"};
    const std::string lower = ascii_lower(trim_blank(text));
    for (std::string_view region : kRegions) {
        if (lower == region) return lower;
    }
    return std::unexpected(fmt::format("\"{}\" does not scroll: use one of {}", lower, fmt::join(kRegions, ", ")));
}

ArgResult<ScrollAmount> parse_scroll_amount(std::string_view text) {
    const std::string lower = ascii_lower(trim_blank(text));
    // The words are tried before the number. "up" and "down" are fixed steps of 300 points,
    // negative meaning up.
    if (lower == "up") return ScrollAmount{ScrollKind::By, -300};
    if (lower == "down") return ScrollAmount{ScrollKind::By, 300};
    if (lower == "top") return ScrollAmount{ScrollKind::Top, 0};
    if (lower == "end" || lower == "bottom") return ScrollAmount{ScrollKind::Bottom, 0};
    if (auto points = read_float32(lower); points && std::isfinite(*points)) {
        return ScrollAmount{ScrollKind::By, *points};
    }
    return std::unexpected(fmt::format("\"{}\": give points (positive scrolls down), top or bottom", lower));
}

ArgResult<IndexOrTitle> parse_index_or_title(std::string_view text) {
    const std::string_view trimmed = trim_blank(text);
    if (trimmed.empty()) return std::unexpected(std::string("give a number (from 1) or words of a title"));
    // A number wins over a title, so a title that is only a number cannot be chosen by that text:
    // "3" means the third. 0 is refused instead of being taken as a title.
    if (auto index = read_unsigned64(trimmed)) {
        if (*index == 0) return std::unexpected(std::string("numbers count from 1"));
        return IndexOrTitle{*index};
    }
    return IndexOrTitle{std::string(trimmed)};
}

std::string quote_if_spaced(std::string_view text) {
    // Any White_Space character brings the quotes, not just a space, since split_first_word would
    // otherwise end the word there.
    if (find_blank(text) != std::string_view::npos) return fmt::format("\"{}\"", text);
    return std::string(text);
}

std::string quote_text(std::string_view text) {
    std::string out = "\"";
    // Going byte by byte is enough, as the quote's byte never occurs inside a multi-byte UTF-8
    // character. a "b" prints as "a ""b""".
    for (const char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + '"';
}

std::string seconds_suffix(std::optional<float> seconds) {
    if (!seconds) return "";
    // The leading blank is part of the suffix, so it can be appended straight after a text: 1.5
    // gives " 1.5s" and no time gives nothing.
    return fmt::format(" {}s", shortest_text(*seconds));
}

}  // namespace qorvel
