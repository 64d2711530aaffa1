// The pairwise alignment core shared by the alignment procedures: the size and
// finiteness check of a call, the match/mismatch scorer, and Gotoh's
// three-state dynamic programme in global, local and semiglobal modes.
//
// Scores follow the runtime's arithmetic (an Int stays an Int until a Float
// joins it), and every add, sub, mul and comparison counts a work step.
#pragma once

#include "qo/py/value.h"
#include "runner/module_constant.h"

namespace orvane {

// None, or a Value error: the length product above 1,000,000 first, then the
// first entry of params (a Dict of name -> number) that is not finite.
PyResult check_alignment_size(const PyValue& seq1, const PyValue& seq2, const PyValue& params);

// A Function of two letters giving match when they are equal, else mismatch.
PyValue make_match_scorer(PyValue match, PyValue mismatch);

// The best alignment score of seq1 against seq2. A gap of L positions scores
// open + (L-1) * extend. mode "global" scores end gaps; "local" floors every
// cell at 0 and answers the best cell; anything else leaves end gaps free and
// answers the best cell of the last row or column.
PyResult align_dp(const PyValue& seq1, const PyValue& seq2, const PyValue& scorer, const PyValue& open,
                  const PyValue& extend, const PyValue& mode);

// Negative infinity, the start of every gap-matrix cell.
PyResult init_neg_inf();
inline constexpr ModuleConstant neg_inf{&init_neg_inf};

}  // namespace orvane
