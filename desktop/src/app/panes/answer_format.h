// The answer pane's rules that need no drawing: the status of the header,
// the elapsed-time label, the cut of very long values, the choice between
// the full and the compact layout and the sizes of the large value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/computed_answer.h"
#include "theme/palette.h"

namespace qorvel {

enum class StatusTone { muted, good, bad };

struct AnswerStatus {
    std::string_view text;
    StatusTone tone = StatusTone::muted;
};

// "Computing" before the first answer, "Answer" for a solved one, else the
// outcome's label.
AnswerStatus answer_status(const std::optional<ComputedAnswer>& answer);

Rgba status_colour(const Palette& palette, StatusTone tone);

// "0.50 ms on this computer": 2 decimals under 1 ms, 1 under 100, else none.
std::string elapsed_text(double milliseconds);

// Values longer than this many characters are cut, and end in " …".
inline constexpr std::size_t kValueCharacterLimit = 1500;
std::string shown_value_text(std::string_view value);

// The full layout needs a pane at least this tall (points).
inline constexpr float kFullLayoutHeight = 170;
bool full_answer_layout(float pane_height);

// The first value's size in points: 30 / 17 (full), 22 / 15 (compact),
// the smaller one for texts over 40 characters.
float first_value_size(std::string_view value_text, bool compact);

// "Assumes: a; b", or empty when there are none.
std::string assumptions_line(const std::vector<std::string>& assumptions);

}  // namespace qorvel
