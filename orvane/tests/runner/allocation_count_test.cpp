// Key recognition must not allocate: the test binary counts the calls of
// the global operator new on each thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "orvane/runner/capability_table.h"

namespace {
thread_local size_t allocations = 0;
}  // namespace

// The replacement pairs malloc with free; GCC cannot see that pairing
// through operator new and warns about it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace orvane {
namespace {

TEST(RunnerCapabilityTable, RecognitionAllocatesNothing) {
    const CapabilityTable& table = capability_table();
    const std::string_view keys[] = {"bio_fst", "bio_secondary_structure_fraction", "bio_map_distancf", "",
                                     "bio_protein_net_charge", "bio_no_such_capability_at_all_here"};
    const size_t before = allocations;
    size_t found = 0;
    for (std::string_view key : keys) found += table.find(key) != nullptr;
    EXPECT_EQ(allocations, before);
    EXPECT_EQ(found, 3u);
    // The counter itself is live.
    const std::string made(100, 'x');
    EXPECT_GT(allocations, before);
}

}  // namespace
}  // namespace orvane
