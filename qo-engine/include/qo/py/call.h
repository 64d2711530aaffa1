// Calls of Function values, shared variable cells and recursive self-reference.
//
// A recursive inner function is built as: SelfCell::make(); a callable that
// captures the cell; PyValue::new_function; cell.set(that value). The cell
// holds only a weak reference, so the function does not keep itself alive.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "qo/py/iter.h"
#include "qo/py/value.h"

namespace qo {

Result<PyValue> call(const PyValue& function, std::span<const PyValue> args);

// A shared variable of a procedure body and its inner functions.
// Copies of a ValueCell share one binding.
class ValueCell {
public:
    ValueCell();
    Result<PyValue> get() const;  // "NameError" while unbound
    void set(PyValue v) const;

private:
    struct State;
    std::shared_ptr<State> state_;  // shared by the body and its closures
};

// The weak self-reference of a recursive inner function.
class SelfCell {
public:
    static SelfCell make();
    void set(const PyValue& function) const;  // ignores non-Functions
    // The function while some Function value of it is alive; "a recursive
    // inner function called after its scope ended" otherwise.
    Result<PyValue> get() const;

private:
    SelfCell() = default;
    struct State;
    std::shared_ptr<State> state_;
};

// Argument i of a method call, or "{name}() missing an argument".
Result<PyValue> method_arg(std::span<const PyValue> args, size_t i, std::string_view method);

// One step of a key pass over `items` (sorting with a key): calls `key` on
// the next item. nullopt at the end; an error ends the pass.
struct KeyPass {
    std::span<const PyValue> items;
    size_t pos = 0;
};
struct KeyedItem {
    PyValue key;
    PyValue item;
};
Result<std::optional<KeyedItem>> key_call_step(KeyPass& pass, const PyValue& key);

}  // namespace qo
