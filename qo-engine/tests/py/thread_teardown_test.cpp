// Values held by thread_local objects are released when the thread ends, in
// whatever order the thread's objects are destroyed.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "qo/py/value.h"

namespace qo {
namespace {

struct Holder {
    PyValue value;
};

TEST(ValueTeardown, ThreadLocalValueMadeBeforeAnyReleaseIsFreedSafely) {
    std::thread worker([] {
        // Nothing has been released on this thread yet, so the holder is
        // destroyed after the runtime's release queue.
        thread_local Holder holder;
        std::vector<PyValue> inner;
        for (int i = 0; i < 3; ++i) inner.push_back(PyValue::new_list({PyValue::new_str("x")}));
        holder.value = PyValue::new_list(std::move(inner));
        PyValue released = PyValue::new_str("released after the holder was made");
    });
    worker.join();
    SUCCEED();  // the sanitizer build reports a use after free here if the order goes wrong
}

}  // namespace
}  // namespace qo
