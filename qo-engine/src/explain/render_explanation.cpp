// Filling the placeholders of an explanation template with inputs, outputs,
// values and units.
#include <string>
#include <unordered_map>

#include "qo/explain/explain.h"
#include "qo/json/json_writer.h"

namespace qo {

namespace {

// The longest kind ("unit") has four letters.
constexpr std::size_t max_kind_length = 4;

std::optional<PlaceholderKind> kind_of(std::string_view word) {
    if (word == "in") return PlaceholderKind::In;
    if (word == "out") return PlaceholderKind::Out;
    if (word == "val") return PlaceholderKind::Val;
    if (word == "unit") return PlaceholderKind::Unit;
    return std::nullopt;
}

bool is_name_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }

// The entries of one side of the context ("inputs" or "outputs") by name.
// A name repeated in the object finds its first entry, as json::Value::find
// does; the table keeps many placeholders over a large context linear.
class EntryTable {
public:
    EntryTable(const json::Value& context, std::string_view side) {
        const json::Value* members = context.find(side);
        if (members == nullptr || !members->is_object()) return;
        for (const json::Member& m : members->as_object()) by_name_.emplace(m.key, &m.value);
    }

    const json::Value* find(std::string_view name) const {
        auto it = by_name_.find(name);
        return it == by_name_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string_view, const json::Value*> by_name_;
};

struct Context {
    EntryTable inputs;
    EntryTable outputs;

    explicit Context(const json::Value& context) : inputs(context, "inputs"), outputs(context, "outputs") {}

    const json::Value* entry(const Placeholder& p) const {
        switch (p.kind) {
        case PlaceholderKind::In:
            return inputs.find(p.name);
        case PlaceholderKind::Out:
            return outputs.find(p.name);
        case PlaceholderKind::Val:
        case PlaceholderKind::Unit:
            break;
        }
        const json::Value* found = outputs.find(p.name);
        return found != nullptr ? found : inputs.find(p.name);
    }
};

// The unit written after a value. A dimensionless quantity's unit "1" shows
// nothing, so "0.5 1" never appears.
std::string unit_text(const json::Value& entry) {
    const json::Value* unit = entry.find("unit");
    if (unit == nullptr || unit->is_null()) return {};
    std::string text = unit->is_string() ? unit->as_string() : json::to_text(*unit);
    if (text == "1") text.clear();
    return text;
}

// Writes one placeholder's text; false when it cannot be filled.
bool fill(std::string& out, const Placeholder& p, const Context& context) {
    const json::Value* entry = context.entry(p);
    if (entry == nullptr || !entry->is_object()) return false;
    const std::string unit = unit_text(*entry);
    if (p.kind == PlaceholderKind::Unit) {
        if (unit.empty()) return false;
        out += unit;
        return true;
    }
    const json::Value* value = entry->find("value");
    if (value == nullptr) return false;
    std::optional<std::string> words = explain_value(*value);
    if (!words) return false;
    out += *words;
    if (!unit.empty()) {
        out += ' ';
        out += unit;
    }
    return true;
}

}  // namespace

std::optional<Placeholder> read_placeholder(std::string_view rest) {
    // The kind runs to the first ":" however far it is; a colon beyond the
    // longest kind can only give a kind that is no placeholder, so looking
    // further is pointless (and would make a run of stray "{" quadratic).
    const std::size_t colon = rest.substr(0, max_kind_length + 1).find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<PlaceholderKind> kind = kind_of(rest.substr(0, colon));
    if (!kind) return std::nullopt;
    // The name runs to the first "}" after the colon; a byte that is no name
    // character before it already spoils the placeholder.
    const std::size_t start = colon + 1;
    std::size_t end = start;
    while (end < rest.size() && is_name_char(rest[end])) ++end;
    if (end == start || !is_name_start(rest[start])) return std::nullopt;
    if (end == rest.size() || rest[end] != '}') return std::nullopt;
    return Placeholder{*kind, rest.substr(start, end - start), end + 1};
}

std::optional<std::string> render_explanation(std::string_view text, const json::Value& context) {
    const Context entries(context);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t brace = text.find('{', pos);
        out.append(text.substr(pos, brace == std::string_view::npos ? brace : brace - pos));
        if (brace == std::string_view::npos) return out;
        const std::optional<Placeholder> placeholder = read_placeholder(text.substr(brace + 1));
        if (!placeholder) {
            // A brace that opens no placeholder is text; scanning resumes
            // right after it, so "{{out:x}" still fills the inner one.
            out += '{';
            pos = brace + 1;
            continue;
        }
        // One unfilled placeholder makes the whole rendering none, so there
        // is no point in filling the rest.
        if (!fill(out, *placeholder, entries)) return std::nullopt;
        pos = brace + 1 + placeholder->length;
    }
}

}  // namespace qo
