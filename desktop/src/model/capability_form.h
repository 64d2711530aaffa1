// A capability's input form as the window edits it: one field per declared
// input with its wording, kind unit, type, choices and the worked example's
// value and unit, plus the quantity to solve for. Built from the model's
// Pack (which inputs exist) and its manifest (the worked example).
//
//   load_capability  key -> the form, or none for a key the Pack lacks
//   kind_unit        the unit of a quantity kind of the Pack ("" if unknown)
//
// Safe on any thread; every call builds an independent form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qo/pack/pack.h"

namespace qorvel {

struct InputField {
    std::string name;
    std::string label;
    std::string kind_unit;  // "1": a plain number, sent without a unit
    std::string type;       // "number", "integer", "text", "choice", ...
    std::vector<std::string> choices;
    std::string value;  // what the window shows and edits
    std::string unit;
    std::string example_value;
    std::string example_unit;
    bool required = false;
};

struct CapabilityForm {
    std::string key;
    std::vector<InputField> inputs;
    std::optional<std::string> target;
    std::optional<std::string> default_target;
    // A procedure's result a question asked for: the answer shows it first.
    std::optional<std::string> asked;
    std::string model;  // always the carried model's id
    bool is_formula = false;
};

std::optional<CapabilityForm> load_capability(std::string_view key);

std::string kind_unit(const qo::Pack& pack, std::string_view kind);

}  // namespace qorvel
