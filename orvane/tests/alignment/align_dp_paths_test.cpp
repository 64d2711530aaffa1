// The machine-number path of align_dp against the runtime path that defines
// it: the same result bit for bit, the same kind and the same work count;
// and it stands aside wherever it could not match the runtime.
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "procedures/alignment/align_dp_paths.h"
#include "procedures/alignment/alignment_core.h"
#include "procedures/alignment/blosum62.h"
#include "qo/py/repr.h"
#include "qo/py/work_limit.h"

namespace orvane {
namespace {

using detail::align_dp_machine;
using detail::align_dp_runtime;

// Runs the same alignment through align_dp_runtime and align_dp_machine and compares the bits of
// the scores and the growth of the work counter. expect_same is the centre: it turns one Inputs
// into runtime values, measures each path through counted and asserts that both gave a Float. The
// other two tests check when the machine path declines and where a work limit stops each path. The
// counter and its limit belong to the thread and outlive a test, so steps are taken as differences
// and the limit is reset after each limited run.
PyValue str(const std::string& s) { return PyValue::new_str(s); }
PyValue num(double x) { return PyValue::from_f64(x); }

// The distribution includes both ends, hence size() - 1; an empty alphabet would wrap that bound,
// so callers must pass at least one letter. Length 0 gives "". The generator is taken by
// reference, so successive calls continue one stream and the two texts of a pair differ.
std::string random_text(std::mt19937& rng, size_t length, std::string_view alphabet) {
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string s;
    for (size_t i = 0; i < length; ++i) s += alphabet[pick(rng)];
    return s;
}

struct Run {
    PyResult result;
    uint64_t steps;
};

// The counter is cumulative, so the cost of f is the difference around the call. f must return
// something convertible to PyResult.
template <class F>
Run counted(F f) {
    const uint64_t before = qo::work_steps();
    PyResult r = f();
    return {std::move(r), qo::work_steps() - before};
}

struct Inputs {
    std::string a, b;
    PyValue scorer, open, extend;
    const char* mode;
};

void expect_same(const Inputs& in) {
    const PyValue a = str(in.a), b = str(in.b), mode = str(in.mode);
    const Run slow = counted([&] { return align_dp_runtime(a, b, in.scorer, in.open, in.extend, mode); });
    // Kept outside the lambda because counted can carry only a PyResult. A declined call would
    // otherwise look like a successful default value; the first assertion below tells them apart.
    std::optional<PyResult> fast_result;
    const Run fast = counted([&] {
        fast_result = align_dp_machine(a, b, in.scorer, in.open, in.extend, mode);
        return fast_result ? *fast_result : PyResult(PyValue());
    });
    const std::string label = in.a.substr(0, 12) + " / " + in.b.substr(0, 12) + " " + in.mode;
    ASSERT_TRUE(fast_result.has_value()) << label;
    ASSERT_TRUE(slow.result.has_value()) << label;
    ASSERT_TRUE(fast.result.has_value()) << label;
    ASSERT_TRUE(slow.result->is(qo::Kind::Float)) << label;
    ASSERT_TRUE(fast.result->is(qo::Kind::Float)) << label;
    // Comparing bits is stricter than ==: it separates 0.0 from -0.0 and accepts two identical
    // NaNs.
    EXPECT_EQ(std::bit_cast<uint64_t>(fast.result->as_float()), std::bit_cast<uint64_t>(slow.result->as_float()))
        << label << ": " << qo::repr(*fast.result) << " vs " << qo::repr(*slow.result);
    EXPECT_EQ(fast.steps, slow.steps) << label;
    // The closed formula must agree with both measured counts, since the work limit test takes its
    // exact allowance from it.
    EXPECT_EQ(fast.steps, detail::align_dp_work_steps(in.a.size(), in.b.size(), detail::align_mode(mode))) << label;
}

// The letter scorers alone give 3 modes x 6 gap pairs x 11 sizes x 6 score pairs = 1188
// comparisons. The fixed seed makes a failure repeatable.
TEST(AlignmentDpPaths, MachinePathEqualsRuntimePathOnRandomInputs) {
    std::mt19937 rng(20240611);
    const char* modes[] = {"global", "local", "semiglobal"};
    // Each pair is open, then extend. The negative zeros and the inexact -0.1 and -0.7 make a lost
    // sign or a changed order of additions visible in the bits.
    const double gap_pairs[][2] = {{-1, -1}, {-5, -1}, {0, -1}, {-3, -0.5}, {-0.0, -0.0}, {-0.1, -0.7}};
    // With 1e308, two matches already exceed the largest double, about 1.8e308, so even short
    // texts reach infinity.
    const double score_pairs[][2] = {{1, -1}, {2, -1}, {0.1, -0.3}, {-0.0, 0.0}, {1e308, -1e308}, {3, -3}};
    // Empty texts leave only the borders to compute, and the sizes include a first text both
    // longer and shorter than the second.
    const std::pair<size_t, size_t> sizes[] = {{0, 0}, {0, 5}, {5, 0}, {1, 1}, {9, 2}, {13, 3}, {4, 4},
                                                {8, 5}, {7, 9}, {40, 23}, {33, 17}};
    for (const char* mode : modes) {
        for (const auto& gaps : gap_pairs) {
            for (const auto& [n, m] : sizes) {
                for (const auto& s : score_pairs) {
                    expect_same({random_text(rng, n, "ACGT"), random_text(rng, m, "ACGT"),
                                 make_match_scorer(num(s[0]), num(s[1])), num(gaps[0]), num(gaps[1]), mode});
                }
            }
        }
        for (const auto& [n, m] : sizes) {
            expect_same({random_text(rng, n, "ACDEFGHIKLMNPQRSTVWY"), random_text(rng, m, "ACDEFGHIKLMNPQRSTVWY"),
                         make_blosum62_scorer(), num(-11), num(-1), mode});
            expect_same({random_text(rng, n, "ACDEFGHIKLMNPQRSTVWY"), random_text(rng, m, "ACDEFGHIKLMNPQRSTVWY"),
                         make_blosum62_scorer(), num(-0.25), num(-0.0), mode});
        }
    }
    // Gaps so large that the borders and cells run to minus infinity.
    expect_same({std::string(30, 'A'), std::string(20, 'C'), make_match_scorer(num(1), num(-1)), num(-1e307),
                 num(-1e307), "global"});
    // Sums that overflow upwards.
    expect_same({std::string(30, 'A'), std::string(30, 'A'), make_match_scorer(num(1e307), num(0)), num(-1),
                 num(-1), "local"});
    // One longer pair of related sequences in each mode.
    const std::string base = random_text(rng, 300, "ACGT");
    // Letters 20 to 169 of base, 10 random ones, then letters 170 to 269: 260 in all. The pair
    // therefore has unmatched ends and an insertion in the middle, which the three modes treat
    // differently.
    std::string edited = base.substr(20, 150) + random_text(rng, 10, "ACGT") + base.substr(170, 100);
    for (const char* mode : modes)
        expect_same({base, edited, make_match_scorer(num(2), num(-1)), num(-3), num(-1), mode});
}

TEST(AlignmentDpPaths, MachinePathStandsAsideWhereItCannotMatch) {
    const PyValue floats = make_match_scorer(num(1), num(-1));
    // One Int among the scores is enough to decline: the runtime lets the winning candidate's kind
    // through, which a path on doubles would lose.
    const PyValue mixed = make_match_scorer(PyValue::from_i64(1), num(-1));
    const PyValue custom = PyValue::new_function([](std::span<const PyValue>) { return PyResult(num(1)); });
    const PyValue global = str("global");
    struct Case { PyValue a, b, scorer, open, extend; const char* why; };
    const Case cases[] = {
        {str("AC"), str("AG"), floats, PyValue::from_i64(-1), num(-1), "Int gap"},
        {str("AC"), str("AG"), mixed, num(-1), num(-1), "Int score"},
        {str("AC"), str("AG"), custom, num(-1), num(-1), "unknown scorer"},
        {str("AC"), str("AB"), make_blosum62_scorer(), num(-1), num(-1), "pair outside the table"},
        {str("Aé"), str("AG"), floats, num(-1), num(-1), "non-ASCII text"},
    };
    // has_value() asks the outer optional, so an error returned by the machine path would count as
    // an answer and fail here too.
    for (const Case& c : cases)
        EXPECT_FALSE(align_dp_machine(c.a, c.b, c.scorer, c.open, c.extend, global).has_value()) << c.why;
}

TEST(AlignmentDpPaths, WorkLimitEndsBothPathsAtTheSameStep) {
    const PyValue a = str(std::string(20, 'A')), b = str("ACGTACGTAC");
    const PyValue scorer = make_match_scorer(num(1), num(-1));
    // For texts of 20 and 10 letters, matching a and b above.
    const uint64_t needed = detail::align_dp_work_steps(20, 10, detail::AlignMode::Local);
    const std::string unlimited = qo::repr(*align_dp_runtime(a, b, scorer, num(-1), num(-1), str("local")));
    // The exact need must pass, one less must fail at the last step, 150 is a smaller allowance
    // and 0 fails at the first counted step.
    for (const uint64_t allowance : {needed, needed - 1, uint64_t{150}, uint64_t{0}}) {
        std::string outcome[2];
        uint64_t used[2] = {0, 0};
        for (int path = 0; path < 2; ++path) {
            // The limit is an absolute counter value, so the allowance is added to the steps
            // already used.
            qo::set_work_limit(qo::work_steps() + allowance);
            const uint64_t before = qo::work_steps();
            // The second path goes through align_dp rather than align_dp_machine, so the test
            // holds for the entry that callers use.
            auto r = path == 0 ? align_dp_runtime(a, b, scorer, num(-1), num(-1), str("local"))
                               : align_dp(a, b, scorer, num(-1), num(-1), str("local"));
            used[path] = qo::work_steps() - before;
            outcome[path] = r ? qo::repr(*r) : r.error().message;
            // Both the limit and the hit flag must be cleared before the next run, or it would
            // start out already limited.
            qo::set_work_limit(std::numeric_limits<uint64_t>::max());
            qo::set_work_limit_hit(false);
        }
        EXPECT_EQ(outcome[1], outcome[0]) << allowance;
        EXPECT_EQ(used[1], used[0]) << allowance;
        // Comparing with the unlimited result as well keeps two equally wrong paths from passing.
        EXPECT_EQ(outcome[0], allowance == needed ? unlimited : "work limit") << allowance;
    }
}

}  // namespace
}  // namespace orvane
