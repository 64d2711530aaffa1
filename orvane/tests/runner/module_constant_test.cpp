// Tests of module constants built once per thread.
#include <gtest/gtest.h>

#include <thread>

#include "runner/module_constant.h"

namespace orvane {
namespace {

// Counts builds over all threads, unlike builds_on_this_thread. A plain int is enough because the
// one thread that builds is joined before the count is read.
int failing_builds = 0;
PyResult init_failing() {
    ++failing_builds;
    return std::unexpected(qo::PyError::key("'missing'"));
}
// Being constexpr, the object cannot hold the built value itself. It names the builder, and the
// value is kept separately for each thread.
constexpr ModuleConstant failing{&init_failing};

PyResult init_counter_table() { return PyValue::new_list({PyValue::from_i64(1)}); }
constexpr ModuleConstant counter_table{&init_counter_table};

TEST(RunnerModuleConstant, BuiltOncePerThreadAndShared) {
    PyResult a = amino_acids();
    PyResult b = amino_acids();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->str(), "ACDEFGHIKLMNPQRSTVWY");
    EXPECT_EQ(a->object(), b->object());  // one payload, shared
    EXPECT_EQ(amino_acids.builds_on_this_thread(), 1);
}

TEST(RunnerModuleConstant, EachThreadBuildsItsOwn) {
    PyResult here = counter_table();
    ASSERT_TRUE(here);
    const qo::Object* here_payload = here->object();
    const qo::Object* there_payload = nullptr;
    // The counts start at -1, which no real count can be, so a thread body that never ran would
    // not pass for one with zero builds.
    int there_builds_before = -1, there_builds_after = -1;
    std::thread t([&] {
        there_builds_before = counter_table.builds_on_this_thread();
        PyResult there = counter_table();
        PyResult again = counter_table();
        there_payload = there->object();
        there_builds_after = counter_table.builds_on_this_thread();
    });
    t.join();
    EXPECT_EQ(there_builds_before, 0);
    EXPECT_EQ(there_builds_after, 1);
    // The main thread's value is still held by here, so its address cannot have been reused for
    // the other thread's value. The other address is only compared, never followed, as its thread
    // has ended.
    EXPECT_NE(there_payload, here_payload);
    EXPECT_EQ(counter_table.builds_on_this_thread(), 1);
    // A thread started after the first ended builds afresh.
    int later_builds = -1;
    std::thread([&] {
        (void)counter_table();
        later_builds = counter_table.builds_on_this_thread();
    }).join();
    EXPECT_EQ(later_builds, 1);
}

TEST(RunnerModuleConstant, ErrorsAreCachedLikeValues) {
    // The reads run on a new thread so that its count starts at zero. Three reads must give the
    // same error from a single build.
    std::thread([] {
        for (int n = 0; n < 3; ++n) {
            PyResult r = failing();
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().kind, qo::ErrorKind::Key);
            EXPECT_EQ(r.error().message, "'missing'");
        }
        EXPECT_EQ(failing.builds_on_this_thread(), 1);
    }).join();
    EXPECT_EQ(failing_builds, 1);
}

// Builds lists inside a list, with texts in the inner ones, so releasing the constant at thread
// exit has to go through several layers of values.
PyResult init_nested_table() {
    std::vector<PyValue> rows;
    for (int r = 0; r < 3; ++r) rows.push_back(PyValue::new_list({PyValue::new_str("cell"), PyValue::from_f64(r)}));
    return PyValue::new_list(std::move(rows));
}
constexpr ModuleConstant nested_table{&init_nested_table};

TEST(RunnerModuleConstant, ThreadExitReleasesNestedValues) {
    // The constant is the thread's first use of values; values released
    // afterwards bring up the runtime's own per-thread state, which must
    // still stand when the table releases the constant at thread exit.
    for (int n = 0; n < 4; ++n) {
        // Only the number of rows leaves the thread. The list itself belongs to the thread's
        // constant and is gone once the thread ends.
        size_t rows = 0;
        std::thread([&] {
            rows = nested_table()->list().items.size();
            (void)PyValue::new_list({PyValue::new_str("dropped")});
        }).join();
        EXPECT_EQ(rows, 3u);
    }
}

TEST(RunnerModuleConstant, ManyThreadsFirstReadTogether) {
    std::vector<std::thread> threads;
    std::atomic<int> ok{0};
    for (int n = 0; n < 8; ++n) {
        threads.emplace_back([&] {
            // A thread counts only if both constants were built without error and its own build
            // count is exactly 1, so one thread building twice would leave the total below 8.
            if (amino_acids() && counter_table() && amino_acids.builds_on_this_thread() == 1) ++ok;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(ok.load(), 8);
}

}  // namespace
}  // namespace orvane
