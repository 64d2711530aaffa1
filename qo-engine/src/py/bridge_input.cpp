// input_to_value: the value a procedure body sees for one coerced input.
#include <type_traits>

#include "qo/py/bridge.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// Runtime texts are UTF-8: outside bytes that are not become U+FFFD, which
// every procedure then refuses or reads as the character it is.
PyValue text_value(const std::string& text) { return PyValue::new_str(utf8::lossy(text)); }

PyValue edge_value(const InputEdge& edge) {
    ValueVec parts;
    parts.reserve(3);
    parts.push_back(text_value(edge.node_a));
    parts.push_back(text_value(edge.node_b));
    if (edge.weight) parts.push_back(PyValue::from_f64(*edge.weight));
    return PyValue::new_tuple(std::move(parts));
}

struct ToValue {
    PyValue operator()(const CoercedInput::Number& x) const { return PyValue::from_f64(x.value); }
    PyValue operator()(const CoercedInput::Integer& x) const { return PyValue::from_i64(x.value); }
    PyValue operator()(const CoercedInput::Text& x) const { return text_value(x.value); }
    PyValue operator()(const CoercedInput::Boolean& x) const { return PyValue::from_bool(x.value); }
    PyValue operator()(const CoercedInput::Vector& x) const { return floats_to_list(x.values); }
    PyValue operator()(const CoercedInput::Matrix& x) const {
        ValueVec rows;
        rows.reserve(x.rows.size());
        for (const auto& row : x.rows) rows.push_back(floats_to_list(row));
        return PyValue::new_list(std::move(rows));
    }
    PyValue operator()(const CoercedInput::Edges& x) const {
        ValueVec edges;
        edges.reserve(x.edges.size());
        for (const InputEdge& edge : x.edges) edges.push_back(edge_value(edge));
        return PyValue::new_list(std::move(edges));
    }
};

}  // namespace

PyValue input_to_value(const CoercedInput& input) { return std::visit(ToValue{}, input.data); }

PyValue floats_to_list(std::span<const double> numbers) {
    ValueVec items;
    items.reserve(numbers.size());
    for (double x : numbers) items.push_back(PyValue::from_f64(x));
    return PyValue::new_list(std::move(items));
}

}  // namespace qo
