// Every input of the automation, course and intent fuzz corpora (seeds and the cases
// fuzzing found) goes through its harness's property checks in the normal
// test run, so a fixed finding stays fixed without clang or libFuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "../../fuzz/automation_fuzz_checks.h"
#include "../../fuzz/course_fuzz_checks.h"
#include "../../fuzz/intent_fuzz_checks.h"
#include "qo_source_root.h"

namespace qorvel {
namespace {

namespace fs = std::filesystem;

using Check = std::function<std::optional<std::string>(std::string_view)>;

void replay(const char* name, const Check& check) {
    const fs::path dir = fs::path(QO_SOURCE_ROOT) / "desktop/fuzz/corpus" / name;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        const auto failure = check(data.str());
        EXPECT_FALSE(failure.has_value()) << name << "/" << entry.path().filename().string() << ": " << *failure;
        ++files;
    }
    EXPECT_GT(files, 0) << name;
}

TEST(FuzzCorpus, AutomationInputsKeepTheHarnessProperties) { replay("automation_fuzz", automation_fuzz::check_input); }

TEST(FuzzCorpus, CourseAndLessonFilesKeepTheHarnessProperties) { replay("course_fuzz", course_fuzz::check_input); }

TEST(FuzzCorpus, IntentSentencesKeepTheHarnessProperties) { replay("intent_fuzz", intent_fuzz::check_input); }

// The snapshots the sentences are planned against are all there: a missing
// one would quietly shift every corpus input onto another window.
TEST(FuzzCorpus, IntentSnapshotsAllRead) {
    EXPECT_EQ(intent_fuzz::snapshots().size(), std::size(intent_fuzz::snapshot_names) + 1);
}

}  // namespace
}  // namespace qorvel
