// `qo solve`: one JSON request per line in, one JSON reply per line out.
// Each reply is the SolveResult's JSON; a line that is not a request gets
// {"outcome":"UNRECOGNIZED_FORMAT","message":"not a JSON request: ...",
// "value":null,"unit":null} and the harness reads on. Blank lines are
// skipped. A reply is flushed whenever no further input is waiting, so a
// caller that writes one request and waits gets its answer.
#pragma once

#include <istream>
#include <ostream>

#include "qo/pack/pack.h"

namespace qo::tools {

void run_solve(const Pack& pack, std::istream& in, std::ostream& out);

}  // namespace qo::tools
