// The built-in catalogue: the subject models of the family, each with its
// display data and its topics of capabilities. The program keeps only the
// rows of the models it carries; their topic and capability order is the
// order of the navigation, of the worked-example choice and of the
// self-test. A catalogue that does not read is a defect of the build: the
// first reader throws `BundledIndexError` ("the bundled index is valid: ..."),
// which the thread's panic handling records, and the next reader tries again.
#pragma once

#include <expected>
#include <functional>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/lib/domain_entry.h"

namespace qorvel {

// [capability key, display name, kind]
struct CapabilityTriple {
    std::string key;
    std::string name;
    std::string kind;
};

struct IndexTopic {
    std::string name;
    std::vector<CapabilityTriple> caps;
};

struct IndexModel {
    std::string id;
    std::string display;
    std::string field;
    std::string summary;
    std::string version;
    std::vector<IndexTopic> topics;
};

// Reads a whole catalogue document (every row, carried or not).
std::expected<std::vector<IndexModel>, std::string> read_catalogue(std::string_view text);

class BundledIndexError : public std::runtime_error {
public:
    explicit BundledIndexError(const std::string& reader_error);
};

// The rows of one catalogue document that belong to the models of a table,
// read on first use. A reading that fails throws and leaves nothing behind,
// so the next call reads the document again.
class CatalogueShelf {
public:
    using Document = std::function<std::string_view()>;

    CatalogueShelf(Document document, std::span<const orvane::DomainEntry> domains);

    const std::vector<IndexModel>& rows();

private:
    Document document_;
    std::span<const orvane::DomainEntry> domains_;
    std::once_flag once_;
    std::vector<IndexModel> rows_;
};

// The program's catalogue rows: the built-in document, filtered by the
// program's model table.
const std::vector<IndexModel>& catalogue_rows();

// The first row with this id, or null.
const IndexModel* find_catalogue_row(std::span<const IndexModel> rows, std::string_view id);

}  // namespace qorvel
