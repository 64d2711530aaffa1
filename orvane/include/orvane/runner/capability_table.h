// The capability table: for each of the model's capability keys, the
// procedure and its arguments in call order with the fixed value of its
// hidden option. The dispatch and the replay check both read it.
//
// Keys are recognised by exact bytes: the key's length selects a group,
// then the group's keys are compared byte for byte. Nothing is hashed or
// allocated.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "orvane/runner/capability_row.h"
#include "orvane/runner/uniform_call.h"

namespace orvane {

class CapabilityTable {
public:
    static constexpr size_t max_key_length = 63;
    static constexpr size_t max_rows = 256;

    // Rows whose keys are longer than max_key_length, or that pass more
    // than max_arguments arguments, are never found.
    constexpr explicit CapabilityTable(std::span<const CapabilityRow> rows) : rows_(rows) {
        std::array<uint16_t, max_key_length + 2> counts{};
        for (size_t i = 0; i < rows.size() && i < max_rows; ++i) {
            if (findable(rows[i])) ++counts[rows[i].key.size() + 1];
        }
        for (size_t length = 1; length < counts.size(); ++length) counts[length] += counts[length - 1];
        group_start_ = counts;
        for (size_t i = 0; i < rows.size() && i < max_rows; ++i) {
            if (findable(rows[i])) order_[counts[rows[i].key.size()]++] = static_cast<uint16_t>(i);
        }
    }

    // The row of exactly this key, or null.
    const CapabilityRow* find(std::string_view key) const {
        const size_t length = key.size();
        if (length > max_key_length) return nullptr;
        for (size_t i = group_start_[length]; i < group_start_[length + 1]; ++i) {
            const CapabilityRow& row = rows_[order_[i]];
            if (std::memcmp(row.key.data(), key.data(), length) == 0) return &row;
        }
        return nullptr;
    }

    std::span<const CapabilityRow> rows() const { return rows_; }

private:
    static constexpr bool findable(const CapabilityRow& row) {
        return row.key.size() <= max_key_length && row.argument_count() <= max_arguments;
    }

    std::span<const CapabilityRow> rows_;
    std::array<uint16_t, max_rows> order_{};                   // row indices grouped by key length
    std::array<uint16_t, max_key_length + 2> group_start_{};  // group L: order_[start[L], start[L + 1])
};

// A row whose argument count is checked against the procedure's own when
// the table is compiled.
template <auto Procedure>
consteval CapabilityRow row(std::string_view key, std::string_view inputs, HiddenOption hidden = no_hidden) {
    const CapabilityRow r{key, NameList(inputs), hidden, &uniform_call<Procedure>};
    if (r.argument_count() != procedure_arity<Procedure>) throw "the row's arguments differ from the procedure's";
    if (r.argument_count() > max_arguments) throw "the row passes more than max_arguments arguments";
    return r;
}

// The model's table of 83 capabilities.
const CapabilityTable& capability_table();

}  // namespace orvane
