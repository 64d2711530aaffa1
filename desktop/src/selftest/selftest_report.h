// The self-test's report, written from collected results without touching
// anything else:
//
//   selftest_header   "<title> 1.5.0 self-test: <n> models", first of all
//   selftest_report   the table, the lists, ASK, MATH and SUMMARY lines
//   selftest_passes   the verdict behind "=> PASS" / "=> FAIL"
//
// Lists are cut (40 not answered, 40 figures not drawn, 20 formula
// failures) while the SUMMARY counts every entry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "selftest/selftest_results.h"

namespace qorvel {

std::string selftest_header(std::string_view title, std::size_t models);

// Every model's report added up; the slowest of the first model with the
// largest time.
ModelReport total_report(const SelftestResults& results);

// Every tested capability solved, none crashed, every figure drawn, every
// formula typeset; and at least one capability tested.
bool selftest_passes(const SelftestResults& results);

std::string selftest_report(const SelftestResults& results);

}  // namespace qorvel
