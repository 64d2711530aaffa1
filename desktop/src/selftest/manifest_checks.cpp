// Reading the worked-example questions back and measuring the formulas.
#include "selftest/manifest_checks.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace qorvel {

namespace {

// Walks a model's capability records in a fixed order and tallies two things: whether each example
// question is read back as its own capability, and whether each formula and condition can be
// measured. Both checks add to counts the caller passes in, so totals can build up over several
// models. The sizes below go to the measuring function, which returns either a size or an error
// text.
constexpr float kFormulaSize = 21.0f;
constexpr float kConditionSize = 15.5f;

// The records in document order; any record the order does not list
// follows, by key.
std::vector<std::pair<std::string_view, const CapData*>> records_in_order(const Manifest& manifest) {
    // Holds views and pointers into the manifest, which must therefore outlive the list.
    std::vector<std::pair<std::string_view, const CapData*>> records;
    for (const std::string& key : manifest.cap_order) {
        const auto found = manifest.caps.find(key);
        if (found != manifest.caps.end()) records.emplace_back(found->first, &found->second);
    }
    // When the listed keys already yield as many records as the map holds, the search through the
    // order for each key is skipped.
    if (records.size() < manifest.caps.size()) {
        std::vector<std::pair<std::string_view, const CapData*>> rest;
        for (const auto& [key, cap] : manifest.caps) {
            if (std::find(manifest.cap_order.begin(), manifest.cap_order.end(), key) == manifest.cap_order.end()) {
                rest.emplace_back(key, &cap);
            }
        }
        // Pairs compare by key first, so record addresses do not affect the order of different
        // keys.
        std::sort(rest.begin(), rest.end());
        records.insert(records.end(), rest.begin(), rest.end());
    }
    return records;
}

bool is_capability(const CapabilityHit& hit, std::string_view model, std::string_view key) {
    return hit.model == model && hit.key == key;
}

}  // namespace

void check_questions(const SelftestPipeline& pipeline, std::string_view model, const Manifest& manifest,
                     AskCounts& counts) {
    for (const auto& [key, cap] : records_in_order(manifest)) {
        if (cap->question.empty()) continue;
        ++counts.example_questions;
        const Reading reading = pipeline.read(cap->question);
        const auto* read = std::get_if<ReadingRead>(&reading);
        // A question that was not read adds only to the total, even if its own capability is among
        // the offers.
        if (read == nullptr) continue;
        if (is_capability(read->hit, model, key)) {
            ++counts.read_as_own;
            // A direct match counts in both tallies, so own_in_top6 is never raised less than
            // read_as_own.
            ++counts.own_in_top6;
        } else if (std::any_of(read->alternatives.begin(), read->alternatives.end(),
                               [&](const CapabilityHit& hit) { return is_capability(hit, model, key); })) {
            ++counts.own_in_top6;
        }
    }
}

void check_formulas(const FormulaMeasure& measure, std::string_view model, const Manifest& manifest,
                    MathCounts& counts) {
    for (const auto& [key, cap] : records_in_order(manifest)) {
        // A record with equation text but no math tree raises `formulas` without `typeset` and
        // adds no failure, so the gap between the two can exceed the failures listed.
        if (!cap->eq.empty() || cap->math) ++counts.formulas;
        if (cap->math) {
            if (auto size = measure(*cap->math, kFormulaSize)) {
                ++counts.typeset;
            } else {
                counts.failures.push_back(fmt::format("{}/{}: {}", model, key, size.error()));
            }
        }
        // Counted from the condition list, while measuring goes over cond_math, where empty
        // entries are passed over without a failure.
        counts.conditions += cap->conditions.size();
        for (const std::optional<qo::json::Value>& condition : cap->cond_math) {
            if (!condition) continue;
            if (auto size = measure(*condition, kConditionSize)) {
                ++counts.conditions_typeset;
            } else {
                counts.failures.push_back(fmt::format("{}/{} (condition): {}", model, key, size.error()));
            }
        }
    }
}

}  // namespace qorvel
