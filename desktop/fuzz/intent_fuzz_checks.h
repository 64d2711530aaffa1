// The properties every sentence keeps through the intent planner, shared by
// the libFuzzer harness (intent_fuzz.cpp) and the tests that replay its
// corpus. The first byte picks the window snapshot the sentence is planned
// against (the recorded window states, or an empty snapshot); the rest is
// the sentence. A plan's actions have canonical texts that read back, what
// it says and what a refusal says are UTF-8, and planning the same sentence
// twice gives the same plan.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "automation/action.h"
#include "automation/action_reader.h"
#include "automation/intent_plan.h"
#include "qo/json/json_reader.h"
#include "qo/text/utf8.h"
#include "qo_source_root.h"

namespace qorvel::intent_fuzz {

inline constexpr const char* snapshot_names[] = {"home",     "capability_solved", "capability_refused",
                                                 "reading",  "not_read_enlarged", "model_about",
                                                 "capability_computing"};

// The recorded window states, and an empty object last.
inline const std::vector<qo::json::Value>& snapshots() {
    static const std::vector<qo::json::Value> states = [] {
        std::vector<qo::json::Value> read;
        const std::filesystem::path dir = std::filesystem::path(QO_SOURCE_ROOT) / "desktop/tests/window/golden";
        for (const char* name : snapshot_names) {
            std::ifstream in(dir / (std::string(name) + ".json"), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            auto state = qo::json::parse_json(text.str());
            if (state) read.push_back(std::move(*state));
        }
        read.push_back(qo::json::Value::object());
        return read;
    }();
    return states;
}

inline std::vector<std::string> plan_texts(const Plan& plan) {
    std::vector<std::string> texts = action_texts(plan.actions);
    texts.push_back(plan.say.value_or("-"));
    return texts;
}

inline std::optional<std::string> check_plan(const Plan& plan) {
    if (plan.say && !qo::utf8::valid(*plan.say)) return "a plan that says something not UTF-8";
    for (const Action& action : plan.actions) {
        const std::string text = action_text(action);
        if (!qo::utf8::valid(text)) return "a planned action whose text is not UTF-8";
        const auto again = parse_action_text(text);
        if (!again || action_text(*again) != text) return "a planned action whose text does not read back: " + text;
    }
    return std::nullopt;
}

inline std::optional<std::string> check_input(std::string_view data) {
    if (data.empty()) return std::nullopt;
    const auto& states = snapshots();
    const qo::json::Value& state = states[static_cast<unsigned char>(data[0]) % states.size()];
    const std::string_view sentence = data.substr(1);
    const auto first = recognize_intent(sentence, state);
    const auto second = recognize_intent(sentence, state);
    if (first.has_value() != second.has_value()) return "a sentence planned once and refused once";
    if (!first) {
        if (first.error().empty() || !qo::utf8::valid(first.error())) return "a refusal that is empty or not UTF-8";
        if (first.error() != second.error()) return "a sentence refused differently twice";
        return std::nullopt;
    }
    if (plan_texts(*first) != plan_texts(*second)) return "a sentence planned differently twice";
    return check_plan(*first);
}

}  // namespace qorvel::intent_fuzz
