// Every input of the request lines' and the figure requests' fuzz corpora
// (seeds and the cases fuzzing found) goes through the harness's property
// checks in the normal test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../fuzz/figures_fuzz_checks.h"
#include "../fuzz/qo_requests_fuzz_checks.h"

namespace qo::tools {
namespace {

namespace fs = std::filesystem;

TEST(RequestsCorpus, EveryInputKeepsTheHarnessProperties) {
    const fs::path dir = fs::path(QO_REQUESTS_CORPUS_DIR);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        const auto failure = requests_fuzz::check_input(data.str());
        EXPECT_FALSE(failure.has_value()) << entry.path().filename() << ": " << *failure;
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(FiguresCorpus, EveryRequestKeepsTheHarnessProperties) {
    const fs::path dir = fs::path(QO_FIGURES_CORPUS_DIR);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        const auto failure = figures_fuzz::check_input(data.str());
        EXPECT_FALSE(failure.has_value()) << entry.path().filename() << ": " << *failure;
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace qo::tools
