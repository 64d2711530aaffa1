// A procedure call's outcome as one text the tests compare: the repr of its
// result, "refused: <message>" for a refusal (a Value error), and
// "error: <kind>(<message>)" for any other failure; and tables of calls
// checked against such texts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qo/py/repr.h"
#include "qo/py/value.h"

namespace orvane_test {

inline std::string procedure_outcome(const qo::PyResult& r) {
    if (r) return qo::repr(*r);
    if (r.error().kind == qo::ErrorKind::Value) return "refused: " + r.error().message;
    return "error: " + r.error().debug_text();
}

// One row of a table: a call and the text its outcome must give.
struct Case {
    const char* label;
    std::function<qo::PyResult()> run;
    std::string expected;
};

// Each case runs twice, as the replay check does: both runs must give the text.
inline void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(procedure_outcome(c.run()), c.expected) << c.label;
        EXPECT_EQ(procedure_outcome(c.run()), c.expected) << c.label << " (second run)";
    }
}

}  // namespace orvane_test
