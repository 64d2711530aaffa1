// A DNA or RNA text input given letters no nucleic acid holds ("Molecular
// weight of seq = MEEPQSD...": a protein, not a nucleic acid): a doubt.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "ask/input_reader_state.h"

namespace qo::input_reader {

namespace {

// An input that takes a DNA or RNA sequence, by its meaning.
bool takes_nucleic_acid(const InputSpec& input) {
    if (input.type != "text") return false;
    const std::string& m = input.meaning;
    const bool nucleic = m.find("DNA") != std::string::npos || m.find("RNA") != std::string::npos ||
                         m.find("nucleic") != std::string::npos;
    return nucleic && m.find("protein") == std::string::npos && m.find("peptide") == std::string::npos;
}

// Letters of amino acids that no base or IUPAC ambiguity code uses.
bool has_protein_letter(std::string_view text) {
    constexpr std::string_view protein_only = "EFIJLOPQXZ";
    return std::any_of(text.begin(), text.end(), [&](char c) {
        return protein_only.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))) != std::string_view::npos;
    });
}

}  // namespace

void check_sequence_letters(State& s) {
    for (const InputSpec& input : s.procedure.inputs) {
        if (!takes_nucleic_acid(input)) continue;
        const auto it = s.values.find(input.symbol);
        if (it == s.values.end()) continue;
        const InputValue::Text* text = it->second.get_if<InputValue::Text>();
        if (text && has_protein_letter(text->value))
            s.add_doubt(input.symbol + " holds letters of a protein, not of DNA or RNA");
    }
}

}  // namespace qo::input_reader
