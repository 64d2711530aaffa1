// to_json: a procedure's result value as the engine's JSON value.
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "qo/core/number_format.h"
#include "qo/py/bridge.h"
#include "qo/py/nesting_depth.h"
#include "qo/py/repr.h"
#include "qo/sym/expr.h"
#include "sym/poly.h"

namespace qo {

namespace {

json::Value float_json(double x) {
    // JSON has no way to write NaN or an infinity, so both become null.
    if (!std::isfinite(x)) return json::Value::null();
    return json::Value::number_text(json_double_text(x));  // -0.0 gives "0.0"
}

// An expression free of symbols is written as a number when it can be evaluated, and otherwise
// falls back to its text. One that still holds a symbol, such as 2*x, is always text, so a reader
// must expect either type.
json::Value expr_json(const Expr& e) {
    std::vector<std::string> symbols;
    Expr::collect_symbols(e, symbols);
    if (symbols.empty()) {
        if (auto x = Expr::evalf(e)) return float_json(*x);
    }
    return json::Value::string(Expr::to_string(e));
}

// Writes a value by recursion: write sends containers through nested, whose body calls write again
// for the elements. The open containers are kept in path_, so one writer serves one result at a
// time.
class JsonWriter {
public:
    json::Value write(const PyValue& v) {
        switch (v.kind()) {
            case Kind::None: return json::Value::null();
            case Kind::Bool: return json::Value::boolean(v.as_bool());
            // Integers go out as their decimal digits and not through a double, which would round
            // those beyond 53 bits.
            case Kind::Int: return json::Value::number_text(int_repr(v.as_int()));
            case Kind::BigInt: {
                auto digits = bigint_repr(v.bigint());
                return digits ? json::Value::number_text(std::move(*digits)) : json::Value::null();
            }
            case Kind::Float: return float_json(v.as_float());
            case Kind::Complex: {
                json::Object parts;
                parts.push_back({"re", float_json(v.complex_re())});
                parts.push_back({"im", float_json(v.complex_im())});
                return json::Value::object(std::move(parts));
            }
            case Kind::Fraction: {
                // A fraction loses its exactness here: 1/3 becomes the nearest double. One that
                // has no double value becomes null.
                auto x = v.to_f64();
                return x ? float_json(*x) : json::Value::null();
            }
            case Kind::Str: return json::Value::string(std::string(v.str()));
            case Kind::List: return nested(v, [&] { return sequence(v.list()); });
            case Kind::Set: return nested(v, [&] { return sequence(v.set()); });
            // A tuple goes straight to items, without the ReadGuard that sequence takes for lists
            // and sets.
            case Kind::Tuple: return nested(v, [&] { return items(v.tuple().items); });
            case Kind::Dict: return nested(v, [&] { return dict(v.dict()); });
            case Kind::Function:
            case Kind::Pattern:
            case Kind::Match: return json::Value::null();
            case Kind::Expr: return expr_json(v.expr());
            case Kind::Poly: {
                auto e = Poly::as_expr(v.poly());
                return e ? json::Value::string(Expr::to_string(*e)) : json::Value::null();
            }
        }
        return json::Value::null();
    }

private:
    // A container already being written (one that holds itself) becomes
    // null instead of recursing without end, and so does one nested past the
    // bound that equality and repr keep.
    template <class F>
    json::Value nested(const PyValue& v, F&& body) {
        const Object* obj = v.object();
        // path_ holds the containers around this one, so with a bound of N, the Nth level is still
        // written and level N + 1 becomes null.
        if (path_.size() >= static_cast<size_t>(detail::max_container_nesting)) return json::Value::null();
        // Containers are compared by identity and only along the open path. A list that appears
        // twice side by side is therefore written twice in full, while one found inside itself
        // becomes null.
        for (const Object* open : path_)
            if (open == obj) return json::Value::null();
        // The early returns above come before this push, so push and pop stay paired. Without the
        // pop, a later sibling that is the same object would be taken for a cycle.
        path_.push_back(obj);
        json::Value out = body();
        path_.pop_back();
        return out;
    }

    template <class C>
    json::Value sequence(C& container) {
        // The guard lives until items has returned, so it covers the writing of everything nested
        // in the container too.
        ReadGuard guard(container);
        return items(container.items);
    }

    json::Value items(const std::vector<PyValue>& values) {
        json::Array out;
        out.reserve(values.size());
        for (const PyValue& x : values) out.push_back(write(x));
        return json::Value::array(std::move(out));
    }

    json::Value dict(DictObj& d) {
        ReadGuard guard(d);
        json::Object members;
        members.reserve(d.entries.size());
        // Different keys can turn into the same text, and a JSON object should hold a name once.
        // Indexes are stored because they stay valid however the members vector grows.
        std::unordered_map<std::string, size_t> position;  // member name -> index
        for (const auto& [k, v] : d.entries) {
            std::string name = to_string(k);
            json::Value value = write(v);
            // The size is taken before the push, so it is the index the new member will get. The
            // map copies the name, which leaves the original free to be moved. A repeated name
            // keeps its first place and takes the last value: {1: "a", "b": 2, "1": "c"} gives
            // {"1": "c", "b": 2}.
            auto [it, fresh] = position.try_emplace(name, members.size());
            if (fresh) {
                members.push_back({std::move(name), std::move(value)});
            } else {
                members[it->second].value = std::move(value);  // Int 1 and Str 1 share a name
            }
        }
        return json::Value::object(std::move(members));
    }

    // Borrowed pointers, outermost container first; the value being written must outlive the call.
    std::vector<const Object*> path_;
};

}  // namespace

// A fresh writer for each call starts with an empty path, so no state carries over between
// results.
json::Value to_json(const PyValue& value) { return JsonWriter{}.write(value); }

}  // namespace qo
