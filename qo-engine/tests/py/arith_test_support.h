// A kind-tagged text of an operator's result for table-driven tests of the
// arithmetic: "int:3", "bigint:2^64" is written in decimal, "float:0.5",
// "fraction:1/1", "complex:(-5,10)", "str:'ab'", "list:[int:1]", "set:{int:1}",
// and errors as "ZeroDivision" or "Type: unsupported operand for +".
#pragma once

#include <charconv>
#include <cmath>
#include <string>

#include "qo/py/value.h"
#include "qo/sym/expr.h"
#include "sym/poly.h"

namespace qo::test {

// Turns operator results into short texts that carry the kind as well as the value, so that a test
// table can compare them as strings. The describe overload for a Result picks the one for values
// or the one for errors, and the one for values calls itself through describe_items for nested
// items. Floats go through a shared helper, which complex parts use too.
inline std::string float_text(double x) {
    if (std::isnan(x)) return "nan";  // the sign of a NaN is not compared
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
    char buf[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // double, so different doubles get different texts. It adds no terminating zero, hence the end
    // pointer in the next line.
    auto end = std::to_chars(buf, buf + sizeof buf, x).ptr;
    return std::string(buf, end);
}

// Declared ahead because describe_items and describe call each other.
inline std::string describe(const PyValue& v);

inline std::string describe_items(const ValueVec& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + describe(items[i]);
    return out;
}

// Items appear in stored order, so expected texts for sets and dicts depend on that order. The
// recursion has no check for cycles; pass only containers that do not hold themselves.
inline std::string describe(const PyValue& v) {
    switch (v.kind()) {
        case Kind::None: return "None";
        case Kind::Bool: return v.as_bool() ? "bool:True" : "bool:False";
        case Kind::Int: return "int:" + std::to_string(v.as_int());
        case Kind::BigInt: return "bigint:" + v.bigint().get_str();
        case Kind::Float: return "float:" + float_text(v.as_float());
        case Kind::Complex: return "complex:(" + float_text(v.complex_re()) + "," + float_text(v.complex_im()) + ")";
        case Kind::Fraction: return "fraction:" + v.fraction().num().get_str() + "/" + v.fraction().den().get_str();
        case Kind::Str: return "str:'" + std::string(v.str()) + "'";
        case Kind::List: return "list:[" + describe_items(v.list().items) + "]";
        case Kind::Tuple: return "tuple:(" + describe_items(v.tuple().items) + ")";
        case Kind::Set: return "set:{" + describe_items(v.set().items) + "}";
        case Kind::Dict: {
            std::string out = "dict:{";
            for (size_t i = 0; i < v.dict().entries.size(); ++i) {
                const auto& [k, x] = v.dict().entries[i];
                out += (i ? "," : "") + describe(k) + "=" + describe(x);
            }
            return out + "}";
        }
        case Kind::Expr: return "expr:" + Expr::to_string(v.expr());
        case Kind::Poly: {
            std::string out = "poly:" + v.poly().gen + "[";
            for (size_t i = 0; i < v.poly().coeffs.size(); ++i)
                out += (i ? "," : "") + v.poly().coeffs[i].to_string();
            return out + "]";
        }
        // Kinds without a case of their own show only their name, so two different values of such
        // a kind look the same.
        default: return std::string("other:") + kind_name(v.kind());
    }
}

inline std::string describe(const PyError& e) {
    // The message is added only when there is one, which is why some expected texts are just
    // "Overflow" or "ZeroDivision".
    std::string out = error_kind_name(e.kind);
    if (e.has_message()) out += ": " + e.message;
    return out;
}

inline std::string describe(const Result<PyValue>& r) { return r ? describe(*r) : describe(r.error()); }

}  // namespace qo::test
