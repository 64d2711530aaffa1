// Aligned DNA samples typed as one text: the reader that checks them, and
// the two site statistics the diversity procedures build on.
//
// A sample is kept as one block of letters, and both statistics count
// letters per site in one pass over it, so a sample of 100,000 one-letter
// sequences costs as much as its text, never the n(n - 1)/2 pairwise
// comparisons the definitions suggest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qo/py/value.h"

namespace orvane::genetics {

using qo::PyResult;
using qo::PyValue;

// n sequences of one length L over A, C, G and T, upper-case, in the order
// of the text.
struct AlignedSample {
    std::string letters;  // the sequences one after another
    size_t count = 0;     // n
    size_t length = 0;    // L

    std::string_view sequence(size_t i) const { return std::string_view(letters).substr(i * length, length); }
};

// The sequences of the text `seqs`, split at white space as str.split()
// splits and each upper-cased: at least `least` of them, A, C, G and T only,
// all of one length. Otherwise the reader's Value error.
qo::Result<AlignedSample> check_aligned_dna(const PyValue& seqs, int64_t least);

// k: the sum over unordered pairs of their differing sites, divided by the
// number of pairs, as an exact Fraction.
PyResult pairwise_differences(const AlignedSample& sample);

// S: the number of sites holding more than one letter, as an Int.
PyResult segregating_sites(const AlignedSample& sample);

}  // namespace orvane::genetics
