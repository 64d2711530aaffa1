// call_method: the receiver's kind picks the family, the family picks the
// handler by name (see method_names.h).
#include "qo/py/methods.h"

#include "qo/py/call.h"
#include "py/method_handlers.h"
#include "py/method_names.h"
#include "qo/py/regex.h"
#include "qo/py/str_methods.h"

namespace qo {

namespace {

// translate is handled ahead of the general string lookup because it takes its table as a PyValue
// and works on str.str(), while the other names get the text from str_text.
Result<PyValue> str_method(const PyValue& str, std::string_view name, Args args) {
    if (name == "translate") {
        QO_TRY(PyValue table, method_arg(args, 0, name));
        return str_translate(str.str(), table);
    }
    return str_call_method(str_text(str), name, args);
}

}  // namespace

// Handlers rely on this switch for the receiver's kind; the number family, for instance, reads
// bit_length's integer without testing that the conversion succeeded. A new kind needs a case
// here, or every method call on it ends in the unknown-method error.
Result<PyValue> call_method(const PyValue& receiver, std::string_view name, Args args) {
    switch (receiver.kind()) {
        case Kind::Bool:
        case Kind::Int:
        case Kind::BigInt:
        case Kind::Float:
        case Kind::Complex:
        // The six number kinds share one family, which then narrows by kind: bit_length on a Float
        // is reported as an unknown method.
        case Kind::Fraction: return number_call_method(receiver, name, args);
        case Kind::Str: return str_method(receiver, name, args);
        case Kind::List: return list_call_method(receiver, name, args);
        case Kind::Tuple: return tuple_call_method(receiver, name, args);
        case Kind::Dict: return dict_call_method(receiver, name, args);
        case Kind::Set: return set_call_method(receiver, name, args);
        case Kind::Pattern: return as_pattern(receiver).call_method(name, args);
        case Kind::Match: return as_match(receiver).call_method(name, args);
        case Kind::Expr: return expr_call_method(receiver, name, args);
        case Kind::Poly: return poly_call_method(receiver, name, args);
        // These kinds have no methods, so any name leaves the switch and fails below.
        case Kind::None:
        case Kind::Function: break;
    }
    return fail(unknown_method_error(name));
}

}  // namespace qo
