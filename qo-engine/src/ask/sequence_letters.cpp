// A DNA or RNA text input given letters no nucleic acid holds ("Molecular
// weight of seq = MEEPQSD...": a protein, not a nucleic acid), and a protein
// input given only the letters of bases ("mw of ssDNA seq = ATGCCGTA", or a
// bare "Molecular mass of ACGTACGTAC" the input is left without): a doubt.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "ask/input_reader_state.h"

namespace qo::input_reader {

namespace {

// An input that takes a DNA or RNA sequence, as declared.
bool takes_nucleic_acid(const InputSpec& input) { return input.type == "text" && input.reading.letters == "nucleic"; }

bool takes_protein(const InputSpec& input) { return input.type == "text" && input.reading.letters == "protein"; }

// Letters that are each a base ("GATTACA"): whether it is DNA or a peptide
// of those amino acids, the question must say. A value written for the input
// counts from two letters ("seq = CAT"); a capitalised word found bare, from
// four, so that words such as "GC" or "CAT" in a sentence are not taken.
constexpr std::size_t shortest_written = 2;
constexpr std::size_t shortest_bare = 4;

bool only_bases(std::string_view text, std::size_t shortest) {
    constexpr std::string_view bases = "ACGTU";
    std::size_t letters = 0;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (bases.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))) == std::string_view::npos)
            return false;
        ++letters;
    }
    return letters >= shortest;
}

std::string upper_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A sequence written bare, in capitals, that no phase took ("Molecular mass
// of ACGTACGTAC"): the text an empty protein input would be asked for.
std::optional<std::string_view> bare_sequence(const State& s) {
    for (std::size_t i = 0; i < s.tokens.size(); ++i)
        if (!s.used[i] && bare_bases(s.tokens[i])) return s.tokens[i].text;
    return std::nullopt;
}

// Letters of amino acids that no base or IUPAC ambiguity code uses, or
// ambiguity codes for more than a quarter of the letters ("MGSSHHHHHHSSG",
// a His-tag): a nucleic acid spells out most of its bases.
bool has_protein_letter(std::string_view text) {
    constexpr std::string_view protein_only = "EFIJLOPQXZ";
    constexpr std::string_view plain_bases = "ACGTUN";
    std::size_t letters = 0, ambiguous = 0;
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) continue;
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (protein_only.find(upper) != std::string_view::npos) return true;
        ++letters;
        if (plain_bases.find(upper) == std::string_view::npos) ++ambiguous;
    }
    constexpr std::size_t min_ambiguous = 2;
    return ambiguous >= min_ambiguous && 4 * ambiguous > letters;
}

// The doubt, if any, that a text value's letters give an input.
std::optional<Doubt> letters_doubt(const InputSpec& input, std::string_view text) {
    if (takes_nucleic_acid(input) && has_protein_letter(text))
        return Doubt{DoubtKind::OtherLetters, input.symbol + " holds letters of a protein, not of DNA or RNA", {},
                     input.symbol};
    if (takes_protein(input) && only_bases(text, shortest_written))
        return Doubt{DoubtKind::OtherLetters,
                     input.symbol + " holds only the letters of DNA or RNA, not of a protein", {}, input.symbol};
    return std::nullopt;
}

const InputValue::Text* text_value(const State& s, const std::string& symbol) {
    const auto it = s.values.find(symbol);
    return it == s.values.end() ? nullptr : it->second.get_if<InputValue::Text>();
}

// Whether the question says, by a word the input declares (`letters_named`:
// "peptide"), that its sequence is of the input's letters: bases then spell
// amino acids ("the peptide ACGT").
bool letters_stated(const State& s, const InputSpec& input) {
    for (const Token& t : s.tokens)
        if (t.kind == TokenKind::Word &&
            std::find(input.reading.letters_named.begin(), input.reading.letters_named.end(), t.lower) !=
                input.reading.letters_named.end())
            return true;
    return false;
}

}  // namespace

bool spells_bases(std::string_view word) { return only_bases(word, shortest_bare); }

bool bare_bases(const Token& t) {
    return t.kind == TokenKind::Word && t.text == upper_ascii(t.text) && spells_bases(t.text);
}

// "ATG GAC CTG", "TTACGGCATCAT": upper-case bases (or, of a protein, residues)
// written in the sentence for a capability taking such a sequence, a piece
// of its data and no word of the question; a sequence declared of "any"
// letters (an edit distance's) takes any.
bool letters_of_its_sequence(const Procedure& p, const Token& t) {
    constexpr std::string_view bases = "ACGTUN", residues = "ACDEFGHIKLMNPQRSTVWY",
                               any = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (t.kind != TokenKind::Word || t.text.size() < 3) return false;
    const auto all_in = [&](std::string_view letters) {
        return t.text.find_first_not_of(letters) == std::string::npos;
    };
    return std::any_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec& in) {
        if (in.type != "text") return false;
        if (in.reading.letters == "nucleic") return all_in(bases);
        if (in.reading.letters == "any") return t.text.size() >= 6 && all_in(any);  // longer than an acronym ("GRAVY")
        return in.reading.letters == "protein" && t.text.size() >= 4 && all_in(residues);
    });
}

bool letters_rule_out(const State& s, const Procedure& sibling) {
    for (const InputSpec& input : sibling.inputs) {
        const InputValue::Text* text = text_value(s, input.symbol);
        if (text && letters_doubt(input, text->value)) return true;
    }
    return false;
}

void check_sequence_letters(State& s) {
    for (const InputSpec& input : s.procedure.inputs) {
        if (takes_protein(input) && letters_stated(s, input)) continue;
        const InputValue::Text* text = text_value(s, input.symbol);
        std::optional<Doubt> doubt;
        if (text) {
            doubt = letters_doubt(input, text->value);
        } else if (takes_protein(input)) {
            if (const std::optional<std::string_view> bare = bare_sequence(s)) doubt = letters_doubt(input, *bare);
        }
        if (doubt) s.add_doubt(std::move(*doubt));
    }
}

}  // namespace qo::input_reader
