// The check that a value has the kind whose payload is read. Active where
// QO_KIND_CHECKS is defined (debug and sanitizer builds); nothing otherwise.
#pragma once

#ifdef QO_KIND_CHECKS
#include <cstdio>
#include <cstdlib>

namespace qo::py::detail {
[[noreturn]] inline void kind_check_failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: value kind check failed: %s\n", file, line, condition);
    std::abort();
}
}  // namespace qo::py::detail

#define QO_CHECK_KIND(condition) \
    ((condition) ? void(0) : ::qo::py::detail::kind_check_failed(#condition, __FILE__, __LINE__))
#else
#define QO_CHECK_KIND(condition) void(0)
#endif
