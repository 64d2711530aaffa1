// libFuzzer harness for the model's text readers, through the solve entry
// and the procedure runner with each capability's declared inputs. The
// properties are those of model_texts_fuzz_checks.h; a broken one aborts with
// its description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "model_texts_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto failure = orvane::model_fuzz::check_input(text)) {
        std::fprintf(stderr, "model_texts_fuzz: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
