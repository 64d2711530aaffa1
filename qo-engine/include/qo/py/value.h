// PyValue: the engine's one dynamically typed value, with Python 3 semantics.
//
// None, Bool, Int, Float and Complex live inline and never allocate; every
// other kind points at a reference-counted payload. Counts are plain
// integers: values never leave the thread that made them. List, Dict and Set
// are mutable through every reference and carry a borrow state (any number
// of readers, or one writer).
//
// The operations on values (arithmetic, comparison, containers, text forms)
// are free functions in namespace qo, one module per concern:
//   arith.h  compare.h  containers.h  iter.h  repr.h  power.h  ...
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "qo/py/errors.h"
#include "qo/py/kind_check.h"
#include "qo/sym/big_rational.h"
#include "qo/text/utf8.h"

namespace qo {

class Expr;
struct Poly;
struct RePattern;
struct ReMatch;
class PyValue;

// A native callable: reads its arguments, returns a value or an error.
using Callable = std::function<std::expected<PyValue, PyError>(std::span<const PyValue>)>;

enum class Kind : uint8_t {
    None, Bool, Int, BigInt, Float, Complex, Fraction, Str,
    List, Tuple, Dict, Set, Function, Pattern, Match, Expr, Poly,
};

const char* kind_name(Kind kind);  // Python's type name: "int", "float", "str", ...

// Thrown only for internal defects (a container written while read); caught
// at the top of every thread. Never part of an API.
[[noreturn]] void internal_panic(const char* what);

// ---------------------------------------------------------------------------
// Payloads

struct Object {
    uint32_t refs = 1;
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
};

// Borrow state of a mutable container: > 0 readers, -1 one writer.
class BorrowState {
public:
    void acquire_read() {
        if (state_ < 0) internal_panic("container read while it is being written");
        ++state_;
    }
    void release_read() { --state_; }
    void acquire_write() {
        if (state_ != 0) internal_panic("container written while it is being read");
        state_ = -1;
    }
    void release_write() { state_ = 0; }

private:
    int32_t state_ = 0;
};

template <class C>
class ReadGuard {
public:
    explicit ReadGuard(C& c) : c_(c) { c_.borrow.acquire_read(); }
    ~ReadGuard() { c_.borrow.release_read(); }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

private:
    C& c_;
};

template <class C>
class WriteGuard {
public:
    explicit WriteGuard(C& c) : c_(c) { c_.borrow.acquire_write(); }
    ~WriteGuard() { c_.borrow.release_write(); }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

private:
    C& c_;
};

// ---------------------------------------------------------------------------
// The value

class PyValue {
public:
    PyValue() : kind_(Kind::None) { p_.i = 0; }
    PyValue(const PyValue& o) : kind_(o.kind_) { copy_payload(o); retain(); }
    PyValue(PyValue&& o) noexcept : kind_(o.kind_) { copy_payload(o); o.kind_ = Kind::None; }
    PyValue& operator=(const PyValue& o) {
        if (this != &o) { PyValue t(o); swap(t); }
        return *this;
    }
    PyValue& operator=(PyValue&& o) noexcept {
        if (this != &o) { PyValue t(std::move(o)); swap(t); }
        return *this;
    }
    ~PyValue() { release(); }

    void swap(PyValue& o) noexcept {
        std::swap(kind_, o.kind_);
        Payload t = p_;
        p_ = o.p_;
        o.p_ = t;
    }

    // --- creation (inline kinds) ---
    static PyValue none() { return PyValue(); }
    static PyValue from_bool(bool b) { PyValue v; v.kind_ = Kind::Bool; v.p_.b = b; return v; }
    static PyValue from_i64(int64_t i) { PyValue v; v.kind_ = Kind::Int; v.p_.i = i; return v; }
    static PyValue from_f64(double f) { PyValue v; v.kind_ = Kind::Float; v.p_.f = f; return v; }
    static PyValue from_complex(double re, double im) {
        PyValue v; v.kind_ = Kind::Complex; v.p_.c = {re, im}; return v;
    }

    // --- creation (shared kinds) ---
    // Int when n fits 64 bits, else BigInt: a BigInt never holds a small value.
    static PyValue from_int(const mpz_class& n);
    static PyValue from_ratio(BigRational q);  // Fraction, even when whole
    static PyValue new_str(std::string_view utf8);
    static PyValue new_str(std::string&& utf8);
    static PyValue new_str(const char* utf8) { return new_str(std::string_view(utf8)); }
    static PyValue new_list(std::vector<PyValue> items);
    static PyValue new_tuple(std::vector<PyValue> items);
    static PyValue new_dict(std::vector<std::pair<PyValue, PyValue>> entries);
    static PyValue new_set(std::vector<PyValue> distinct_items);  // items already distinct
    static PyValue new_function(Callable fn);
    static PyValue from_expr(Expr e);
    static PyValue from_poly(Poly p);
    // Takes ownership of a freshly made payload (refs == 1).
    static PyValue adopt(Kind kind, Object* payload);

