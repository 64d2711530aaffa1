// load_pack: the document's parts in a fixed order (kinds, relations,
// procedures, labels, texts, terms, forms), each by its reader in
// pack_readers.h. The first failure is returned and the partial Pack dropped.
#include "qo/pack/pack_loader.h"

#include "qo/json/json_reader.h"
#include "pack/pack_readers.h"

namespace qo {

namespace {

using detail::field;
using detail::load_failure;
using detail::LoadResult;

// Builds a Pack from the document's text. load_pack parses it once and hands the root to one
// function per part, which walks the entries and passes each to its detail reader. Kinds and
// relations must be there; procedures may be missing, but one that cannot be read still fails the
// load. Error texts are passed up unchanged, and the remaining parts cannot fail.
LoadResult<TextMap<QuantityKind>> read_kinds(const json::Value& root) {
    const json::Value& entries = field(root, "kinds");
    if (!entries.is_object()) return load_failure("no kinds");
    TextMap<QuantityKind> kinds;
    for (const json::Member& entry : entries.as_object()) {
        auto kind = detail::read_kind(entry.key, entry.value);
        if (!kind) return load_failure(std::move(kind).error());
        // A repeated name keeps the later kind.
        kinds.insert_or_assign(entry.key, std::move(*kind));
    }
    return kinds;
}

LoadResult<std::vector<Formula>> read_formulas(const json::Value& root) {
    const json::Value& relations = field(root, "relations");
    // An empty array is accepted; only a missing or differently typed "relations" fails.
    if (!relations.is_array()) return load_failure("no relations");
    std::vector<Formula> formulas;
    formulas.reserve(relations.size());
    for (const json::Value& element : relations.as_array()) {
        auto formula = detail::read_formula(element);
        if (!formula) return load_failure(std::move(formula).error());
        formulas.push_back(std::move(*formula));
    }
    return formulas;
}

// Optional: a missing or non-array "procedures" is none.
LoadResult<std::vector<Procedure>> read_procedures(const json::Value& root) {
    // The reference stays valid in every case: it points into the root or to the static empty
    // array behind the const as_array.
    const json::Array& elements = field(root, "procedures").as_array();
    std::vector<Procedure> procedures;
    procedures.reserve(elements.size());
    for (const json::Value& element : elements) {
        auto procedure = detail::read_procedure(element);
        if (!procedure) return load_failure(std::move(procedure).error());
        procedures.push_back(std::move(*procedure));
    }
    return procedures;
}

TextMap<Label> read_labels(const json::Value& root) {
    TextMap<Label> labels;
    // A label of the wrong shape is left out and the rest still load: ["speed"], with one element,
    // gives no entry.
    for (const json::Member& entry : field(root, "labels").as_object())
        if (std::optional<Label> label = detail::read_label(entry.value)) labels.insert_or_assign(entry.key, *label);
    return labels;
}

}  // namespace

std::expected<Pack, std::string> load_pack(std::string_view text) {
    json::JsonResult document = json::parse_json(text);
    if (!document) return load_failure(document.error().text());
    // Refers into `document`, which therefore has to live to the end of the function. A root that
    // is not an object gets this far and then fails with "no kinds", since field finds nothing in
    // it.
    const json::Value& root = *document;

    Pack pack;
    auto kinds = read_kinds(root);
    if (!kinds) return load_failure(std::move(kinds).error());
    pack.kinds = std::move(*kinds);
    auto formulas = read_formulas(root);
    if (!formulas) return load_failure(std::move(formulas).error());
    pack.formulas = std::move(*formulas);
    auto procedures = read_procedures(root);
    if (!procedures) return load_failure(std::move(procedures).error());
    pack.procedures = std::move(*procedures);
    pack.labels = read_labels(root);

    pack.model = detail::text_field(root, "model");
    pack.distribution = detail::text_field(root, "distribution");
    pack.version = detail::text_field(root, "version");
    pack.terms = field(root, "terms");
    // Anything but an array gives an empty list here, while "terms" above is taken whatever its
    // kind.
    pack.forms = field(root, "forms").as_array();
    return pack;
}

}  // namespace qo
