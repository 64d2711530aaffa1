// Building a capability hit with the catalogue's name and topic.
#include "model/catalogue.h"
#include "search/reading.h"

namespace qorvel {

// The catalogue's display name and topic win over what the caller passed:
// hits from the engine and from question replies then read alike.
CapabilityHit capability_hit(std::string_view model, std::string_view key, std::string_view name,
                             std::string_view topic, float score) {
    CapabilityHit hit;
    hit.key = std::string(key);
    hit.model = model;
    hit.score = score;
    const IndexModel* row = find_catalogue_row(catalogue_rows(), model);
    if (row != nullptr) {
        for (const IndexTopic& listed : row->topics) {
            for (const CapabilityTriple& triple : listed.caps) {
                if (triple.key != key) continue;
                hit.name = triple.name;
                hit.topic = listed.name;
                hit.model_name = row->display;
                return hit;
            }
        }
    }
    hit.name = name.empty() ? std::string(key) : std::string(name);
    hit.topic = std::string(topic);
    hit.model_name = row != nullptr ? row->display : std::string(model);
    return hit;
}

}  // namespace qorvel
