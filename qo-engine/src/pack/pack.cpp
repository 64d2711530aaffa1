// The Pack's lookups of procedures, formulas and kinds.
#include "qo/pack/pack.h"

namespace qo {

// Looks up parts of a pack by key and returns pointers into the Procedure or Pack itself, null
// when nothing matches. They hold only while that object lives and its containers stay unchanged.
// All but find_kind, a map lookup, scan from the front, so the first of equal keys wins.
const InputSpec* Procedure::find_input(std::string_view symbol) const {
    for (const InputSpec& input : inputs)
        if (input.symbol == symbol) return &input;
    return nullptr;
}

const OutputSpec* Procedure::find_output(std::string_view symbol) const {
    for (const OutputSpec& output : outputs)
        if (output.symbol == symbol) return &output;
    return nullptr;
}

const Procedure* Pack::find_procedure(std::string_view key) const {
    for (const Procedure& procedure : procedures)
        if (procedure.key == key) return &procedure;
    return nullptr;
}

const Formula* Pack::find_formula(std::string_view key) const {
    for (const Formula& formula : formulas)
        if (formula.key == key) return &formula;
    return nullptr;
}

const QuantityKind* Pack::find_kind(std::string_view name) const {
    const auto it = kinds.find(name);
    return it == kinds.end() ? nullptr : &it->second;
}

}  // namespace qo
