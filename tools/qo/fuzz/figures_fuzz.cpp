// libFuzzer harness for the figure entry: one `qo figures` request line over
// the built-in model, solved and drawn. The properties are those of
// figures_fuzz_checks.h; a broken one aborts with its description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "figures_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto failure = qo::tools::figures_fuzz::check_input(text)) {
        std::fprintf(stderr, "figures_fuzz: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
