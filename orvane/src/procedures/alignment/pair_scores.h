// The substitution scores that the machine path of align_dp reads: for the
// letters of two ASCII texts, the value a known scorer gives each pair, as
// doubles in a small table indexed by the letters' ranks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "qo/py/value.h"

namespace orvane::detail {

struct PairScores {
    std::array<uint8_t, 128> rank_a{};  // rank of each letter of a among a's letters
    std::vector<uint8_t> codes_b;       // the rank of every letter of b, in order
    size_t width = 0;                   // how many distinct letters b has
    std::vector<double> score;          // score[rank_a[x] * width + rank of y]

    const double* row(unsigned char letter_a) const { return score.data() + rank_a[letter_a] * width; }
};

bool ascii_text(const qo::PyValue& v);

// A Float that is neither infinite nor NaN.
bool finite_float(const qo::PyValue& v);

// The scores of every pair of a letter of a with a letter of b, when the
// scorer is a match scorer or the BLOSUM62 scorer and every such pair has a
// finite Float score; nullopt otherwise. a and b are ASCII and not empty.
std::optional<PairScores> pair_scores(const qo::PyValue& scorer, std::string_view a, std::string_view b);

}  // namespace orvane::detail
