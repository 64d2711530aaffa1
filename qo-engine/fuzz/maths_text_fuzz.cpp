// libFuzzer harness for the maths-text reader and the algebra it feeds:
// parse, print and read back, expand and diff under a work limit. The
// properties are those of maths_text_fuzz_checks.h; a broken one aborts with
// its description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "maths_text_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto failure = qo::maths_fuzz::check_text(text)) {
        std::fprintf(stderr, "maths_text_fuzz: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
