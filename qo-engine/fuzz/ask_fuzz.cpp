// libFuzzer harness for the question readers: the tokenizer, the word
// tools, the number-list and unit readers, documented-form matching and the
// capability search, all on one input text. The properties are those of
// ask_fuzz_checks.h; a broken one aborts with its description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ask_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto failure = qo::ask_fuzz::check_text(text)) {
        std::fprintf(stderr, "ask_fuzz: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
