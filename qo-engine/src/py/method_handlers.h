// The method families behind call_method, one per receiver kind (or group of
// kinds). call_method has already checked the receiver's kind; each family
// picks the handler by name and words its own unknown-name failure.
#pragma once

#include <string_view>

#include "qo/py/methods.h"
#include "qo/py/value.h"

namespace qo {

// Bool, Int, BigInt, Float, Complex, Fraction.
Result<PyValue> number_call_method(const PyValue& number, std::string_view name, Args args);

Result<PyValue> list_call_method(const PyValue& list, std::string_view name, Args args);
Result<PyValue> tuple_call_method(const PyValue& tuple, std::string_view name, Args args);
Result<PyValue> dict_call_method(const PyValue& dict, std::string_view name, Args args);
Result<PyValue> set_call_method(const PyValue& set, std::string_view name, Args args);

Result<PyValue> expr_call_method(const PyValue& expr, std::string_view name, Args args);
Result<PyValue> poly_call_method(const PyValue& poly, std::string_view name, Args args);

}  // namespace qo
