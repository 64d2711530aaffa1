// Reading a typed question and searching the capabilities, as the window
// uses them:
//
//   read_question        question -> Reading (one capability with the values
//                        read from the words, or none with closest offers)
//   search_capabilities  query, limit -> hits, best first; one-entry cache
//   capability_hit       a hit with the catalogue's name and topic
//   value_field_text     a JSON value -> (value text, unit text)
//   drop_point_zero      "5.0" -> "5"
//   outcome_label        outcome -> the label above an answer
//
// Safe on any thread; the search cache is the only shared state.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "qo/core/outcome.h"
#include "qo/json/json_value.h"

namespace qorvel {

struct CapabilityHit {
    std::string key;
    std::string name;
    std::string topic;
    std::string model_name;
    std::string_view model;  // the carried model's id (static)
    float score = 0;
};

struct ReadInput {
    std::string name;
    std::string value;
    std::string unit;
};

struct ReadingRead {
    CapabilityHit hit;
    std::vector<ReadInput> inputs;
    std::vector<CapabilityHit> alternatives;
    std::optional<qo::Outcome> outcome;  // none when the reply names no known outcome
    std::string message;
    std::vector<std::string> needs;
    std::optional<std::string> target;
    std::optional<std::string> asked;  // the result the question asks for
    bool has_answer = false;
};

struct ReadingNotRead {
    std::string message;
    std::vector<CapabilityHit> hits;
};

using Reading = std::variant<ReadingRead, ReadingNotRead>;

Reading read_question(std::string_view question);

std::vector<CapabilityHit> search_capabilities(std::string_view query, std::size_t limit);

CapabilityHit capability_hit(std::string_view model, std::string_view key, std::string_view name,
                             std::string_view topic, float score);

std::pair<std::string, std::string> value_field_text(const qo::json::Value& value);

std::string drop_point_zero(std::string_view text);

std::string_view outcome_label(qo::Outcome outcome);

}  // namespace qorvel
