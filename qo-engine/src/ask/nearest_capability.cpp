// The reading of the capability nearest a method no capability computes.
#include "ask/nearest_capability.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ask/input_value_reader.h"

namespace qo {

namespace {

// The nearest capability the reader data give for the method a doubt
// quotes, or none.
std::optional<std::string> nearest_of(const Pack& pack, const Doubt& d) {
    if (d.kind != DoubtKind::UnofferedMethod) return std::nullopt;
    const auto it = std::find_if(pack.nearest.begin(), pack.nearest.end(), [&](const auto& n) { return n.first == d.word; });
    if (it == pack.nearest.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> nearest_keys(const Pack& pack, std::span<const CandidateReading> readings) {
    std::vector<std::string> keys;
    for (const CandidateReading& r : readings)
        for (const Doubt& d : r.doubts)
            if (std::optional<std::string> key = nearest_of(pack, d);
                key && std::find(keys.begin(), keys.end(), *key) == keys.end())
                keys.push_back(std::move(*key));
    return keys;
}

bool has_reading(std::span<const CandidateReading> readings, const std::string& key) {
    return std::any_of(readings.begin(), readings.end(), [&](const CandidateReading& r) { return r.key == key; });
}

}  // namespace

void add_nearest_readings(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                          std::vector<CandidateReading>& readings) {
    if (pack.nearest.empty() || readings.empty()) return;
    // The nearest one scores as the least of those read: it is named for
    // the method's sake, never for its words.
    const float least = std::min_element(readings.begin(), readings.end(), [](const auto& a, const auto& b) {
                            return a.score < b.score;
                        })->score;
    for (const std::string& key : nearest_keys(pack, readings)) {
        const Procedure* p = pack.find_procedure(key);
        if (!p || has_reading(readings, key)) continue;
        CandidateReading r = read_input_values(pack, index, *p, tokens);
        if (r.complete()) continue;  // named for an ask-back only, never answered
        r.score = least;
        readings.push_back(std::move(r));
    }
}

const CandidateReading* nearest_reading(const Pack& pack, std::span<const CandidateReading> readings) {
    for (const std::string& key : nearest_keys(pack, readings))
        for (const CandidateReading& r : readings)
            if (r.key == key && std::any_of(r.doubts.begin(), r.doubts.end(),
                                            [&](const Doubt& d) { return nearest_of(pack, d) == key; }))
                return &r;
    return nullptr;
}

}  // namespace qo
