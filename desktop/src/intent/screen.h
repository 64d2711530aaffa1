// The planner's picture of the window, read once from the screen-state
// snapshot and updated after each planned clause, and the answer a
// recogniser gives for one clause.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "automation/intent_plan.h"
#include "qo/json/json_value.h"

namespace qorvel::intent {

struct InputField {
    std::string symbol;
    std::string meaning;
    std::string value;
    std::string unit;
    std::string type;
    std::vector<std::string> choices;
    bool takes_unit = false;
};

struct AnswerValue {
    std::string symbol, meaning, value, unit;
};

struct ResultEntry {
    std::string name, open;
};

struct Screen {
    std::optional<std::uint64_t> current_figure;
    std::optional<std::uint64_t> enlarged;
    std::string view;
    std::string capability_name;
    std::vector<InputField> fields;
    std::string answer_state;
    std::vector<AnswerValue> answer_values;
    std::string answer_message;
    std::vector<std::string> figure_list;
    std::string search_text;
    std::vector<ResultEntry> search_results;
    std::vector<std::string> other_readings;
    std::vector<std::string> closest;
    std::vector<std::string> rect_names;
    std::string app_version;
    std::vector<std::string> path_names;
    std::optional<std::string> model_id;
    std::optional<std::string> capability_path;
    std::optional<std::string> explanation;
    std::optional<std::string> last_set_input;
    bool find_open = false;
    bool inputs_changed = false;
    bool one_at_a_time = false;
    bool dark = false;
    bool about_open = false;
    bool banner = false;
    bool rects_stale = false;
    bool tabs = false;
    // Figure titles this plan has looked up, by capability and input values;
    // null where the solve failed and the list was left as it was.
    std::map<std::string, std::optional<std::vector<std::string>>> looked_up_titles;
};

struct NotMine {};
struct Refusal {
    std::string text;
};
using Recognition = std::variant<NotMine, Refusal, Plan>;

inline Recognition plan_of(Action action) { return Plan{{std::move(action)}, std::nullopt}; }
inline Recognition say_only(std::string text) { return Plan{{}, std::move(text)}; }

std::string json_text(const qo::json::Value* value);
Screen read_screen(const qo::json::Value& state);

}  // namespace qorvel::intent
