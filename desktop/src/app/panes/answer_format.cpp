// The answer pane's drawing-free rules: header status, elapsed time, long
// values, value sizes and the assumptions line.
#include "app/panes/answer_format.h"

#include <charconv>
#include <cmath>

#include "app/panes/text_count.h"
#include "app/panes/text_runs.h"
#include "search/reading.h"

namespace qorvel {

AnswerStatus answer_status(const std::optional<ComputedAnswer>& answer) {
    if (!answer) return {"Computing", StatusTone::muted};
    if (answer->solved) return {"Answer", StatusTone::good};
    return {outcome_label(answer->outcome), StatusTone::bad};
}

Rgba status_colour(const Palette& palette, StatusTone tone) {
    switch (tone) {
        case StatusTone::good: return palette.good;
        case StatusTone::bad: return palette.bad;
        case StatusTone::muted: break;
    }
    return palette.muted;
}

std::string elapsed_text(double milliseconds) {
    // A clock that reads backwards (or a value that is no time at all) shows
    // as no time rather than as "nan" or "-0.00".
    const double t = std::isfinite(milliseconds) && milliseconds > 0 ? milliseconds : 0.0;
    const int decimals = t < 1 ? 2 : (t < 100 ? 1 : 0);
    char digits[400];
    const auto written = std::to_chars(digits, digits + sizeof digits, t, std::chars_format::fixed, decimals);
    std::string text(digits, written.ptr);
    text += " ms on this computer";
    return text;
}

std::string shown_value_text(std::string_view value) {
    if (char_count(value) <= kValueCharacterLimit) return std::string(value);
    std::string cut(first_characters(value, kValueCharacterLimit));
    cut += " \xE2\x80\xA6";
    return cut;
}

bool full_answer_layout(float pane_height) { return pane_height >= kFullLayoutHeight; }

float first_value_size(std::string_view value_text, bool compact) {
    const bool short_text = char_count(value_text) <= 40;
    if (compact) return short_text ? 22.0f : 15.0f;
    return short_text ? 30.0f : 17.0f;
}

std::string assumptions_line(const std::vector<std::string>& assumptions) {
    if (assumptions.empty()) return {};
    std::string line = "Assumes: ";
    for (std::size_t i = 0; i < assumptions.size(); ++i) {
        if (i > 0) line += "; ";
        line += assumptions[i];
    }
    return line;
}

}  // namespace qorvel
