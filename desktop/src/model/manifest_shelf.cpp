// Each carried model's manifest, read once on first use and shared read-only.
#include "model/manifest_shelf.h"

namespace qorvel {

// A once-flag can be neither copied nor moved, so the slots are one array of fixed size. The span
// does not own the table, which must outlive the shelf.
ManifestShelf::ManifestShelf(std::span<const orvane::DomainEntry> domains)
    : domains_(domains), slots_(std::make_unique<Slot[]>(domains.size())) {}

const Manifest* ManifestShelf::find(std::string_view id) {
    for (std::size_t i = 0; i < domains_.size(); ++i) {
        if (domains_[i].id != id) continue;
        Slot& slot = slots_[i];
        // A reading that returns an error still completes the call, so it is not tried again and
        // the slot keeps its empty manifest.
        std::call_once(slot.once, [&] {
            if (auto read = read_manifest(domains_[i].manifest)) slot.manifest = std::move(*read);
        });
        // The slots never move, so this pointer stays valid as long as the shelf.
        return &slot.manifest;
    }
    return nullptr;
}

const Manifest* manifest_for(std::string_view id) {
    static ManifestShelf shelf(orvane::domain_entries());
    return shelf.find(id);
}

std::optional<std::string> first_example_question(const Manifest& manifest, std::span<const IndexModel> rows,
                                                  std::string_view id) {
    for (const IndexModel& row : rows) {
        if (row.id != id) continue;
        for (const IndexTopic& topic : row.topics) {
            for (const CapabilityTriple& triple : topic.caps) {
                // Keys the manifest lacks and records with an empty question are passed over, and
                // the walk goes on across topics.
                auto cap = manifest.caps.find(triple.key);
                if (cap != manifest.caps.end() && !cap->second.question.empty()) return cap->second.question;
            }
        }
        return std::nullopt;  // only the first row with the id counts
    }
    return std::nullopt;
}

const CapData* manifest_cap(std::string_view id, std::string_view key) {
    const Manifest* manifest = manifest_for(id);
    if (manifest == nullptr) return nullptr;
    // The map's default hash accepts only its key type, hence the temporary string.
    const auto found = manifest->caps.find(std::string(key));
    return found == manifest->caps.end() ? nullptr : &found->second;
}

std::optional<std::string> model_example_question(std::string_view id) {
    const Manifest* manifest = manifest_for(id);
    // Returning here means an unknown id never reaches `catalogue_rows`, which can throw.
    if (manifest == nullptr) return std::nullopt;
    return first_example_question(*manifest, catalogue_rows(), id);
}

}  // namespace qorvel
