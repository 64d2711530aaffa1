// libFuzzer harness for the JSON reader. Beyond "never crashes", each input
// keeps the properties of json_reader_fuzz_checks.h; a broken one aborts
// with its description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "json_reader_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto failure = qo::json_fuzz::check_text(text)) {
        std::fprintf(stderr, "json_reader_fuzz: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
