// Tests of the per-thread work limit.
#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "qo/py/arith.h"
#include "qo/py/work_limit.h"

namespace qo {
namespace {

TEST(WorkLimit, EachThreadHasItsOwnCounterAndBound) {
    set_work_limit(work_steps());  // this thread may do no more counted work
    uint64_t other_steps = 0;
    bool other_hit = true;
    bool other_ok = false;
    std::thread worker([&] {
        other_ok = add(PyValue::from_i64(1), PyValue::from_i64(2)).has_value();
        other_steps = work_steps();
        other_hit = work_limit_hit();
    });
    worker.join();
    EXPECT_TRUE(other_ok);
    EXPECT_EQ(other_steps, 1u);
    EXPECT_FALSE(other_hit);
    EXPECT_FALSE(add(PyValue::from_i64(1), PyValue::from_i64(2)).has_value());
    set_work_limit(std::numeric_limits<uint64_t>::max());
    set_work_limit_hit(false);
}

}  // namespace
}  // namespace qo
