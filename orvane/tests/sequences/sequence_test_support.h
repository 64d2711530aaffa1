// Shared helpers of the sequence procedure tests: values as the runner hands
// them over, and a call's result as one comparable text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orvane/procedures/sequences/sequences_procedures.h"
#include "procedure_outcome.h"
#include "qo/py/repr.h"
#include "qo/py/work_limit.h"

namespace orvane::seqtest {

using orvane_test::procedure_outcome;

inline PyValue s(const std::string& text) { return PyValue::new_str(text); }
inline PyValue x(double v) { return PyValue::from_f64(v); }
inline PyValue n(int64_t v) { return PyValue::from_i64(v); }

struct Case {
    std::function<PyResult()> call;
    std::string expected;
};

inline void run_cases(const std::vector<Case>& cases) {
    for (size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(procedure_outcome(cases[k].call()), cases[k].expected) << "case " << k;
}

inline std::string repeat(const std::string& unit, size_t times) {
    std::string out;
    out.reserve(unit.size() * times);
    for (size_t i = 0; i < times; ++i) out += unit;
    return out;
}

// The worked examples' 152-residue protein.
inline const std::string kProtein152 =
    "MAEGEITTFTALTEKFNLPPGNYKKPKLLYCSNGGHFLRILPDGTVDGTRDRSDQHIQLQLSAESVGEVYIKSTETGQYLAMDTSGLLYGSQTPSEECLFLERLEENHYN"
    "TYTSKKHAEKNWFVGLKKNGSCKRGPRTHYGQKAILFLPLPV";

// The work steps one call counts on this thread.
inline uint64_t steps_of(const std::function<void()>& call) {
    const uint64_t before = qo::work_steps();
    call();
    return qo::work_steps() - before;
}

}  // namespace orvane::seqtest
