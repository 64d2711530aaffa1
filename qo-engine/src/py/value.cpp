// PyValue's creation, payload access (kind-checked in debug builds),
// truthiness and numeric views.
#include "qo/py/value.h"

#include <bit>
#include <cmath>
#include <stdexcept>

#include "sym/big_integer.h"
#include "qo/sym/expr.h"
#include "sym/poly.h"

namespace qo {

namespace {

// Builds kind-tagged values and reads them back as C++ types. Heap payloads enter through adopt,
// which pairs a kind with an object, and the accessors later cast on the strength of that kind
// alone. The numeric views build on one another: to_expr falls back on to_rational and as_complex
// on to_f64, and a kind that a view cannot represent comes back as an error or as nullopt.
// Payloads are deleted through one queue per thread, so nested releases do not recurse.
struct ExprObj final : Object {
    Expr value;
    explicit ExprObj(Expr e) : value(std::move(e)) {}
};

struct PolyObj final : Object {
    Poly value;
    explicit PolyObj(Poly p) : value(std::move(p)) {}
};

}  // namespace

// Int and BigInt differ only in storage, so both report "int". The return after the switch covers
// a kind value that matches no case.
const char* kind_name(Kind kind) {
    switch (kind) {
        case Kind::None: return "NoneType";
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::BigInt: return "int";
        case Kind::Float: return "float";
        case Kind::Complex: return "complex";
        case Kind::Fraction: return "Fraction";
        case Kind::Str: return "str";
        case Kind::List: return "list";
        case Kind::Tuple: return "tuple";
        case Kind::Dict: return "dict";
        case Kind::Set: return "set";
        case Kind::Function: return "function";
        case Kind::Pattern: return "re.Pattern";
        case Kind::Match: return "re.Match";
        case Kind::Expr: return "Expr";
        case Kind::Poly: return "Poly";
    }
    return "object";
}

// Internal faults travel as a C++ exception, apart from the PyError results that the conversions
// below return.
void internal_panic(const char* what) { throw std::logic_error(what); }

namespace {

// Trivially destructible, so it can still be read while the thread's other
// thread_local objects are torn down, in whatever order that happens.
thread_local bool release_queue_gone = false;

// The per-thread work list of destroy. While draining is set, a loop further up the stack is
// already emptying pending, so a nested call only has to add to it.
struct ReleaseQueue {
    std::vector<Object*> pending;
    bool draining = false;
    ~ReleaseQueue() { release_queue_gone = true; }
};

}  // namespace

void PyValue::destroy(Object* obj) {
    // A value released by another thread_local's destructor after the queue
    // is gone is deleted at once.
    if (release_queue_gone) {
        delete obj;
        return;
    }
    // Payloads released while another is being deleted queue up here and are
    // deleted by the outermost call, one at a time.
    thread_local ReleaseQueue queue;
    queue.pending.push_back(obj);
    if (queue.draining) return;
    queue.draining = true;
    while (!queue.pending.empty()) {
        // The pointer comes off the vector before the delete, because the destructor may push
        // further payloads onto the same vector and change its back. When an outer list holds the
        // last reference to an inner one, each delete merely queues the next level, so stack depth
        // does not grow with nesting.
        Object* next = queue.pending.back();
        queue.pending.pop_back();
        delete next;
    }
    queue.draining = false;
}

// ---------------------------------------------------------------------------
// Creation

PyValue PyValue::adopt(Kind kind, Object* payload) {
    PyValue v;
    // The kind must name the payload's concrete type: nothing here compares the two, and every
    // later static_cast relies on the match.
    v.kind_ = kind;
    v.p_.obj = payload;
    return v;
}

// A number that fits 64 bits becomes an Int, so a BigInt made here lies outside that range: 2^63 -
// 1 gives an Int, 2^63 a BigInt. truthy and to_i64 depend on this, since they treat a BigInt as
// nonzero and as too large without looking at it.
PyValue PyValue::from_int(const mpz_class& n) {
    if (auto small = bigint_to_i64(n)) return from_i64(*small);
    return adopt(Kind::BigInt, new BigIntObj(n));
}

// A whole ratio is not turned into an Int: 4/2 still yields a value of kind Fraction.
PyValue PyValue::from_ratio(BigRational q) { return adopt(Kind::Fraction, new FractionObj(std::move(q))); }

PyValue PyValue::new_str(std::string_view utf8) { return adopt(Kind::Str, new StrObj(std::string(utf8))); }

// Moves the caller's buffer into the payload, where the string_view overload has to copy the
// bytes.
PyValue PyValue::new_str(std::string&& utf8) { return adopt(Kind::Str, new StrObj(std::move(utf8))); }

PyValue PyValue::new_list(std::vector<PyValue> items) { return adopt(Kind::List, new ListObj(std::move(items))); }

PyValue PyValue::new_tuple(std::vector<PyValue> items) { return adopt(Kind::Tuple, new TupleObj(std::move(items))); }

PyValue PyValue::new_dict(std::vector<std::pair<PyValue, PyValue>> entries) {
    return adopt(Kind::Dict, new DictObj(std::move(entries)));
}

// The items are passed on without being compared here, so keeping duplicates out is up to the
// caller.
PyValue PyValue::new_set(std::vector<PyValue> distinct_items) {
    return adopt(Kind::Set, new SetObj(std::move(distinct_items)));
}

PyValue PyValue::new_function(Callable fn) { return adopt(Kind::Function, new FunctionObj(std::move(fn))); }

// ExprObj and PolyObj are local to this source, so such payloads have to be both created and read
// here.
PyValue PyValue::from_expr(Expr e) { return adopt(Kind::Expr, new ExprObj(std::move(e))); }

PyValue PyValue::from_poly(Poly p) { return adopt(Kind::Poly, new PolyObj(std::move(p))); }

// ---------------------------------------------------------------------------
// Payload access

const mpz_class& PyValue::bigint() const {
    // Callers establish the kind first: where this check is compiled out, a wrong kind makes the
    // cast undefined behaviour. The returned reference points into the payload and lasts no longer
    // than it does.
    QO_CHECK_KIND(kind_ == Kind::BigInt);
    return static_cast<BigIntObj*>(p_.obj)->value;
}
const BigRational& PyValue::fraction() const {
    QO_CHECK_KIND(kind_ == Kind::Fraction);
    return static_cast<FractionObj*>(p_.obj)->value;
}
// The view borrows the payload's text, so it must not outlive the payload.
std::string_view PyValue::str() const {
    QO_CHECK_KIND(kind_ == Kind::Str);
    return static_cast<StrObj*>(p_.obj)->text;
}
bool PyValue::str_is_ascii() const {
    QO_CHECK_KIND(kind_ == Kind::Str);
    return static_cast<StrObj*>(p_.obj)->ascii;
}
// Constness covers the handle, not the object behind it: a const PyValue still hands out a mutable
// payload. The tuple, dict, set and function accessors work the same way.
ListObj& PyValue::list() const {
    QO_CHECK_KIND(kind_ == Kind::List);
    return *static_cast<ListObj*>(p_.obj);
}
TupleObj& PyValue::tuple() const {
    QO_CHECK_KIND(kind_ == Kind::Tuple);
    return *static_cast<TupleObj*>(p_.obj);
}
DictObj& PyValue::dict() const {
    QO_CHECK_KIND(kind_ == Kind::Dict);
    return *static_cast<DictObj*>(p_.obj);
}
SetObj& PyValue::set() const {
    QO_CHECK_KIND(kind_ == Kind::Set);
    return *static_cast<SetObj*>(p_.obj);
}
FunctionObj& PyValue::function() const {
    QO_CHECK_KIND(kind_ == Kind::Function);
    return *static_cast<FunctionObj*>(p_.obj);
}
const Expr& PyValue::expr() const {
    QO_CHECK_KIND(kind_ == Kind::Expr);
    return static_cast<ExprObj*>(p_.obj)->value;
}
const Poly& PyValue::poly() const {
    QO_CHECK_KIND(kind_ == Kind::Poly);
    return static_cast<PolyObj*>(p_.obj)->value;
}

// ---------------------------------------------------------------------------
// Truthiness and numeric views

bool PyValue::truthy() const {
    switch (kind_) {
        case Kind::None: return false;
        case Kind::Bool: return p_.b;
        case Kind::Int: return p_.i != 0;
        // No zero test is needed, because from_int stores zero as an Int.
        case Kind::BigInt: return true;
        case Kind::Float: return p_.f != 0.0;  // NaN != 0.0 is true
        // Negative zero equals 0.0, so it counts as false, while a NaN in either part makes the
        // value true.
        case Kind::Complex: return p_.c.re != 0.0 || p_.c.im != 0.0;
        case Kind::Fraction: return !fraction().is_zero();
        case Kind::Str: return !str().empty();
        // The braces hold the guard for just this one read. Dicts and sets are read the same way,
        // tuples without a guard.
        case Kind::List: {
            ReadGuard g(list());
            return !list().items.empty();
        }
        case Kind::Tuple: return !tuple().items.empty();
        case Kind::Dict: {
            ReadGuard g(dict());
            return !dict().entries.empty();
        }
        case Kind::Set: {
            ReadGuard g(set());
            return !set().items.empty();
        }
        case Kind::Function:
        case Kind::Pattern:
        case Kind::Match: return true;
        case Kind::Expr: return !expr().is_zero();
        case Kind::Poly: return !poly().is_zero();
    }
    return false;
}

// A Bool counts as an integer, a Float does not, not even 2.0. The two errors let a caller tell an
// integer that is too large from a value of the wrong kind.
Result<int64_t> PyValue::to_i64() const {
    switch (kind_) {
        case Kind::Bool: return p_.b ? 1 : 0;
        case Kind::Int: return p_.i;
        case Kind::BigInt: return fail(beyond_64_bits_error());
        default: return fail(PyError::type("an integer is required"));
    }
}

Result<double> PyValue::to_f64() const {
    switch (kind_) {
        case Kind::Bool: return p_.b ? 1.0 : 0.0;
        // Above 2^53 this rounds: 9007199254740993 becomes 9007199254740992.
        case Kind::Int: return static_cast<double>(p_.i);
        case Kind::BigInt: {
            double d = bigint_to_double(bigint());
            // An integer beyond the double range shows up as infinity and is reported as overflow.
            // An infinity already held in a Float passes through unchanged.
            if (std::isinf(d)) return fail(PyError::overflow());
            return d;
        }
        case Kind::Float: return p_.f;
        case Kind::Fraction: return fraction().to_double();
        case Kind::Expr: {
            auto d = Expr::evalf(expr());
            if (!d) return fail(PyError::type("Cannot convert expression to float"));
            return *d;
        }
        default: return fail(PyError::type("a number is required"));
    }
}

// Covers only the kinds that are rational by type. A Float yields nothing here, although to_expr
// does convert it through float_to_ratio.
std::optional<BigRational> PyValue::to_rational() const {
    switch (kind_) {
        case Kind::Bool: return BigRational::from_int(p_.b ? 1 : 0);
        case Kind::Int: return BigRational::from_int(p_.i);
        case Kind::BigInt: return BigRational(bigint());
        case Kind::Fraction: return fraction();
        default: return std::nullopt;
    }
}

std::optional<Expr> PyValue::to_expr() const {
    switch (kind_) {
        case Kind::Float: {
            // The expression gets the exact binary value, not the decimal one: 0.1 becomes
            // 3602879701896397/36028797018963968. NaN and the infinities have no ratio and yield
            // nothing.
            auto q = float_to_ratio(p_.f);
            if (!q) return std::nullopt;
            return Expr::rational(std::move(*q));
        }
        case Kind::Expr: return expr();
        default:
            if (auto q = to_rational()) return Expr::rational(std::move(*q));
            return std::nullopt;
    }
}

std::optional<std::pair<double, double>> PyValue::as_complex() const {
    switch (kind_) {
        case Kind::Complex: return std::pair{p_.c.re, p_.c.im};
        case Kind::Bool:
        case Kind::Int:
        case Kind::BigInt:
        case Kind::Float:
        case Kind::Fraction:
        case Kind::Expr: {
            // The error from to_f64 is dropped, so a BigInt past the double range looks the same
            // to the caller as a kind that is not numeric.
            auto d = to_f64();
            if (!d) return std::nullopt;
            return std::pair{*d, 0.0};
        }
        default: return std::nullopt;
    }
}

// Succeeds only when both values are Int or Bool, so True and 5 give (1, 5). One BigInt is enough
// to yield nothing, and the caller then needs another path. Arithmetic on the pair can still
// overflow 64 bits.
std::optional<std::pair<int64_t, int64_t>> small_int_pair(const PyValue& a, const PyValue& b) {
    auto small = [](const PyValue& v) -> std::optional<int64_t> {
        if (v.is(Kind::Int)) return v.as_int();
        if (v.is(Kind::Bool)) return v.as_bool() ? 1 : 0;
        return std::nullopt;
    };
    auto x = small(a);
    if (!x) return std::nullopt;
    auto y = small(b);
    if (!y) return std::nullopt;
    return std::pair{*x, *y};
}

// Takes the double apart into sign, exponent and mantissa, so the ratio is exact. For 0.75 the
// biased exponent is 1022 and the mantissa 3 x 2^51; the exponent is then -53, and 3 x 2^51 / 2^53
// is 3/4.
Result<BigRational> float_to_ratio(double x) {
    if (std::isnan(x)) return fail(PyError::value("cannot convert NaN to integer ratio"));
    if (std::isinf(x)) return fail(PyError::overflow());
    // This also catches -0.0, whose sign a ratio cannot carry.
    if (x == 0.0) return BigRational();
    uint64_t bits = std::bit_cast<uint64_t>(x);
    bool negative = bits >> 63;
    int biased = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t stored = bits & ((uint64_t{1} << 52) - 1);
    // A normal number gets back its implied leading bit. The smallest subnormal has stored = 1, so
    // mantissa = 2, and 2 x 2^-1075 is the expected 2^-1074.
    uint64_t mantissa = biased ? stored | (uint64_t{1} << 52) : stored << 1;
    // Subnormals keep a biased exponent of 0 with their bits shifted left by
    // one, so both cases read m x 2^(biased - 1075).
    int exponent = biased - 1075;
    mpz_class m = bigint_from_u64(mantissa);
    if (negative) m = -m;
    // From 2^52 upwards in magnitude the double is whole, and the power of two goes into the
    // numerator. For 2^53 the mantissa 2^52 is shifted by 1.
    if (exponent >= 0) {
        mpz_class n;
        mpz_mul_2exp(n.get_mpz_t(), m.get_mpz_t(), static_cast<mp_bitcnt_t>(exponent));
        return BigRational(n);
    }
    mpz_class d;
    // Here -exponent lies between 1 and 1075, so the cast to unsigned loses nothing.
    mpz_ui_pow_ui(d.get_mpz_t(), 2, static_cast<unsigned long>(-exponent));
    return BigRational::from_big(m, d);
}

// Accepts integer kinds only: a Fraction yields nothing even when its value is whole.
std::optional<mpz_class> value_to_bigint(const PyValue& v) {
    switch (v.kind()) {
        case Kind::Bool: return mpz_class(v.as_bool() ? 1 : 0);
        case Kind::Int: return bigint_from_i64(v.as_int());
        case Kind::BigInt: return v.bigint();
        default: return std::nullopt;
    }
}

}  // namespace qo
