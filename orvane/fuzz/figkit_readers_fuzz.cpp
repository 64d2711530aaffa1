// libFuzzer harness for the figure kit's readers of user text; the
// properties are those of figkit_readers_fuzz_checks.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "figkit_readers_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto failure = orvane::figkit_fuzz::check_input(text)) {
        std::fprintf(stderr, "figkit_readers_fuzz: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
