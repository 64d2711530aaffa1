// libFuzzer harness for the course and lesson readers: course files and
// lesson script files. The properties are those of
// course_fuzz_checks.h; a broken one aborts with its description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "course_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto failure = qorvel::course_fuzz::check_input(text)) {
        std::fprintf(stderr, "course_fuzz: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
