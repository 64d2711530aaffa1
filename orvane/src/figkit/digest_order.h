// The order of the restriction-digest (gel) figure's per-enzyme records.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orvane::figkit {

struct DigestRecord {
    std::string enzyme;
    std::size_t sites = 0;
    std::vector<double> fragments;
};

// Most sites first; records with equal counts keep their order.
void sort_by_count_desc(std::vector<DigestRecord>& records);

}  // namespace orvane::figkit
