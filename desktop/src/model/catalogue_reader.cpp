// Reading the catalogue document: an array of model rows, each with every
// field required, topics with their capability triples of exactly three
// texts. Keys a row or topic does not list are skipped.
#include "qo/json/json_reader.h"
#include "model/catalogue.h"
#include "model/json_record.h"

namespace qorvel {

namespace {

using detail::Read;
using detail::ReadError;
using detail::RecordFields;
using detail::required_text;
using qo::json::Value;

// Items are read in array order and the first failure ends the reading: its text is returned
// unchanged, without the item's position, and the items read so far are dropped. An empty array
// gives an empty vector.
template <typename T, typename ReadItem>
Read<std::vector<T>> read_items(const Value& value, ReadItem read_item) {
    // `array` holds a pointer into `value`, not a copy, so `value` has to stay alive until the
    // loop ends.
    auto array = detail::read_array(value);
    if (!array) return ReadError(array.error());
    std::vector<T> items;
    items.reserve((*array)->size());
    for (const Value& item : **array) {
        auto read = read_item(item);
        if (!read) return ReadError(read.error());
        items.push_back(std::move(*read));
    }
    return items;
}

Read<CapabilityTriple> read_triple(const Value& value) {
    if (!value.is_array()) return detail::invalid_type(value, "a tuple of size 3");
    const qo::json::Array& items = value.as_array();
    // The length is checked before any indexing below. An array of four texts fails with "invalid
    // length 4, expected a tuple of size 3".
    if (items.size() != 3) {
        return ReadError("invalid length " + std::to_string(items.size()) + ", expected a tuple of size 3");
    }
    CapabilityTriple triple;
    // The list holds pointers, so writing through `slot` fills `triple` itself although the pairs
    // are copies. The order key, name, kind decides which wrong type is reported first.
    for (auto [item, slot] : {std::pair{&items[0], &triple.key}, std::pair{&items[1], &triple.name},
                              std::pair{&items[2], &triple.kind}}) {
        auto text = detail::read_text(*item);
        if (!text) return ReadError(text.error());
        *slot = std::move(*text);
    }
    return triple;
}

// The name is settled before the capabilities, so an empty object fails with "missing field
// `name`". An empty "caps" array is accepted.
Read<IndexTopic> read_topic(const Value& value) {
    auto fields = RecordFields::of(value, {"name", "caps"}, "struct IndexTopic");
    if (!fields) return ReadError(fields.error());
    auto name = required_text(*fields, "name");
    if (!name) return ReadError(name.error());
    auto caps_field = fields->require("caps");
    if (!caps_field) return ReadError(caps_field.error());
    auto caps = read_items<CapabilityTriple>(**caps_field, read_triple);
    if (!caps) return ReadError(caps.error());
    return IndexTopic{std::move(*name), std::move(*caps)};
}

Read<IndexModel> read_model(const Value& value) {
    auto fields = RecordFields::of(value, {"id", "display", "field", "summary", "version", "topics"},
                                   "struct IndexModel");
    if (!fields) return ReadError(fields.error());
    IndexModel model;
    // Each slot points into `model`, and the first absent or non-text field stops the reading.
    auto texts = detail::read_text_fields({{"id", &model.id},
                                           {"display", &model.display},
                                           {"field", &model.field},
                                           {"summary", &model.summary},
                                           {"version", &model.version}},
                                          [&](std::string_view name) { return required_text(*fields, name); });
    if (!texts) return ReadError(texts.error());
    auto topics_field = fields->require("topics");
    if (!topics_field) return ReadError(topics_field.error());
    auto topics = read_items<IndexTopic>(**topics_field, read_topic);
    if (!topics) return ReadError(topics.error());
    model.topics = std::move(*topics);
    return model;
}

}  // namespace

std::expected<std::vector<IndexModel>, std::string> read_catalogue(std::string_view text) {
    // Repeated keys must survive parsing, because `RecordFields::of` can only reject a repeated
    // listed field if it sees both members.
    auto document = qo::json::parse_json(text, {qo::json::DuplicateKeys::Keep});
    if (!document) return std::unexpected(document.error().text());
    // The rows own copies of their texts, so they outlive `document`, which ends with this call.
    return read_items<IndexModel>(*document, read_model);
}

}  // namespace qorvel
