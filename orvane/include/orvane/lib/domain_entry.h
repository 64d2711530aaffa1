// The static record through which the program reaches the model: its id, the
// accessor of its Pack and its manifest text. The table of models holds
// exactly this one row and never changes.
#pragma once

#include <span>
#include <string_view>

#include "qo/pack/pack.h"

namespace orvane {

struct DomainEntry {
    std::string_view id;
    const qo::Pack& (*pack)();
    std::string_view manifest;  // the model manifest (JSON)
};

std::span<const DomainEntry> domain_entries();

// The row with this id, or null.
const DomainEntry* find_domain(std::string_view id);

}  // namespace orvane
