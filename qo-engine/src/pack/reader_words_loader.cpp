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

// Missing and null both give an empty list, while any other non-array, or one element that is not
// a string, fails the whole list. The owner opens the message: "the document" with key "everyday"
// gives "the document: 'everyday' is not a list".
LoadResult<std::vector<std::string>> word_list(const json::Value& object, std::string_view key, std::string_view owner) {
    const json::Value& list = field(object, key);
    // The result no longer tells a missing key from an empty list. A caller that needs the
    // difference must look at the field itself, as read_capability does for "keywords".
    if (list.is_null()) return std::vector<std::string>{};
    if (!list.is_array()) return load_failure(std::string(owner) + ": '" + std::string(key) + "' is not a list");
    std::vector<std::string> words;
    for (const json::Value& w : list.as_array()) {
        if (!w.is_string()) return load_failure(std::string(owner) + ": '" + std::string(key) + "' holds a non-text");
        words.push_back(w.as_string());
    }
    return words;
}

// One input's or output's entry: its names and the facts it declares. A
// field of the wrong JSON type fails the load.
LoadResult<QuantityReading> read_quantity(const json::Value& entry, const std::string& owner) {
    if (!entry.is_object()) return load_failure(owner + " is not an object");
    QuantityReading r;
    // These helpers return whether the type is acceptable, not whether a value was found. A
    // missing or null field returns true and leaves the target at its QuantityReading default.
    const auto text = [&](std::string_view key, std::string& out) -> bool {
        const json::Value& v = field(entry, key);
        if (v.is_string()) out = v.as_string();
        return v.is_null() || v.is_string();
    };
    const auto flag = [&](std::string_view key, bool& out) -> bool {
        const json::Value& v = field(entry, key);
        if (v.is_bool()) out = v.as_bool();
        return v.is_null() || v.is_bool();
    };
    // The message from word_list is dropped here, so a bad list in this group is reported with the
    // general wrong-type message below.
    const auto list = [&](std::string_view key, std::vector<std::string>& out) -> bool {
        auto words = word_list(entry, key, owner);
        if (words) out = std::move(*words);
        return words.has_value();
    };
    // The chain stops at the first field of a wrong type. By then r may be partly filled, which
    // does no harm because it is discarded with the failure. A new field needs an entry here, or
    // it is silently ignored.
    const bool ok = text("names", r.names) && flag("per_item", r.per_item) &&
                    flag("count", r.count) && list("not_counted", r.not_counted) && flag("fraction", r.fraction) && flag("concentration", r.concentration) &&
                    flag("percentage", r.percentage) && flag("time", r.time) && flag("rate", r.rate) && flag("area", r.area) && flag("score", r.score) &&
                    flag("cost", r.cost) && flag("either_sign", r.either_sign) &&
                    text("unit", r.unit) && text("one_fewer_than", r.one_fewer_than) && text("smaller", r.smaller) &&
                    flag("is_smaller", r.is_smaller) && list("quoted", r.quoted) && text("letters", r.letters) &&
                    list("letters_named", r.letters_named) &&
                    text("favours", r.favours) && text("against", r.against) && flag("signed", r.signed_value) &&
                    list("complement", r.complement) &&
                    list("means", r.means) && list("written", r.written) && text("estimates", r.estimates) &&
                    list("estimator", r.estimator) && list("given_in", r.given_in) && flag("per_site", r.per_site) &&
                    list("together", r.together);
    if (!ok) return load_failure(owner + " has a field of the wrong type");
    const json::Value& choices = field(entry, "choice_names");
    // Null passes this test, so the loop below relies on as_object giving no members for a null
    // value.
    if (!choices.is_null() && !choices.is_object()) return load_failure(owner + " has a field of the wrong type");
    for (const json::Member& choice : choices.as_object()) {
        // The choice itself serves as the key, so the message for a bad list names the choice at
        // fault.
        auto names = word_list(choices, choice.key, owner);
        if (!names) return load_failure(std::move(names).error());
        r.choice_names.emplace_back(choice.key, std::move(*names));
    }
    return r;
}

// Shared by inputs and outputs, whose spec types differ; a Spec needs a symbol to match on and a
// reading to fill. Specs that the entries do not mention keep the reading they had.
template <class Spec>
LoadResult<void> read_quantities(std::vector<Spec>& specs, const json::Value& entries, std::string_view owner) {
    if (entries.is_null()) return {};
    if (!entries.is_object()) return load_failure(std::string(owner) + " is not an object");
    for (const json::Member& entry : entries.as_object()) {
        auto spec = std::find_if(specs.begin(), specs.end(), [&](const Spec& s) { return s.symbol == entry.key; });
        // A symbol the procedure does not declare is an error rather than being skipped, so a
        // misspelt symbol in the document cannot pass unnoticed.
        if (spec == specs.end()) return load_failure(std::string(owner) + ": no '" + entry.key + "'");
        auto reading = read_quantity(entry.value, std::string(owner) + ": '" + entry.key + "'");
        if (!reading) return load_failure(std::move(reading).error());
        // The reading is replaced whole, not merged: fields the entry leaves out go back to their
        // defaults, even if an earlier load had set them.
        spec->reading = std::move(*reading);
    }
    return {};
}

// A capability's own words, then every everyday word they do not hold.
std::vector<std::string> with_everyday(std::vector<std::string> own, const std::vector<std::string>& everyday) {
    // The search covers words already appended, so a word repeated in the everyday list is added
    // once. For example, own {mean, rate} with everyday {rate, number, number} gives {mean, rate,
    // number}. Repeats inside own are kept.
    for (const std::string& w : everyday)
        if (std::find(own.begin(), own.end(), w) == own.end()) own.push_back(w);
    return own;
}

