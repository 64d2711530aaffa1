// One capability of the self-test: its worked example loaded and computed,
// its figures drawn when it is solved, all guarded against panics, timed;
// and how that check adds up into its model's report.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "selftest/selftest_pipeline.h"
#include "selftest/selftest_results.h"

namespace qorvel {

struct CapabilityCheck {
    enum class Result { crashed, not_loaded, not_solved, solved };

    std::string label;  // "model/key"
    Result result = Result::crashed;
    std::string outcome_and_message;  // of an answer not solved: "OUTCOME message"
    bool explained = false;
    std::size_t figures = 0;
    std::vector<std::string> figure_slugs_not_drawn;
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point ended;

    double milliseconds() const { return std::chrono::duration<double, std::milli>(ended - started).count(); }
};

CapabilityCheck check_capability(const SelftestPipeline& pipeline, std::string_view model, std::string_view key);

// Counts the check into `report`, in the order the checks are added.
void add_check(ModelReport& report, const CapabilityCheck& check);

}  // namespace qorvel
