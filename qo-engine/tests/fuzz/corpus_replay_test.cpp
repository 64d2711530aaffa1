// Every input of the engine's fuzz corpora (seeds and the cases fuzzing
// found) goes through its harness's property checks in the normal test run,
// so a fixed finding stays fixed without clang or libFuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../../fuzz/ask_fuzz_checks.h"
#include "../../fuzz/coerce_fuzz_checks.h"
#include "../../fuzz/json_reader_fuzz_checks.h"
#include "../../fuzz/maths_text_fuzz_checks.h"

namespace qo {
namespace {

namespace fs = std::filesystem;

using Check = std::function<std::optional<std::string>(std::string_view)>;

// Each corpus pairs a directory name with a check that returns a failure text, or nothing when the
// input passes. The parameterised test lists the directory, reads each file as raw bytes and hands
// it to that check. The name serves both as the directory under QO_FUZZ_CORPUS_DIR and as the
// test's suffix, so it has to suit both.
struct Corpus {
    const char* name;
    Check check;
};

std::string read_bytes(const fs::path& path) {
    // Binary mode keeps line endings and control bytes as they are, so the check sees the exact
    // input.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

std::vector<fs::path> corpus_files(std::string_view name) {
    const fs::path dir = fs::path(QO_FUZZ_CORPUS_DIR) / name;
    std::vector<fs::path> files;
    // Subdirectories are skipped, and the order of the files is unspecified. A missing directory
    // throws.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

class CorpusReplay : public ::testing::TestWithParam<Corpus> {};

TEST_P(CorpusReplay, EveryInputKeepsTheHarnessProperties) {
    const std::vector<fs::path> files = corpus_files(GetParam().name);
    // Without this an empty directory would pass with nothing checked.
    ASSERT_FALSE(files.empty()) << "no corpus for " << GetParam().name;
    for (const fs::path& file : files) {
        const auto failure = GetParam().check(read_bytes(file));
        // The message is only built when the expectation fails, so *failure is read only when it
        // holds a text. The loop then goes on to the other files.
        EXPECT_FALSE(failure.has_value()) << file.filename() << ": " << *failure;
    }
}

// GoogleTest allows only letters, digits and underscores in these suffixes.
INSTANTIATE_TEST_SUITE_P(
    EngineReaders, CorpusReplay,
    ::testing::Values(Corpus{"ask_fuzz", [](std::string_view in) { return ask_fuzz::check_text(in); }},
                      Corpus{"json_reader_fuzz", [](std::string_view in) { return json_fuzz::check_text(in); }},
                      Corpus{"coerce_fuzz", [](std::string_view in) { return coerce_fuzz::check_input(in); }},
                      Corpus{"maths_text_fuzz", [](std::string_view in) { return maths_fuzz::check_text(in); }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace qo
