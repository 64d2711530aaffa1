// Small text and spacing helpers of the figure code.
//
//   capitalize_first        first character by its full upper-case mapping
//   lowercase_first_char    a character lower-cased, then the rest
//   lowercase_leading_word  'Sample size' -> 'sample size', 'DNA' kept
//   strip_paren_suffix      'Growth rate (1/h)' -> 'Growth rate'
//   computed_phrase         "The computed ..." / "..., as computed"
//   text_width              7.9 units per character
//   sample_range            n points, even or geometric
//   tail_label              ".." and the last n - 2 characters
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

std::string capitalize_first(std::string_view text);
std::string lowercase_first_char(char32_t c, std::string_view rest);
std::string lowercase_leading_word(std::string_view text);
std::string strip_paren_suffix(std::string_view text);
std::string computed_phrase(std::string_view name);
double text_width(std::string_view text);
std::vector<double> sample_range(double low, double high, unsigned n, bool log);
std::string tail_label(std::string_view text, std::size_t n);

}  // namespace qo
