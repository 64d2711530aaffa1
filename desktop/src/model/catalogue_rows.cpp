// The catalogue's model rows, read once from the bundled index, and their
// lookup.
#include <algorithm>

#include "orvane/lib/manifest_documents.h"
#include "model/catalogue.h"

namespace qorvel {

BundledIndexError::BundledIndexError(const std::string& reader_error)
    : std::runtime_error("the bundled index is valid: " + reader_error) {}

CatalogueShelf::CatalogueShelf(Document document, std::span<const orvane::DomainEntry> domains)
    : document_(std::move(document)), domains_(domains) {}

const std::vector<IndexModel>& CatalogueShelf::rows() {
    // call_once leaves the flag unset when the reading throws, so a failed
    // reading is tried again by the next caller.
    std::call_once(once_, [this] {
        auto read = read_catalogue(document_());
        if (!read) throw BundledIndexError(read.error());
        std::erase_if(*read, [this](const IndexModel& row) {
            return std::none_of(domains_.begin(), domains_.end(),
                                [&](const orvane::DomainEntry& domain) { return domain.id == row.id; });
        });
        rows_ = std::move(*read);
    });
    return rows_;
}

const std::vector<IndexModel>& catalogue_rows() {
    static CatalogueShelf shelf(orvane::catalogue_document, orvane::domain_entries());
    return shelf.rows();
}

const IndexModel* find_catalogue_row(std::span<const IndexModel> rows, std::string_view id) {
    for (const IndexModel& row : rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

}  // namespace qorvel
