// libFuzzer harness for input coercion and the number-and-unit readers: every
// declared input type, each value as text or as JSON. The properties are
// those of coerce_fuzz_checks.h; a broken one aborts with its description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "coerce_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto failure = qo::coerce_fuzz::check_input(text)) {
        std::fprintf(stderr, "coerce_fuzz: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
