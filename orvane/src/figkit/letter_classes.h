// The fixed letter colourings the sequence figures pass to letter_grid: by
// marked position, codon, reading frame and letter.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace orvane::figkit {

// "qop-b" where the flag of the position is set; the flags cover the sequence.
std::function<std::string(std::size_t, char32_t)> marked_letter_class(std::vector<bool> flags);
// "qop-b" and "qop-b4" alternating by codon.
std::string codon_class(std::size_t position, char32_t letter);
std::string uracil_class(std::size_t position, char32_t letter);     // U
std::string thymine_class(std::size_t position, char32_t letter);    // T
std::string base_pair_class(std::size_t position, char32_t letter);  // A T U / C G
// The frame from start over length letters: first codon "qop-b2", last
// "qop-b3", the codons between alternating "qop-b" and "qop-b4".
std::function<std::string(std::size_t, char32_t)> orf_class(std::size_t start, std::size_t length);
std::string aromatic_mark_class(std::size_t position, char32_t letter);  // F W Y

}  // namespace orvane::figkit
