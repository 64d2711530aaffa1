// Numbers as figures show them: whole values below 1e9 in magnitude as plain
// integers, every other value to N significant digits.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace orvane::figkit {

std::string number_text(double x, unsigned digits);
// number_text of each value with 6 and with 4 digits.
std::vector<std::string> number_texts(std::span<const double> values);
std::vector<std::string> number_texts_short(std::span<const double> values);

}  // namespace orvane::figkit
