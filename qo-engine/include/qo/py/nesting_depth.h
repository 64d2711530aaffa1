// A bound on how deep equality, ordering and repr descend into nested
// containers. A List, Dict or Set may come to hold itself; without the bound
// comparing or printing such a value would recurse until the stack ran out.
#pragma once

namespace qo::detail {

// Python's own default recursion limit; far below what a worker's stack holds.
inline constexpr int max_container_nesting = 1000;

// Entered once per container level; within_bound() is false past the bound.
class NestingGuard {
public:
    NestingGuard() : within_(++depth() <= max_container_nesting) {}
    ~NestingGuard() { --depth(); }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

    bool within_bound() const { return within_; }

private:
    static int& depth() {
        thread_local int d = 0;
        return d;
    }
    bool within_;
};

}  // namespace qo::detail
