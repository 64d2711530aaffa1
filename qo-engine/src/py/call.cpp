// Calling Function values, method arguments and key functions.
#include "qo/py/call.h"

#include <string>

namespace qo {

Result<PyValue> call(const PyValue& function, std::span<const PyValue> args) {
    if (!function.is(Kind::Function)) return fail(PyError::type("object is not callable"));
    // Hold a reference for the duration of the call: the callable may drop
    // the last other reference to itself (by rebinding a cell) while it runs.
    PyValue keep = function;
    return keep.function().fn(args);
}

Result<PyValue> method_arg(std::span<const PyValue> args, size_t i, std::string_view method) {
    if (i < args.size()) return args[i];
    return fail(PyError::type(std::string(method) + "() missing an argument"));
}

Result<std::optional<KeyedItem>> key_call_step(KeyPass& pass, const PyValue& key) {
    if (pass.pos >= pass.items.size()) return std::optional<KeyedItem>();
    const PyValue& item = pass.items[pass.pos];
    auto result = call(key, std::span<const PyValue>(&item, 1));
    if (!result) {
        pass.pos = pass.items.size();  // the first error ends the pass
        return fail(std::move(result).error());
    }
    ++pass.pos;
    return std::optional<KeyedItem>(KeyedItem{std::move(*result), item});
}

}  // namespace qo
