// Each carried model's manifest, read from its `DomainEntry` once, on first
// use, and then shared read-only by every thread. A manifest text that does
// not read leaves its model with the empty `Manifest` (no id, no
// capabilities), silently: the model simply has nothing to look up.
//
//   manifest_for(id) -> process shelf over the model table -> slot of id
//                    -> read once (read_manifest), empty record on failure
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/lib/domain_entry.h"
#include "model/catalogue.h"
#include "model/manifest.h"

namespace qorvel {

// One slot per model of a table, each filled under its own once-guard, so
// models read independently and no caller sees a half-read record.
class ManifestShelf {
public:
    explicit ManifestShelf(std::span<const orvane::DomainEntry> domains);

    // The manifest of the model with exactly this id, or null when the table
    // has no such model.
    const Manifest* find(std::string_view id);

private:
    struct Slot {
        std::once_flag once;
        Manifest manifest;
    };
    std::span<const orvane::DomainEntry> domains_;
    std::unique_ptr<Slot[]> slots_;
};

// The shelf over the program's model table.
const Manifest* manifest_for(std::string_view id);

// The record of one capability of a model, or null when the model or its
// manifest does not list the key (exact bytes).
const CapData* manifest_cap(std::string_view id, std::string_view key);

// The first worked-example question of a model: its catalogue row's topics
// and capabilities in order, the first capability whose record has a
// non-empty question. None for an id the model table does not have.
std::optional<std::string> model_example_question(std::string_view id);

// The same walk over a given manifest and catalogue rows.
std::optional<std::string> first_example_question(const Manifest& manifest, std::span<const IndexModel> rows,
                                                  std::string_view id);

}  // namespace qorvel
