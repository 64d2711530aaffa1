// Name lookup for method dispatch, and the unknown-method errors.
//
// A NameTable maps the method names of one receiver kind to an enum. It is
// built at compile time, sorted by length and then by bytes, so a lookup is
// a binary search that mostly compares lengths: no chain of string compares
// on every call.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "qo/py/errors.h"

namespace qo {

namespace detail {

constexpr bool name_before(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

}  // namespace detail

template <class Id>
struct NamedMethod {
    std::string_view name;
    Id id{};
};

template <class Id, size_t N>
class NameTable {
public:
    consteval explicit NameTable(std::array<NamedMethod<Id>, N> entries) : sorted_(entries) {
        std::sort(sorted_.begin(), sorted_.end(),
                  [](const NamedMethod<Id>& a, const NamedMethod<Id>& b) { return detail::name_before(a.name, b.name); });
        for (size_t i = 1; i < N; ++i)
            if (sorted_[i - 1].name == sorted_[i].name) throw "a method name is listed twice";
    }

    constexpr std::optional<Id> find(std::string_view name) const {
        auto it = std::lower_bound(
            sorted_.begin(), sorted_.end(), name,
            [](const NamedMethod<Id>& e, std::string_view n) { return detail::name_before(e.name, n); });
        if (it != sorted_.end() && it->name == name) return it->id;
        return std::nullopt;
    }

private:
    std::array<NamedMethod<Id>, N> sorted_;
};

// name_table<Id>({{"append", Id::Append}, ...}): the table of one kind.
template <class Id, size_t N>
consteval NameTable<Id, N> name_table(const NamedMethod<Id> (&entries)[N]) {
    return NameTable<Id, N>(std::to_array(entries));
}

// "method .{name}": a name the receiver's kind does not have.
inline PyError unknown_method_error(std::string_view name) {
    return PyError::unsupported("method ." + std::string(name));
}

}  // namespace qo
