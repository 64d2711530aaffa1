// The figure kit readers' fuzz corpus keeps the harness's properties in the
// normal test run, and a few hostile texts besides.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../fuzz/figkit_readers_fuzz_checks.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

TEST(FigkitReadersCorpus, EveryInputKeepsTheHarnessProperties) {
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ORVANE_FIGKIT_CORPUS_DIR))) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const auto failure = figkit_fuzz::check_input(text.str());
        EXPECT_FALSE(failure.has_value()) << entry.path().filename() << ": " << *failure;
        ++files;
    }
    EXPECT_GT(files, 0u);
}

TEST(FigkitReadersCorpus, HostileTexts) {
    for (const char* text : {"(((((", ")))))", ",,,,", "::::", "(A:1e-400,B:-0)", "(\xc3\xa9,\xe2\x80\xa8x)",
                             "(A,B)\xe3\x80\x80;", "AaBbCcDdEe", "-,-,-"}) {
        const auto failure = figkit_fuzz::check_input(text);
        EXPECT_FALSE(failure.has_value()) << text << ": " << *failure;
    }
}

}  // namespace
}  // namespace orvane
