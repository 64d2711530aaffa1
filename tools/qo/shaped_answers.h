// Stand-in answers in the shapes the engine's live figure kinds draw, chosen
// by the capability's primary output, so that `qo figures --fake-runner`
// reaches those kinds end to end without a model:
//   "holds"    every text argument is a logic formula (and, or, not, xor,
//              ->, parentheses; names are false); true when all hold, with
//              "model" naming the first formula's variables
//   "ones"     the number of true values in the assignment lists of the
//              text arguments ("a = 1, b = F")
//   "r1"       the roots r1, r2 of z^2 + b z + c as {"re", "im"} objects,
//              with the discriminant "disc" and the spectral "radius"
//   "m"        the distance matrix |v_i - v_j| of the vector argument "v"
//   "verdict"  "yes" when the number arguments sum to more than 3, else
//              "no", with the sum "s"
// Any other primary output gets no answer; text that does not read is refused.
#pragma once

#include <optional>
#include <string_view>

#include "qo/pack/procedure_runner.h"

namespace qo::tools {

std::optional<NativeOutcome> shaped_answer(std::string_view primary, const NativeArguments& arguments);

}  // namespace qo::tools
