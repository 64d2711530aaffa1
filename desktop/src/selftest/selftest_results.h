// What a self-test run collects: one report per carried model (capabilities
// computed, figures drawn), the worked-example question counts, the formula
// counts, and the run's thread count and total time. The report lines and
// the verdict are pure functions of it (selftest/selftest_report.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qorvel {

struct ModelReport {
    std::vector<std::string> not_answered;
    std::vector<std::string> crashed;  // labels "model/key"
    std::vector<std::string> figures_not_drawn;  // "model/key#slug"
    double slowest_ms = 0;
    std::string slowest;  // label of the slowest capability
    std::size_t capabilities = 0;
    std::size_t solved = 0;
    std::size_t figures = 0;
    std::size_t capabilities_with_figures = 0;
    std::size_t explained = 0;
    double elapsed_ms = 0;
};

struct TestedModel {
    std::string id;
    ModelReport report;
};

struct AskCounts {
    std::size_t example_questions = 0;
    std::size_t read_as_own = 0;
    std::size_t own_in_top6 = 0;
};

struct MathCounts {
    std::size_t formulas = 0;
    std::size_t typeset = 0;
    std::size_t conditions = 0;
    std::size_t conditions_typeset = 0;
    std::vector<std::string> failures;  // in manifest order
};

struct SelftestResults {
    std::vector<TestedModel> models;  // in the order of the model table
    AskCounts ask;
    MathCounts math;
    double total_seconds = 0;
    unsigned threads = 0;
};

}  // namespace qorvel
