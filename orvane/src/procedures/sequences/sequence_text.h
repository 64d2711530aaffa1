// Plain-number views for the inner loops of the sequence procedures. A text
// that passed check_sequence is upper-case ASCII, so a byte is a character
// and a letter's count or table value can be read by byte. The loops that
// use these views count the same work steps the runtime's operations would
// and give the same values (the tests compare both roads).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "qo/py/value.h"
#include "qo/py/work_limit.h"
#include "runner/work_steps.h"

namespace orvane::detail {

// How often each byte occurs in a text.
struct LetterCounts {
    std::array<int64_t, 256> n{};
    int64_t operator[](char c) const { return n[static_cast<unsigned char>(c)]; }
};
LetterCounts count_letters(std::string_view text);

using orvane::count_work_steps;

// The Float values of a Dict keyed by one-letter ASCII Strs, by byte.
struct LetterValues {
    std::array<double, 256> value{};
    std::array<bool, 256> present{};
};
// Fails with Type when a key is not one ASCII letter or a value not a Float.
qo::Result<LetterValues> letter_values(const qo::PyValue& table);

// The compensated (Neumaier) summation of the runtime's sum() over Floats,
// started from the Int 0 as sum() starts.
class CompensatedSum {
public:
    void add(double x) {
        const double t = s_ + x;
        c_ += std::fabs(s_) >= std::fabs(x) ? (s_ - t) + x : (x - t) + s_;
        s_ = t;
    }
    double result() const { return std::isfinite(c_) && c_ != 0.0 ? s_ + c_ : s_; }

private:
    double s_ = 0.0;
    double c_ = 0.0;
};

}  // namespace orvane::detail
