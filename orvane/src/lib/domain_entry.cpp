// The table of carried models and its lookup by id.
#include "orvane/lib/domain_entry.h"

#include "orvane/lib/manifest_documents.h"
#include "orvane/lib/pack_registration.h"
#include "orvane/model_id.h"

namespace orvane {

// Built on first use: the manifest's bytes come from another translation
// unit, so the table is not a constant that could be read before its
// initialisation.
std::span<const DomainEntry> domain_entries() {
    static const DomainEntry domains[] = {
        {kModelId, &pack, manifest_document()},
    };
    return domains;
}

const DomainEntry* find_domain(std::string_view id) {
    for (const DomainEntry& entry : domain_entries()) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

}  // namespace orvane
