// Readers of single action arguments (a first word, a text with a time, a
// time, frames a second, a window size, a theme, a tab, a scroll region and
// amount, a wait, a figure by number or title) and the small printers the
// canonical texts need. Each reader is a pure function from a text to a
// value or the message its caller passes on unchanged.
//
// White space is the Unicode White_Space set; lower-casing maps A to Z only.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "automation/action.h"
#include "automation/script.h"

namespace qorvel {

template <typename T>
using ArgResult = std::expected<T, std::string>;

// -- text helpers -----------------------------------------------------------
std::string_view trim_blank(std::string_view text);
std::string ascii_lower(std::string_view text);
// Byte offset of the first / last White_Space character, or npos.
std::size_t find_blank(std::string_view text, std::size_t from = 0);
std::size_t rfind_blank(std::string_view text);
// The text with every White_Space character removed.
std::string without_blanks(std::string_view text);
std::string_view skip_blanks(std::string_view text);
// A region named in a zoom or highlight step: blanks dropped.
// zoom_region gives nothing for "out", "reset" and "window" (any case),
// which zoom back out.
std::string region_name(std::string_view text);
std::optional<std::string> zoom_region(std::string_view text);

// Shortest decimal text that reads back to the same float, no exponent, no
// point on whole values ("1600", "2.5").
std::string shortest_text(float value);
std::string shortest_text(double value);
// The same with ".0" kept on whole values ("1280.0"), for JSON numbers.
std::string json_float_text(float value);
std::string json_float_text(double value);

// -- readers ------------------------------------------------------------------
struct WordSplit {
    std::string word;
    std::string rest;
};
WordSplit split_first_word(std::string_view text);

struct TextAndSeconds {
    std::string text;
    std::optional<float> seconds;
};
// A quoted text keeps what stands between its quotes, a doubled quote in it
// read as one quote.
ArgResult<TextAndSeconds> split_text_and_seconds(std::string_view text);

std::optional<float> parse_seconds(std::string_view text);
ArgResult<std::string> require_text(std::string_view text, std::string_view wanted);
ArgResult<std::uint32_t> parse_fps(std::string_view text);
ArgResult<NavChoice> parse_nav_choice(std::string_view text);
ArgResult<TabKind> parse_tab(std::string_view text);
ArgResult<WindowSize> parse_size(std::string_view text);
ArgResult<ThemeChoice> parse_theme_choice(std::string_view text);
ArgResult<std::uint64_t> parse_wait_ms(std::string_view text);
ArgResult<std::string> parse_scroll_region(std::string_view text);
ArgResult<ScrollAmount> parse_scroll_amount(std::string_view text);
ArgResult<IndexOrTitle> parse_index_or_title(std::string_view text);

// -- printers -----------------------------------------------------------------
std::string quote_if_spaced(std::string_view text);
// The text between double quotes, each quote inside it doubled (the form
// split_text_and_seconds reads back).
std::string quote_text(std::string_view text);
std::string seconds_suffix(std::optional<float> seconds);

}  // namespace qorvel
