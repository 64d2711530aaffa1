// The reading of "edges" inputs: a text such as "A-B 4, B-C 2" or "A B; B C",
// or a JSON array of [u, v] / [u, v, weight] rows.
#include <fmt/format.h>


#include "core/coerce_readers.h"
#include "core/input_texts.h"
#include "qo/pack/pack.h"
#include "qo/py/regex.h"
#include "qo/py/repr.h"
#include "qo/text/unicode.h"

namespace qo::coerce_detail {

namespace {

// Python re patterns, compiled through the runtime's per-thread cache. The
// dash form keeps "-" and the en dash out of node names so "A-B" splits;
// the space form takes any two words. Either may end in a weight.
constexpr std::string_view separator_pattern = R"([;,]\s*)";
constexpr std::string_view dash_pattern =
    "\\s*([^\\s\\-\u2013]+)\\s*[-\u2013]\\s*([^\\s\\-\u2013]+)(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";
constexpr std::string_view space_pattern =
    "\\s*(\\S+)\\s+(\\S+)(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";

struct EdgePatterns {
    Ref<RePattern> separator;
    Ref<RePattern> dash;
    Ref<RePattern> space;
};

std::optional<EdgePatterns> edge_patterns() {
    auto separator = compile_regex(separator_pattern);
    auto dash = compile_regex(dash_pattern);
    auto space = compile_regex(space_pattern);
    if (!separator || !dash || !space) return std::nullopt;
    return EdgePatterns{*separator, *dash, *space};
}

// The groups of a full match of `pattern` over the piece, those that took
// part; an empty list when it does not match, none when matching failed.
std::optional<InputList> edge_groups(const RePattern& pattern, const PyValue& piece) {
    auto match = regex_match(pattern, "fullmatch", piece, 0, std::nullopt);
    if (!match) return std::nullopt;
    if (match->is_none()) return InputList{};
    auto groups = as_match(*match).call_method("groups", {});
    if (!groups || !groups->is(Kind::Tuple)) return std::nullopt;
    return string_items_to_inputs(groups->tuple().items);
}

// The pieces between ";" and "," that hold more than white space: the
// number of edges the text gives, counted before any is made.
size_t count_edge_pieces(std::string_view text) {
    size_t count = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(";,", start);
        if (end == std::string_view::npos) end = text.size();
        if (!unicode::trim_white_space(text.substr(start, end - start)).empty()) ++count;
        start = end + 1;
    }
    return count;
}

std::expected<InputRows, CoerceFailure> edge_text_rows(const InputSpec& spec, std::string_view text) {
    if (auto message = list_text_cap_message(spec, text)) return refuse(std::move(*message));
    if (auto message = entries_cap_message(spec, count_edge_pieces(text))) return refuse(std::move(*message));
    const auto patterns = edge_patterns();
    if (!patterns) return refuse_form();
    auto pieces = regex_split(*patterns->separator, unicode::trim_white_space(text), 0);
    if (!pieces || !pieces->is(Kind::List)) return refuse_form();
    InputRows rows;
    for (const PyValue& item : pieces->list().items) {
        if (!item.is(Kind::Str)) continue;
        const std::string_view piece_text = unicode::trim_white_space(item.str());
        if (piece_text.empty()) continue;
        const PyValue piece = PyValue::new_str(piece_text);
        std::optional<InputList> row = edge_groups(*patterns->dash, piece);
        if (row && row->empty()) row = edge_groups(*patterns->space, piece);
        if (!row) return refuse_form();
        if (row->empty())
            return refuse(fmt::format("{}: cannot read the edge {}; write 'A-B 4' or 'A B 4'", spec.symbol,
                                      str_repr(piece_text)));
        rows.push_back(std::move(*row));
    }
    return rows;
}

std::expected<InputRows, CoerceFailure> edge_list_rows(const InputSpec& spec, const InputValue& value) {
    if (auto message = entries_cap_message(spec, list_length(value))) return refuse(std::move(*message));
    auto outer = input_as_list(value);
    if (!outer) return refuse_form();
    InputRows rows;
    rows.reserve(outer->size());
    for (const InputValue& row : *outer) {
        auto items = input_as_list(row);
        if (!items) return refuse_form();
        rows.push_back(std::move(*items));
    }
    return rows;
}

std::expected<InputEdge, std::string> read_edge(const InputSpec& spec, const InputList& row) {
    if (row.size() != 2 && row.size() != 3)
        return std::unexpected(
            fmt::format("{}: each edge is (u, v) or (u, v, weight); got {}", spec.symbol, input_list_repr(row)));
    InputEdge edge;
    edge.node_a = unicode::trim_white_space(input_text(row[0]));
    edge.node_b = unicode::trim_white_space(input_text(row[1]));
    if (edge.node_a.empty() || edge.node_b.empty())
        return std::unexpected(
            fmt::format("{}: an edge needs two node names; got {}", spec.symbol, input_list_repr(row)));
    if (row.size() == 3) {
        auto weight = input_to_number(row[2], spec.symbol);
        if (!weight) return std::unexpected(std::move(weight.error()));
        edge.weight = *weight;
    }
    return edge;
}

}  // namespace

CoerceResult coerce_edges(const InputSpec& spec, const InputValue& value) {
    const auto* text = value.get_if<InputValue::Text>();
    auto rows = text ? edge_text_rows(spec, text->value) : edge_list_rows(spec, value);
    if (!rows) return std::unexpected(std::move(rows.error()));
    std::vector<InputEdge> edges;
    edges.reserve(rows->size());
    size_t weighted = 0;
    for (const InputList& row : *rows) {
        auto edge = read_edge(spec, row);
        if (!edge) return refuse(std::move(edge.error()));
        if (edge->weight) ++weighted;
        edges.push_back(std::move(*edge));
    }
    if (weighted != 0 && weighted != edges.size())
        return refuse(fmt::format("{}: give a weight for every edge or for none", spec.symbol));
    if (auto message = count_message(spec, edges.size())) return refuse(std::move(*message));
    return CoercedInput::Edges{std::move(edges)};
}

}  // namespace qo::coerce_detail
