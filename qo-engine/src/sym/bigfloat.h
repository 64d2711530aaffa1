// The nearest double of an arbitrary-precision binary float.
#pragma once

#include <cstdint>
#include <vector>

namespace qo {

struct BigFloat {
    enum class State : uint8_t { NaN, Infinity, Finite };
    State state = State::Finite;
    // For an infinity: +1 or -1 (any other value is not an infinity the
    // platform makes, and reads as NaN). For a finite value: negative or not.
    int sign = 1;
    // A finite value is 0.m * 2**exponent, m read as a binary fraction whose
    // most significant word is the last one (least significant first).
    int32_t exponent = 0;
    std::vector<uint64_t> mantissa;
};

// Rounds to nearest, ties to even; overflow gives an infinity, values below
// the normal range round to a subnormal or zero; any zero gives +0.0.
double bigfloat_to_f64(const BigFloat& value);

}  // namespace qo
