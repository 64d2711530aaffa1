// Window snapshots the planner tests run sentences against: the window's
// golden "state" outputs and small hand-written pages with inputs, figures,
// readings and search results this model lacks.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "automation/intent_plan.h"
#include "qo/json/json_reader.h"
#include "qo_source_root.h"

namespace qorvel::intent_test {

inline qo::json::Value golden(const std::string& name) {
    std::ifstream in(std::filesystem::path(QO_SOURCE_ROOT) / "desktop" / "tests" / "window" / "golden" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return *qo::json::parse_json(text.str());
}

// A capability page with inputs this model lacks: a resistor in ohm, a
// choice, a boolean, an integer and a voltage.
inline qo::json::Value circuit() {
    return *qo::json::parse_json(R"j({"view":"capability","window":{"theme":"light"},"model":{"id":"orvane"},
      "capability":{"open":"orvane/bjt","name":"BJT"},"app":{"version":"1.5.0"},
      "inputs":{"fields":[
        {"symbol":"R1","meaning":"base resistance","value":"100","unit":"ohm","unit_default":"ohm","type":"number"},
        {"symbol":"R2","meaning":"load resistance","value":"5","unit":"kohm","unit_default":"ohm","type":"number"},
        {"symbol":"VCC","meaning":"supply voltage","value":"12","unit":"V","unit_default":"V","type":"number"},
        {"symbol":"config","meaning":"amplifier configuration","value":"common base","type":"choice",
         "choices":["common base","common emitter","common emitter degenerated"]},
        {"symbol":"feedback","meaning":"feedback on","value":"false","type":"boolean"},
        {"symbol":"n","meaning":"stage count","value":"1","type":"integer"}]}})j");
}

struct SentenceCase {
    std::string sentence;
    std::string snapshot;  // a golden name, or a hand-written page's name
    std::vector<std::string> actions;
    std::string say;    // expected start of the text to say, "" for none
    std::string error;  // expected start of the error, "" for a plan
};

// Plans every sentence against its snapshot and compares action texts, the
// text to say or the error.
template <typename Snapshot>
void expect_plans(const std::vector<SentenceCase>& cases, Snapshot snapshot) {
    for (const SentenceCase& c : cases) {
        const qo::json::Value state = snapshot(c.snapshot);
        const auto plan = recognize_intent(c.sentence, state);
        const std::string label = c.sentence.substr(0, 60) + " @ " + c.snapshot;
        if (!c.error.empty()) {
            ASSERT_FALSE(plan.has_value()) << label << "\n" << (plan && !plan->actions.empty() ? action_text(plan->actions[0]) : "");
            EXPECT_TRUE(plan.error().starts_with(c.error)) << label << "\n" << plan.error();
            continue;
        }
        ASSERT_TRUE(plan.has_value()) << label << "\n" << plan.error();
        EXPECT_EQ(action_texts(plan->actions), c.actions) << label;
        EXPECT_TRUE(plan->say.value_or("").starts_with(c.say)) << label << "\n" << plan->say.value_or("");
        EXPECT_EQ(plan->say.has_value(), !c.say.empty()) << label;
    }
}

}  // namespace qorvel::intent_test
