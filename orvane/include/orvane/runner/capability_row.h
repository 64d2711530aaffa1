// One row of the capability table: the key, the procedure's input names in
// call order, its hidden option (a fixed last argument the pack does not
// declare) and the procedure itself behind a uniform call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "qo/py/value.h"

namespace orvane {

// The procedure with its arguments in call order, each taken over.
using UniformProcedure = qo::PyResult (*)(std::span<qo::PyValue> args);

struct HiddenOption {
    enum class Kind : unsigned char { None, Bool, Text, TextTuple };
    Kind kind = Kind::None;
    std::string_view name;
    bool flag = false;       // Bool
    std::string_view text;   // Text; TextTuple: the items separated by blanks

    // The option's value, made fresh for each call.
    qo::PyValue value() const;
};

inline constexpr HiddenOption no_hidden{};
constexpr HiddenOption hidden_bool(std::string_view name, bool value) {
    return {HiddenOption::Kind::Bool, name, value, {}};
}
constexpr HiddenOption hidden_text(std::string_view name, std::string_view value) {
    return {HiddenOption::Kind::Text, name, false, value};
}
constexpr HiddenOption hidden_text_tuple(std::string_view name, std::string_view items) {
    return {HiddenOption::Kind::TextTuple, name, false, items};
}

// Walks the names of a blank-separated list without allocating.
class NameList {
public:
    constexpr explicit NameList(std::string_view names) : names_(names) {}

    class Iterator {
    public:
        constexpr Iterator(std::string_view rest) : rest_(rest) { advance(); }
        constexpr std::string_view operator*() const { return current_; }
        constexpr Iterator& operator++() { advance(); return *this; }
        constexpr bool operator==(const Iterator& o) const { return done_ == o.done_ && rest_.size() == o.rest_.size(); }

    private:
        constexpr void advance() {
            while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
            if (rest_.empty()) { done_ = true; current_ = {}; return; }
            const size_t end = rest_.find(' ');
            current_ = rest_.substr(0, end);
            rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
        }
        std::string_view rest_;
        std::string_view current_;
        bool done_ = false;
    };

    constexpr Iterator begin() const { return Iterator(names_); }
    constexpr Iterator end() const { return Iterator(std::string_view()); }
    constexpr size_t size() const {
        size_t n = 0;
        for (auto it = begin(); it != end(); ++it) ++n;
        return n;
    }

private:
    std::string_view names_;
};

// The most arguments a row passes: the runner and the replay check keep a
// call's arguments in a fixed array of this size.
inline constexpr size_t max_arguments = 8;

struct CapabilityRow {
    std::string_view key;
    NameList inputs;  // the pack's declared inputs, in call order
    HiddenOption hidden;
    UniformProcedure procedure;

    constexpr size_t argument_count() const { return inputs.size() + (hidden.kind == HiddenOption::Kind::None ? 0 : 1); }
};

}  // namespace orvane
