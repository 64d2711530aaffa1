// The self-test ("--selftest"): every capability of every carried model
// computed on its worked example with its figures drawn, every
// worked-example question read back and every typeset formula measured,
// without a window. The report goes to standard output and ends with one
// SUMMARY line saying PASS or FAIL.
//
//   run_selftest      the program's run: header, work, report; 0 or 1
//   collect_selftest  the work alone, over any pipeline
//
// Capabilities are shared among the workers one at a time and their checks
// merged back in catalogue order, so the report reads the same whatever
// the thread count. The formula check's fonts bake on the calling thread
// while the workers run. Unless verbose, panics caught in the workers print
// nothing (the panic hook is swapped for a silent one during the work).
#pragma once

#include <cstdio>

#include "selftest/selftest_pipeline.h"
#include "selftest/selftest_results.h"

namespace qorvel {

struct SelftestOptions {
    unsigned threads = 2;
    bool verbose = false;          // keep the panic hook; "start <model>" lines
    std::FILE* verbose_out = stderr;
};

// Everything but the total time, which the caller measures.
SelftestResults collect_selftest(const SelftestPipeline& pipeline, const SelftestOptions& options);

// QORVEL_SELFTEST_VERBOSE set, to any value (the empty one too).
bool selftest_verbose_from_environment();

int run_selftest();

}  // namespace qorvel