// Writes into p as it goes, so a failure can leave p half changed. The caller must pass a
// procedure it can throw away, as load_reader_words does with its copy.
LoadResult<void> read_capability(Procedure& p, const json::Value& entry, const std::vector<std::string>& everyday) {
    const std::string owner = "'" + p.key + "'";
    if (!entry.is_object()) return load_failure(owner + " is not an object");
    auto keywords = word_list(entry, "keywords", owner);
    if (!keywords) return load_failure(std::move(keywords).error());
    // An entry without "keywords" keeps the words the caller has already set. A present but empty
    // list does replace them, leaving just the everyday words.
    if (!field(entry, "keywords").is_null()) p.reader_keywords = with_everyday(std::move(*keywords), everyday);
    auto conditions = word_list(entry, "untaken_conditions", owner);
    if (!conditions) return load_failure(std::move(conditions).error());
    // Unlike the keywords, this list and the generic flag are overwritten even when the entry
    // leaves them out, becoming empty and false.
    p.untaken_conditions = std::move(*conditions);
    const json::Value& generic = field(entry, "generic");
    if (!generic.is_null() && !generic.is_bool()) return load_failure(owner + ": 'generic' is not true or false");
    // The type is tested before the value is read, so a missing or null flag counts as false.
    p.generic = generic.is_bool() && generic.as_bool();
    if (auto inputs = read_quantities(p.inputs, field(entry, "inputs"), owner + " inputs"); !inputs) return inputs;
    return read_quantities(p.outputs, field(entry, "outputs"), owner + " outputs");
}

// The methods' nearest capabilities: each a procedure of the Pack.
LoadResult<std::vector<std::pair<std::string, std::string>>> read_nearest(const json::Value& object, const Pack& pack) {
    // A vector of pairs keeps the order in which the parsed object holds its members.
    std::vector<std::pair<std::string, std::string>> nearest;
    if (object.is_null()) return nearest;
    if (!object.is_object()) return load_failure("the document: 'nearest' is not an object");
    for (const json::Member& m : object.as_object()) {
        if (!m.value.is_string()) return load_failure("the document: 'nearest' of '" + m.key + "' is not a text");
        // The check runs against the Pack as it stands before the load. It still holds afterwards
        // because loading does not change procedure keys.
        if (!pack.find_procedure(m.value.as_string()))
            return load_failure("the document: 'nearest' of '" + m.key + "' is no capability");
        nearest.emplace_back(m.key, m.value.as_string());
    }
    return nearest;
}

}  // namespace

// The top-level lists are read before the capabilities, because the everyday words are needed to
// fill in each capability's keywords. Up to the final block of moves the Pack is only read, so any
// return before it leaves the Pack as it was.
std::expected<void, std::string> load_reader_words(Pack& pack, std::string_view text) {
    json::JsonResult document = json::parse_json_strict(text);
    if (!document) return load_failure(document.error().text());
    const json::Value& root = *document;
    if (!root.is_object()) return load_failure("no reader words");
    auto everyday = word_list(root, "everyday", "the document");
    if (!everyday) return load_failure(std::move(everyday).error());
    auto unoffered = word_list(root, "unoffered", "the document");
    if (!unoffered) return load_failure(std::move(unoffered).error());
    auto statistics = word_list(root, "statistics", "the document");
    if (!statistics) return load_failure(std::move(statistics).error());
    auto other_subjects = word_list(root, "other_subjects", "the document");
    if (!other_subjects) return load_failure(std::move(other_subjects).error());
    auto nearest = read_nearest(field(root, "nearest"), pack);
    if (!nearest) return load_failure(std::move(nearest).error());
    const json::Value& capabilities = field(root, "capabilities");
    // A document without "capabilities" is accepted and can still set the everyday words and the
    // other top-level lists.
    if (!capabilities.is_null() && !capabilities.is_object()) return load_failure("no capabilities");

    // A capability the document leaves out reads its keywords, then the
    // everyday words.
    std::vector<Procedure> procedures = pack.procedures;
    // The words are built from p.keywords, not from the old reader_keywords, so loading a second
    // document does not pile up everyday words from the first. With no everyday words this step is
    // skipped, and reader_keywords stays as copied from the Pack.
    if (!everyday->empty())
        for (Procedure& p : procedures) p.reader_keywords = with_everyday(p.keywords, *everyday);
    for (const json::Member& entry : capabilities.as_object()) {
        auto p = std::find_if(procedures.begin(), procedures.end(), [&](const Procedure& q) { return q.key == entry.key; });
        if (p == procedures.end()) return load_failure("unknown capability '" + entry.key + "'");
        // p points into the local copy, so returning here drops whatever this and earlier entries
        // have written.
        if (auto read = read_capability(*p, entry.value, *everyday); !read) return read;
    }
    // All checks are done, and what remains is moves. The four lists are replaced, not extended,
    // so a key the document leaves out empties its list. Pointers or references to the old
    // procedures do not survive this assignment.
    pack.procedures = std::move(procedures);
    pack.unoffered = std::move(*unoffered);
    pack.statistics = std::move(*statistics);
    pack.nearest = std::move(*nearest);
    pack.other_subjects = std::move(*other_subjects);
    return {};
}

}  // namespace qo
