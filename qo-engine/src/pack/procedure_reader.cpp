// Procedures: the capabilities with their declared inputs and outputs,
// conditions and equations. Only the expression trees of outputs, conditions
// and equations can fail a procedure; every other field has a default.
#include "pack/pack_readers.h"

namespace qo::detail {

namespace {

// A required tree: a missing key reads as null and fails like any non-object.
LoadResult<ExprNode> read_tree(const json::Value& object, std::string_view key) {
    return ExprNode::from_json(field(object, key));
}

// An output may do without a tree: with "expr" missing or null, output.expr keeps its default.
// That is why this tests for null itself instead of calling read_tree, which would turn the
// missing key into a failure.
LoadResult<OutputSpec> read_output(const json::Value& value) {
    OutputSpec output;
    if (const json::Value& expr = field(value, "expr"); !expr.is_null()) {
        auto tree = ExprNode::from_json(expr);
        if (!tree) return load_failure(std::move(tree).error());
        output.expr = std::move(*tree);
    }
    output.symbol = text_field(value, "symbol");
    output.kind = text_field(value, "kind");
    output.meaning = text_field(value, "meaning");
    return output;
}

// The tree is read first, so a bad "diff" ends the call before the two texts are looked at.
LoadResult<Condition> read_condition(const json::Value& value) {
    auto diff = read_tree(value, "diff");
    if (!diff) return load_failure(std::move(diff).error());
    return Condition{text_field(value, "text"), std::move(*diff), text_field(value, "op")};
}

// Both sides are required. When both are bad, the error of "lhs" is the one reported, since "rhs"
// is not read after it fails.
LoadResult<Equation> read_equation(const json::Value& value) {
    auto lhs = read_tree(value, "lhs");
    if (!lhs) return load_failure(std::move(lhs).error());
    auto rhs = read_tree(value, "rhs");
    if (!rhs) return load_failure(std::move(rhs).error());
    return Equation{std::move(*lhs), std::move(*rhs)};
}

// Each element of the array under key read in order; a non-array is empty.
template <class T, class Reader>
LoadResult<std::vector<T>> read_each(const json::Value& object, std::string_view key, Reader read) {
    std::vector<T> items;
    // A missing key gives no elements, so a procedure without "outputs", "conditions" or
    // "equations" still loads, with that list empty.
    const json::Array& elements = field(object, key).as_array();
    items.reserve(elements.size());
    for (const json::Value& element : elements) {
        auto item = read(element);
        // The first bad element fails the whole list, and the items read before it are dropped
        // with the local vector. A caller never gets a shortened list.
        if (!item) return load_failure(std::move(item).error());
        items.push_back(std::move(*item));
    }
    return items;
}

}  // namespace

// The result is built in a local and returned at the end, so a caller gets a whole procedure or an
// error, never a half-filled one.
LoadResult<Procedure> read_procedure(const json::Value& value) {
    Procedure procedure;
    // Inputs hold no trees, so they are pushed straight in without the error check that the three
    // lists below need.
    for (const json::Value& input : field(value, "inputs").as_array()) procedure.inputs.push_back(read_input(input));

    // The element type is spelled out because it cannot be deduced from the reader argument. The
    // order outputs, conditions, equations decides which error is seen when several are bad.
    auto outputs = read_each<OutputSpec>(value, "outputs", read_output);
    if (!outputs) return load_failure(std::move(outputs).error());
    procedure.outputs = std::move(*outputs);
    auto conditions = read_each<Condition>(value, "conditions", read_condition);
    if (!conditions) return load_failure(std::move(conditions).error());
    procedure.conditions = std::move(*conditions);
    auto equations = read_each<Equation>(value, "equations", read_equation);
    if (!equations) return load_failure(std::move(equations).error());
    procedure.equations = std::move(*equations);

    // From here on nothing can fail, so these fields are assigned without checks and their order
    // is free.
    procedure.key = text_field(value, "key");
    procedure.name = text_field(value, "name");
    procedure.method = text_field(value, "method");
    procedure.primary = text_field(value, "primary");
    procedure.assumptions = text_list_field(value, "assumptions");
    procedure.structured_example = text_field(value, "structured_example");
    procedure.native = flag_field(value, "native", false);
    procedure.topic = text_field(value, "topic");
    procedure.keywords = text_list_field(value, "keywords");
    procedure.templates = text_list_field(value, "templates");
    procedure.questions = text_list_field(value, "questions");
    return procedure;
}

}  // namespace qo::detail