    // A copy of the value; a shared payload gains one reference.
    PyValue clone() const { return *this; }

    // --- kind tests and inline payloads ---
    Kind kind() const { return kind_; }
    bool is(Kind k) const { return kind_ == k; }
    bool is_none() const { return kind_ == Kind::None; }
    bool is_shared() const { return is_shared_kind(kind_); }
    bool as_bool() const { QO_CHECK_KIND(kind_ == Kind::Bool); return p_.b; }
    int64_t as_int() const { QO_CHECK_KIND(kind_ == Kind::Int); return p_.i; }
    double as_float() const { QO_CHECK_KIND(kind_ == Kind::Float); return p_.f; }
    double complex_re() const { QO_CHECK_KIND(kind_ == Kind::Complex); return p_.c.re; }
    double complex_im() const { QO_CHECK_KIND(kind_ == Kind::Complex); return p_.c.im; }
    Object* object() const { QO_CHECK_KIND(is_shared_kind(kind_)); return p_.obj; }

    // --- shared payloads (the kind must match) ---
    const mpz_class& bigint() const;
    const BigRational& fraction() const;
    std::string_view str() const;
    bool str_is_ascii() const;  // a Str whose character indices are byte offsets
    struct ListObj& list() const;
    struct TupleObj& tuple() const;
    struct DictObj& dict() const;
    struct SetObj& set() const;
    struct FunctionObj& function() const;
    const Expr& expr() const;
    const Poly& poly() const;

    // --- truthiness and numeric views ---
    bool truthy() const;
    Result<int64_t> to_i64() const;
    Result<double> to_f64() const;
    std::optional<BigRational> to_rational() const;
    std::optional<Expr> to_expr() const;
    std::optional<std::pair<double, double>> as_complex() const;

    static constexpr bool is_shared_kind(Kind k) {
        return k != Kind::None && k != Kind::Bool && k != Kind::Int && k != Kind::Float &&
               k != Kind::Complex;
    }

private:
    struct ComplexParts { double re, im; };
    union Payload {
        bool b;
        int64_t i;
        double f;
        ComplexParts c;
        Object* obj;
    };

    void copy_payload(const PyValue& o) { p_ = o.p_; }
    void retain() const { if (is_shared()) ++p_.obj->refs; }
    void release() {
        if (is_shared() && --p_.obj->refs == 0) destroy(p_.obj);
    }
    // Deletes a payload without recursing into nested ones, so releasing a
    // deeply nested container cannot exhaust the stack.
    static void destroy(Object* obj);

    Kind kind_;
    Payload p_;
};

using PyResult = Result<PyValue>;
using ValueVec = std::vector<PyValue>;

// ---------------------------------------------------------------------------
// Payload types

struct BigIntObj final : Object {
    mpz_class value;
    explicit BigIntObj(mpz_class v) : value(std::move(v)) {}
};

struct FractionObj final : Object {
    BigRational value;
    explicit FractionObj(BigRational v) : value(std::move(v)) {}
};

struct StrObj final : Object {
    std::string text;  // UTF-8
    bool ascii;        // every byte below 0x80: character indices are byte offsets
    explicit StrObj(std::string t) : text(std::move(t)), ascii(utf8::is_ascii(text)) {}
};

struct ListObj final : Object {
    std::vector<PyValue> items;
    BorrowState borrow;
    explicit ListObj(std::vector<PyValue> v) : items(std::move(v)) {}
};

struct TupleObj final : Object {
    std::vector<PyValue> items;
    explicit TupleObj(std::vector<PyValue> v) : items(std::move(v)) {}
};

struct DictObj final : Object {
    std::vector<std::pair<PyValue, PyValue>> entries;
    BorrowState borrow;
    explicit DictObj(std::vector<std::pair<PyValue, PyValue>> e) : entries(std::move(e)) {}
};

struct SetObj final : Object {
    std::vector<PyValue> items;
    BorrowState borrow;
    explicit SetObj(std::vector<PyValue> v) : items(std::move(v)) {}
};

// A callable. `alive` lets a SelfCell hold a weak reference: it is cleared
// when the last Function value of this callable goes.
struct FunctionObj final : Object {
    Callable fn;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    explicit FunctionObj(Callable f) : fn(std::move(f)) {}
    ~FunctionObj() override { *alive = false; }
};

// ---------------------------------------------------------------------------
// Free helpers of the value model

// Both operands Bool or Int: their integer values.
std::optional<std::pair<int64_t, int64_t>> small_int_pair(const PyValue& a, const PyValue& b);

// The exact binary value of a double as a reduced rational.
Result<BigRational> float_to_ratio(double x);

// A Bool, Int or BigInt as an arbitrary-size integer.
std::optional<mpz_class> value_to_bigint(const PyValue& v);

}  // namespace qo
