// PyError and the result types of the value runtime. Failures are values:
// every runtime operation that can fail returns a Result; nothing throws.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <utility>

namespace qo {

enum class ErrorKind : uint8_t { Value, ZeroDivision, Overflow, Type, Key, Index, Unsupported, Other };

// Kind `Value` carries a message meant for the user; every other kind marks
// an internal failure. ZeroDivision, Overflow and Index carry no message.
struct PyError {
    ErrorKind kind = ErrorKind::Other;
    std::string message;

    static PyError value(std::string m) { return {ErrorKind::Value, std::move(m)}; }
    static PyError zero_division() { return {ErrorKind::ZeroDivision, {}}; }
    static PyError overflow() { return {ErrorKind::Overflow, {}}; }
    static PyError type(std::string m) { return {ErrorKind::Type, std::move(m)}; }
    static PyError key(std::string m) { return {ErrorKind::Key, std::move(m)}; }
    static PyError index() { return {ErrorKind::Index, {}}; }
    static PyError unsupported(std::string m) { return {ErrorKind::Unsupported, std::move(m)}; }
    static PyError other(std::string m) { return {ErrorKind::Other, std::move(m)}; }

    bool has_message() const {
        return kind != ErrorKind::ZeroDivision && kind != ErrorKind::Overflow && kind != ErrorKind::Index;
    }

    // Diagnostic text: `Index`, or `Key("'a'")`; the alternate form puts the
    // message on its own indented line.
    std::string debug_text(bool alternate = false) const;

    friend bool operator==(const PyError&, const PyError&) = default;
};

const char* error_kind_name(ErrorKind kind);

// The refusal of a result too large for the runtime's size bounds.
inline PyError beyond_64_bits_error() { return PyError::unsupported("an integer beyond 64 bits"); }

template <class T>
using Result = std::expected<T, PyError>;
using Status = std::expected<void, PyError>;

inline std::unexpected<PyError> fail(PyError e) { return std::unexpected<PyError>(std::move(e)); }

}  // namespace qo

// Propagation helpers: QO_TRY(auto x, expr) binds the value of a Result or
// returns its error; QO_CHECK(expr) does the same for a Result<void> or any
// Result whose value is not needed.
#define QO_CONCAT_INNER(a, b) a##b
#define QO_CONCAT(a, b) QO_CONCAT_INNER(a, b)
#define QO_TRY_IMPL(tmp, decl, expr)                                        \
    auto tmp = (expr);                                                      \
    if (!tmp) return ::std::unexpected<::qo::PyError>(std::move(tmp).error()); \
    decl = std::move(*tmp)
#define QO_TRY(decl, expr) QO_TRY_IMPL(QO_CONCAT(qo_try_, __LINE__), decl, expr)
#define QO_CHECK(expr)                                                                  \
    do {                                                                                \
        auto qo_check_result = (expr);                                                  \
        if (!qo_check_result)                                                           \
            return ::std::unexpected<::qo::PyError>(std::move(qo_check_result).error()); \
    } while (0)
