// Reading a manifest document, record by record. Inside one object a field
// the record lists may appear only once; the maps of the document ("caps",
// "explain" and each "example") instead let a later key replace an earlier
// one. Every value is read as it comes, so a malformed record fails the
// document even when a later record under the same key would replace it.
#include "model/manifest.h"

#include <algorithm>
#include <utility>

#include "qo/json/json_reader.h"
#include "model/json_record.h"

namespace qorvel {

namespace {

using detail::Read;
using detail::ReadError;
using detail::RecordFields;
using qo::json::Value;

// The two texts of a pair written as a JSON array of two.
Read<std::pair<const Value*, const Value*>> pair_items(const Value& value) {
    if (!value.is_array()) return detail::invalid_type(value, "a tuple of size 2");
    const qo::json::Array& pair = value.as_array();
    // Both elements are addressed below, so any other length has to be refused first. The pointers
    // returned lead into `value`, and their types are left for the caller to check.
    if (pair.size() != 2) {
        return ReadError("invalid length " + std::to_string(pair.size()) + ", expected a tuple of size 2");
    }
    return std::pair{&pair[0], &pair[1]};
}

// The array `["2", 1]` becomes the text "2" with style 1, a superscript. The text is checked
// first, so its failure is the one reported when both elements are wrong.
Read<EqPart> read_eq_part(const Value& value) {
    auto pair = pair_items(value);
    if (!pair) return ReadError(pair.error());
    auto text = detail::read_text(*pair->first);
    if (!text) return ReadError(text.error());
    auto style = detail::read_byte(*pair->second);
    if (!style) return ReadError(style.error());
    return EqPart{std::move(*text), *style};
}

// No field is required: an empty object gives an output with three empty texts. A field that is
// present must still be a text, so a null unit fails the document.
Read<Output> read_output(const Value& value) {
    auto fields = RecordFields::of(value, {"symbol", "meaning", "unit"}, "struct Output");
    if (!fields) return ReadError(fields.error());
    Output output;
    auto texts = detail::read_text_fields(
        {{"symbol", &output.symbol}, {"meaning", &output.meaning}, {"unit", &output.unit}},
        [&](std::string_view name) { return detail::read_text_or_empty(fields->find(name)); });
    if (!texts) return ReadError(texts.error());
    return output;
}

// The value is kept as text, not as a number: `["5", "m"]` reads, while `[5, "m"]` fails with
// "invalid type: integer `5`, expected a string".
Read<ExampleInput> read_example_input(const Value& value) {
    auto pair = pair_items(value);
    if (!pair) return ReadError(pair.error());
    auto text = detail::read_text(*pair->first);
    if (!text) return ReadError(text.error());
    auto unit = detail::read_text(*pair->second);
    if (!unit) return ReadError(unit.error());
    return ExampleInput{std::move(*text), std::move(*unit)};
}

// Reads every item of a list field (absent: empty) with `read_item`.
template <typename T, typename ReadItem>
Read<std::vector<T>> read_list(const Value* field, ReadItem read_item) {
    std::vector<T> items;
    // Only an absent field gives the empty list. A null field goes on to `read_array` and fails as
    // "invalid type: null, expected a sequence".
    if (field == nullptr) return items;
    auto array = detail::read_array(*field);
    if (!array) return ReadError(array.error());
    items.reserve((*array)->size());
    // Document order is kept, which `conditions` and `cond_math` need because they are matched by
    // position.
    for (const Value& item : **array) {
        auto read = read_item(item);
        if (!read) return ReadError(read.error());
        items.push_back(std::move(*read));
    }
    return items;
}

// Reads an object field as a map (absent: empty); a later key replaces an
// earlier value.
template <typename Map, typename ReadValue>
Read<Map> read_map(const Value* field, ReadValue read_value) {
    Map map;
    if (field == nullptr) return map;
    // As with lists, null does not stand for an absent map and is refused here.
    if (!field->is_object()) return detail::invalid_type(*field, "a map");
    for (const qo::json::Member& member : field->as_object()) {
        auto read = read_value(member.value);
        if (!read) return ReadError(read.error());
        // A plain `insert` or `emplace` would keep the earlier value under a repeated key instead
        // of the later one.
        map.insert_or_assign(member.key, std::move(*read));
    }
    return map;
}

// The value is copied out, so the record does not depend on the parsed document. Its shape is not
// examined here: a value of any type other than null is taken as it is.
std::optional<Value> optional_tree(const Value* field) {
    if (field == nullptr || field->is_null()) return std::nullopt;
    return *field;
}

Read<CapData> read_cap_data(const Value& value) {
    // A name has to be in this list to be found by the `find` and `require` calls below. A new
    // field must be added both here and where it is read, or it will always look absent.
    auto fields = RecordFields::of(value,
                                   {"name", "kind", "purpose", "eq", "conditions", "outputs", "question", "math",
                                    "cond_math", "example", "target"},
                                   "struct CapData");
    if (!fields) return ReadError(fields.error());
    CapData cap;
    // The name is the only required field of a capability; the others fall back to an empty text,
    // an empty list or map, or no value.
    auto name = fields->require("name");
    if (!name) return ReadError(name.error());
    auto name_text = detail::read_text(**name);
    if (!name_text) return ReadError(name_text.error());
    cap.name = std::move(*name_text);
    // `std::pair` turns the literals into `const char*`, so the three pairs share one type and can
    // stand in one list.
    for (auto [key, slot] : {std::pair{"kind", &cap.kind}, std::pair{"purpose", &cap.purpose},
                             std::pair{"question", &cap.question}}) {
        auto text = detail::read_text_or_empty(fields->find(key));
        if (!text) return ReadError(text.error());
        *slot = std::move(*text);
    }
    auto eq = read_list<EqPart>(fields->find("eq"), read_eq_part);
    if (!eq) return ReadError(eq.error());
    cap.eq = std::move(*eq);
    // The items are kept as raw JSON values of any type, so this step fails only when "conditions"
    // is not an array.
    auto conditions = read_list<Value>(fields->find("conditions"), [](const Value& v) { return Read<Value>(v); });
    if (!conditions) return ReadError(conditions.error());
    cap.conditions = std::move(*conditions);
    auto outputs = read_list<Output>(fields->find("outputs"), read_output);
    if (!outputs) return ReadError(outputs.error());
    cap.outputs = std::move(*outputs);
    cap.math = optional_tree(fields->find("math"));
    // A null item becomes an empty entry rather than being dropped, so later entries keep their
    // positions: in `[null, tree]` the tree stays at index 1 and belongs to the second condition.
    auto cond_math = read_list<std::optional<Value>>(
        fields->find("cond_math"), [](const Value& v) { return Read<std::optional<Value>>(optional_tree(&v)); });
    if (!cond_math) return ReadError(cond_math.error());
    cap.cond_math = std::move(*cond_math);
    auto example = read_map<std::unordered_map<std::string, ExampleInput>>(fields->find("example"),
                                                                         read_example_input);
    if (!example) return ReadError(example.error());
    cap.example = std::move(*example);
    // A null target reads the same as an absent one, but an empty text is kept as a target.
    auto target = detail::read_optional_text(fields->find("target"));
    if (!target) return ReadError(target.error());
    cap.target = std::move(*target);
    return cap;
}

// Each template may be absent or null on its own, so an empty object is a valid record with
// neither text.
Read<Explain> read_explain(const Value& value) {
    auto fields = RecordFields::of(value, {"short", "standard"}, "struct Explain");
    if (!fields) return ReadError(fields.error());
    auto short_text = detail::read_optional_text(fields->find("short"));
    if (!short_text) return ReadError(short_text.error());
    auto standard_text = detail::read_optional_text(fields->find("standard"));
    if (!standard_text) return ReadError(standard_text.error());
    return Explain{std::move(*short_text), std::move(*standard_text)};
}

Read<Manifest> read_document(const Value& document) {
    auto fields = RecordFields::of(document, {"id", "dist", "display", "version", "caps", "explain"},
                                   "struct Manifest");
    if (!fields) return ReadError(fields.error());
    Manifest manifest;
    // These two are required and are read before anything else, so their failures are reported
    // ahead of any fault in the capabilities.
    auto required = detail::read_text_fields({{"id", &manifest.id}, {"display", &manifest.display}},
                                             [&](std::string_view key) { return detail::required_text(*fields, key); });
    if (!required) return ReadError(required.error());
    // An absent "dist" or "version" is left empty, but a value that is not a text still fails the
    // document.
    auto defaulted = detail::read_text_fields(
        {{"dist", &manifest.dist}, {"version", &manifest.version}},
        [&](std::string_view key) { return detail::read_text_or_empty(fields->find(key)); });
    if (!defaulted) return ReadError(defaulted.error());
    auto caps_field = fields->require("caps");
    if (!caps_field) return ReadError(caps_field.error());
    // `require` has already ruled out a missing field, so the empty default of `read_map` for a
    // null pointer does not apply to "caps".
    auto caps = read_map<std::unordered_map<std::string, CapData>>(*caps_field, read_cap_data);
    if (!caps) return ReadError(caps.error());
    manifest.caps = std::move(*caps);
    // The unordered map has lost the document's order, so the members are walked again.
    // `as_object` may be called here because `read_map` has already refused anything but an
    // object.
    for (const qo::json::Member& member : (*caps_field)->as_object()) {
        // A repeated key keeps its first position, although its record is the last one: keys a, b,
        // a give the order a, b, with `caps["a"]` from the third member. Each key is searched for
        // in the whole list, so the cost grows with the square of their number.
        if (std::find(manifest.cap_order.begin(), manifest.cap_order.end(), member.key) == manifest.cap_order.end()) {
            manifest.cap_order.push_back(member.key);
        }
    }
    // Unlike "caps", this field may be absent, which leaves the map empty.
    auto explain = read_map<std::unordered_map<std::string, Explain>>(fields->find("explain"), read_explain);
    if (!explain) return ReadError(explain.error());
    manifest.explain = std::move(*explain);
    return manifest;
}

}  // namespace

std::expected<Manifest, std::string> read_manifest(std::string_view text) {
    // Duplicate keys are kept by the parser; each record applies its own rule.
    auto document = qo::json::parse_json(text, {qo::json::DuplicateKeys::Keep});
    if (!document) return std::unexpected(document.error().text());
    // The manifest holds its own copies of texts and trees, so `document` can end here.
    return read_document(*document);
}

}  // namespace qorvel
