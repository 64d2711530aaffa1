// Pedigrees given as parent-child pairs ("P-S" says P is a parent of S):
// the reader that checks them and turns them into a parent table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qo/py/value.h"

namespace orvane::genetics {

// The most pairs a pedigree may list. Far above what a person types, low
// enough that the coancestry table of the worst pedigree stays small.
inline constexpr size_t max_pedigree_pairs = 1000;

struct Pedigree {
    static constexpr int32_t founder = -1;

    std::vector<std::string> names;               // every individual, first seen first
    std::vector<std::array<int32_t, 2>> parents;  // by individual, in listed order; founder for both
    std::vector<int32_t> children;                // individuals with parents, in first appearance as a child
    std::vector<int32_t> rank;                    // by individual: every parent ranks below its children

    std::optional<int32_t> find(std::string_view name) const;
    bool is_founder(int32_t individual) const { return parents[static_cast<size_t>(individual)][0] == founder; }

    std::unordered_map<std::string, int32_t> index;  // name -> individual
};

// The pedigree read from a List of (parent, child) Tuples, or the reader's
// Value error: a weighted or malformed pair, an own parent, a parent listed
// twice, a child without exactly two parents, a cycle.
qo::Result<Pedigree> parse_pedigree(const qo::PyValue& edges);

}  // namespace orvane::genetics
