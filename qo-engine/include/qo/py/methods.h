// Method calls on values: receiver.name(arguments). The receiver's kind picks
// the handler family, then the name picks the handler. Positional arguments
// only; arguments beyond those a method reads are ignored.
#pragma once

#include <span>
#include <string_view>

#include "qo/py/value.h"

namespace qo {

using Args = std::span<const PyValue>;

Result<PyValue> call_method(const PyValue& receiver, std::string_view name, Args args);

}  // namespace qo
