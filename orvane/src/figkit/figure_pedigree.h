// The figure side's pedigrees: parent-to-child edges read from the
// "pedigree" input, and the parent, ancestor and label lookups the ancestry
// drawing needs. Independent of the procedures' pedigree reader.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qo/figures/figure_api.h"

namespace orvane::figkit {

struct PedigreeEdge {
    std::string parent;
    std::string child;
    friend bool operator==(const PedigreeEdge&, const PedigreeEdge&) = default;
};

using Pedigree = std::vector<PedigreeEdge>;

// The input as text ("P-S, Q-S") or as an edge list; none when it is missing
// or of another type.
std::optional<Pedigree> read_figure_pedigree(const qo::FigureRequest& request);
// The text form: pieces at ",", each cut at its first "-"; pieces without
// one are skipped.
Pedigree pedigree_from_text(std::string_view text);

std::vector<std::string> pedigree_parents(const Pedigree& pedigree, std::string_view name);
// Every ancestor once, depth-first (the last-found parent searched first).
std::vector<std::string> pedigree_ancestors(const Pedigree& pedigree, std::string_view name);
// Keeps, in order, the names that also stand in other.
void retain_listed(std::vector<std::string>& names, const std::vector<std::string>& other);
std::optional<std::size_t> position_of(const std::vector<std::string>& names, std::string_view name);
std::vector<std::string> edge_labels(const Pedigree& pedigree);

}  // namespace orvane::figkit
