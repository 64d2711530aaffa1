// Every input of the model's fuzz corpus (seeds and the cases fuzzing found)
// goes through the harness's property checks in the normal test run; and the
// seeds, taken from the worked examples, must still solve, so the corpus
// keeps reaching the procedures and not only their refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../fuzz/model_texts_fuzz_checks.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

std::vector<fs::path> corpus_files() {
    const fs::path dir = fs::path(ORVANE_FUZZ_CORPUS_DIR);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

TEST(ModelTextsCorpus, EveryInputKeepsTheHarnessProperties) {
    const auto files = corpus_files();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        const auto failure = model_fuzz::check_input(read_bytes(file));
        EXPECT_FALSE(failure.has_value()) << file.filename() << ": " << *failure;
    }
}

TEST(ModelTextsCorpus, SeedsNamedAfterTheirCapabilitySolve) {
    const auto& procedures = model_fuzz::text_procedures();
    int seeds = 0;
    for (const fs::path& file : corpus_files()) {
        const std::string data = read_bytes(file);
        const qo::Procedure& p = *procedures[static_cast<unsigned char>(data[0]) % procedures.size()];
        if (p.key != "bio_" + file.filename().string()) continue;
        ++seeds;
        const auto result = qo::solve(pack(), p.key, model_fuzz::fuzz_inputs(p, std::string_view(data).substr(1)));
        EXPECT_EQ(result.outcome, qo::Outcome::Solved) << p.key << ": " << result.message;
    }
    EXPECT_EQ(seeds, static_cast<int>(procedures.size()));
}

}  // namespace
}  // namespace orvane
