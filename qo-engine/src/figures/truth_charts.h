// The charts of the truth-table figure: a table of every assignment (up to
// four variables) and a Karnaugh map of one column (five or six).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

struct TruthColumn {
    std::string name;
    std::vector<std::optional<double>> values;  // by assignment number
};

std::string truth_table_chart(std::span<const std::string> variables, std::span<const TruthColumn> columns,
                              std::optional<std::size_t> ring, std::string_view note);
std::string karnaugh_map_chart(std::span<const std::string> variables, std::span<const std::optional<double>> values,
                               std::optional<std::size_t> ring, std::string_view note);
// The lowest `digits` bits of value, highest first.
std::string bit_string(std::size_t value, std::size_t digits);
// n bits of k, the highest first.
std::vector<int> assignment_bits(std::size_t n, std::size_t k);

}  // namespace qo
