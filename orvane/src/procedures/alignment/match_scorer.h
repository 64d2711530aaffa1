// The match/mismatch residue-pair scorer. Its callable is a named type so the
// dynamic programme can recognise it and score on machine numbers.
#pragma once

#include <span>

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

struct MatchScorer {
    PyValue match;
    PyValue mismatch;

    // match when the first two arguments are equal (a missing one reads as
    // None), else mismatch; further arguments are ignored.
    PyResult operator()(std::span<const PyValue> args) const;
};

}  // namespace orvane
