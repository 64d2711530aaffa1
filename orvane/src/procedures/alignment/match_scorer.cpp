// The match/mismatch scorer as a named callable the dynamic programme
// recognises.
#include "procedures/alignment/match_scorer.h"

#include <utility>

#include "procedures/alignment/alignment_core.h"
#include "qo/py/compare.h"

namespace orvane {

PyResult MatchScorer::operator()(std::span<const PyValue> args) const {
    const PyValue none;
    const PyValue& x = args.size() > 0 ? args[0] : none;
    const PyValue& y = args.size() > 1 ? args[1] : none;
    return qo::eq(x, y) ? match : mismatch;
}

PyValue make_match_scorer(PyValue match, PyValue mismatch) {
    return PyValue::new_function(MatchScorer{std::move(match), std::move(mismatch)});
}

}  // namespace orvane
