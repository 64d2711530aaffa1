// libFuzzer harness for the `qo` request lines (solve, search and ask over
// the built-in model). The properties are those of qo_requests_fuzz_checks.h;
// a broken one aborts with its description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "qo_requests_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto failure = qo::tools::requests_fuzz::check_input(text)) {
        std::fprintf(stderr, "qo_requests_fuzz: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
