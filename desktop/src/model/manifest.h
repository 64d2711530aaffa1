// The model manifest: one JSON document per carried model with its
// capability records (name, purpose, formula as text runs and as a typeset
// tree, conditions, outputs, worked example) and its explanation templates.
// `read_manifest` turns the document into a `Manifest`; a document that does
// not read fails as a whole. The window reads the records through
// `manifest_for` (model/manifest_shelf.h) and never changes them.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qo/json/json_value.h"

namespace qorvel {

// One run of the formula's plain text: style 0 normal, 1 superscript,
// 2 subscript.
struct EqPart {
    std::string text;
    std::uint8_t style = 0;
};

struct Output {
    std::string symbol;  // the name the explanation placeholders use
    std::string meaning;
    std::string unit;
};

// One worked-example input: its value text and unit text.
struct ExampleInput {
    std::string value;
    std::string unit;
};

// One capability record; its key in `Manifest::caps` is the capability key.
struct CapData {
    std::string name;
    std::string kind;
    std::string purpose;
    std::vector<EqPart> eq;
    std::vector<qo::json::Value> conditions;
    std::vector<Output> outputs;
    std::string question;
    std::optional<qo::json::Value> math;  // a formula tree (model/math_node_check.h)
    std::vector<std::optional<qo::json::Value>> cond_math;  // one per condition, or empty
    std::unordered_map<std::string, ExampleInput> example;  // by input name
    std::optional<std::string> target;
};

// The explanation templates of one capability, with placeholders such as
// "{out:total}", "{in:seq}" and "{val:k}". (The document's keys are "short"
// and "standard".)
struct Explain {
    std::optional<std::string> short_text;
    std::optional<std::string> standard_text;
};

struct Manifest {
    std::string id;
    std::string dist;
    std::string display;
    std::string version;
    std::unordered_map<std::string, CapData> caps;
    std::vector<std::string> cap_order;  // the keys of `caps` in document order, once each
    std::unordered_map<std::string, Explain> explain;
};

// Reads a whole manifest document; the failure says what was wrong.
std::expected<Manifest, std::string> read_manifest(std::string_view text);

}  // namespace qorvel
