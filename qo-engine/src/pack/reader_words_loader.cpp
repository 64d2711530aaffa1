// load_reader_words: the reader document checked whole against the Pack, then
// written into a copy of its procedures, so that a failure changes nothing.
#include "qo/pack/reader_words_loader.h"

#include <algorithm>

#include "qo/json/json_reader.h"
#include "pack/pack_readers.h"

namespace qo {

namespace {

using detail::field;
using detail::load_failure;
using detail::LoadResult;

LoadResult<std::vector<std::string>> word_list(const json::Value& object, std::string_view key, std::string_view owner) {
    const json::Value& list = field(object, key);
    if (list.is_null()) return std::vector<std::string>{};
    if (!list.is_array()) return load_failure(std::string(owner) + ": '" + std::string(key) + "' is not a list");
    std::vector<std::string> words;
    for (const json::Value& w : list.as_array()) {
        if (!w.is_string()) return load_failure(std::string(owner) + ": '" + std::string(key) + "' holds a non-text");
        words.push_back(w.as_string());
    }
    return words;
}

template <class Spec>
LoadResult<void> read_quantities(std::vector<Spec>& specs, const json::Value& entries, std::string_view owner) {
    if (entries.is_null()) return {};
    if (!entries.is_object()) return load_failure(std::string(owner) + " is not an object");
    for (const json::Member& entry : entries.as_object()) {
        auto spec = std::find_if(specs.begin(), specs.end(), [&](const Spec& s) { return s.symbol == entry.key; });
        if (spec == specs.end()) return load_failure(std::string(owner) + ": no '" + entry.key + "'");
        if (!entry.value.is_object()) return load_failure(std::string(owner) + ": '" + entry.key + "' is not an object");
        const json::Value& names = field(entry.value, "names");
        if (!names.is_null() && !names.is_string())
            return load_failure(std::string(owner) + ": the names of '" + entry.key + "' are not a text");
        spec->reading.names = names.is_string() ? names.as_string() : std::string();
    }
    return {};
}

// A capability's own words, then every everyday word they do not hold.
std::vector<std::string> with_everyday(std::vector<std::string> own, const std::vector<std::string>& everyday) {
    for (const std::string& w : everyday)
        if (std::find(own.begin(), own.end(), w) == own.end()) own.push_back(w);
    return own;
}

LoadResult<void> read_capability(Procedure& p, const json::Value& entry, const std::vector<std::string>& everyday) {
    const std::string owner = "'" + p.key + "'";
    if (!entry.is_object()) return load_failure(owner + " is not an object");
    auto keywords = word_list(entry, "keywords", owner);
    if (!keywords) return load_failure(std::move(keywords).error());
    if (!field(entry, "keywords").is_null()) p.reader_keywords = with_everyday(std::move(*keywords), everyday);
    if (auto inputs = read_quantities(p.inputs, field(entry, "inputs"), owner + " inputs"); !inputs) return inputs;
    return read_quantities(p.outputs, field(entry, "outputs"), owner + " outputs");
}

}  // namespace

std::expected<void, std::string> load_reader_words(Pack& pack, std::string_view text) {
    json::JsonResult document = json::parse_json_strict(text);
    if (!document) return load_failure(document.error().text());
    const json::Value& root = *document;
    if (!root.is_object()) return load_failure("no reader words");
    auto everyday = word_list(root, "everyday", "the document");
    if (!everyday) return load_failure(std::move(everyday).error());
    const json::Value& capabilities = field(root, "capabilities");
    if (!capabilities.is_null() && !capabilities.is_object()) return load_failure("no capabilities");

    // A capability the document leaves out reads its keywords, then the
    // everyday words.
    std::vector<Procedure> procedures = pack.procedures;
    if (!everyday->empty())
        for (Procedure& p : procedures) p.reader_keywords = with_everyday(p.keywords, *everyday);
    for (const json::Member& entry : capabilities.as_object()) {
        auto p = std::find_if(procedures.begin(), procedures.end(), [&](const Procedure& q) { return q.key == entry.key; });
        if (p == procedures.end()) return load_failure("unknown capability '" + entry.key + "'");
        if (auto read = read_capability(*p, entry.value, *everyday); !read) return read;
    }
    pack.procedures = std::move(procedures);
    return {};
}

}  // namespace qo
