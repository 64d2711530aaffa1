// repr and str of every kind of value.
//
//   repr -> write_repr (one case per kind) -> write_items / write_dict for
//   containers, each entered through ContainerEntry, which stops at a
//   container already being written and at the nesting bound.
#include <algorithm>

#include "qo/core/number_format.h"
#include "qo/py/nesting_depth.h"
#include "py/regex_repr.h"
#include "qo/py/repr.h"
#include "sym/big_integer.h"
#include "qo/sym/expr.h"
#include "sym/poly.h"

namespace qo {

namespace {

// The containers this thread is writing now, outermost first.
std::vector<const Object*>& open_containers() {
    // Kept per thread, so two threads writing the same container at once do not take each other's
    // entry for a cycle.
    thread_local std::vector<const Object*> open;
    return open;
}

// Marks a container as being written for the lifetime of the entry.
class ContainerEntry {
public:
    explicit ContainerEntry(const Object* obj) {
        auto& open = open_containers();
        // A container found in the open list is inside itself. For a list x whose only item is x,
        // the outer entry succeeds and the inner one is refused, giving "[[...]]". A container
        // that merely appears twice side by side is written in full both times, because its first
        // entry has ended before the second begins.
        entered_ = nesting_.within_bound() && std::find(open.begin(), open.end(), obj) == open.end();
        if (entered_) open.push_back(obj);
    }
    ~ContainerEntry() {
        // A refused entry pushed nothing and must pop nothing, or it would remove the mark of a
        // container still being written. Entries are locals of the write functions and so end in
        // reverse order, which makes the last element this entry's own.
        if (entered_) open_containers().pop_back();
    }
    // A copy would pop the same mark a second time.
    ContainerEntry(const ContainerEntry&) = delete;
    ContainerEntry& operator=(const ContainerEntry&) = delete;

    bool entered() const { return entered_; }

private:
    detail::NestingGuard nesting_;
    bool entered_ = false;
};

// Declared ahead because the container writers and write_repr call each other.
void write_repr(std::string& out, const PyValue& v);

void write_items(std::string& out, const ValueVec& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        write_repr(out, items[i]);
    }
}

void write_list(std::string& out, const PyValue& v) {
    ContainerEntry entry(v.object());
    // Tested before the items are read, so a cycle or too deep a nesting ends in this short text
    // and the recursion goes no further.
    if (!entry.entered()) {
        out += "[...]";
        return;
    }
    // Held until the closing bracket, so it also covers the writing of all nested items.
    ReadGuard g(v.list());
    out += '[';
    write_items(out, v.list().items);
    out += ']';
}

void write_tuple(std::string& out, const PyValue& v) {
    ContainerEntry entry(v.object());
    if (!entry.entered()) {
        out += "(...)";
        return;
    }
    const ValueVec& items = v.tuple().items;
    out += '(';
    write_items(out, items);
    // The trailing comma tells a tuple of one item from a parenthesised value: one item gives
    // "(1,)", two give "(1, 2)" and none gives "()".
    out += items.size() == 1 ? ",)" : ")";
}

void write_dict(std::string& out, const PyValue& v) {
    ContainerEntry entry(v.object());
    if (!entry.entered()) {
        out += "{...}";
        return;
    }
    ReadGuard g(v.dict());
    out += '{';
    bool first = true;
    for (const auto& [key, value] : v.dict().entries) {
        if (!first) out += ", ";
        first = false;
        write_repr(out, key);
        out += ": ";
        write_repr(out, value);
    }
    out += '}';
}

void write_set(std::string& out, const PyValue& v) {
    ContainerEntry entry(v.object());
    if (!entry.entered()) {
        out += "set(...)";
        return;
    }
    ReadGuard g(v.set());
    const ValueVec& items = v.set().items;
    // An empty set needs its own text, since "{}" is what write_dict gives for an empty dict.
    if (items.empty()) {
        out += "set()";
        return;
    }
    out += '{';
    write_items(out, items);
    out += '}';
}

std::string bigint_text(const mpz_class& n) {
    auto text = bigint_repr(n);
    // Writing has no way to report an error, so when bigint_repr gives no text the size in bits
    // stands in for the digits.
    if (text) return std::move(*text);
    return "<int of " + std::to_string(bigint_bit_length(n)) + " bits>";
}

std::string fraction_repr(const BigRational& q) {
    return "Fraction(" + q.num().get_str(10) + ", " + q.den().get_str(10) + ")";
}

void write_repr(std::string& out, const PyValue& v) {
    // Each case appends to the one string passed down, so nested containers build no strings of
    // their own for their items.
    switch (v.kind()) {
        case Kind::None: out += "None"; return;
        case Kind::Bool: out += v.as_bool() ? "True" : "False"; return;
        case Kind::Int: out += int_repr(v.as_int()); return;
        case Kind::BigInt: out += bigint_text(v.bigint()); return;
        case Kind::Float: out += float_repr(v.as_float()); return;
        case Kind::Complex: out += complex_repr(v.complex_re(), v.complex_im()); return;
        case Kind::Fraction: out += fraction_repr(v.fraction()); return;
        case Kind::Str: out += str_repr(v.str()); return;
        case Kind::List: write_list(out, v); return;
        case Kind::Tuple: write_tuple(out, v); return;
        case Kind::Dict: write_dict(out, v); return;
        case Kind::Set: write_set(out, v); return;
        case Kind::Function: out += "<function>"; return;
        case Kind::Pattern: out += pattern_repr(v); return;
        case Kind::Match: out += match_repr(v); return;
        case Kind::Expr: out += Expr::to_string(v.expr()); return;
        case Kind::Poly: out += poly_repr(v.poly()); return;
    }
}

}  // namespace

std::string repr(const PyValue& v) {
    std::string out;
    write_repr(out, v);
    return out;
}

// Differs from repr only for a Str or a Fraction at the top level. Items inside a container still
// go through write_repr, so the Str 'a' gives a, while a list holding it gives ['a'].
std::string to_string(const PyValue& v) {
    if (v.is(Kind::Str)) return std::string(v.str());
    if (v.is(Kind::Fraction)) return v.fraction().to_string();
    return repr(v);
}

std::vector<std::string> value_reprs(std::span<const PyValue> values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const PyValue& v : values) texts.push_back(repr(v));
    return texts;
}

}  // namespace qo
