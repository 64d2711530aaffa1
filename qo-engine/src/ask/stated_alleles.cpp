// A frequency stated for another allele than the one an input's names
// qualify: "the normal allele currently has a frequency of 0.85" for the
// frequency of the recessive lethal allele. Where the words before the
// number, in its clause, qualify "allele" ("the normal allele") by a word
// the input's names do not write, while those names qualify it themselves
// ("the recessive lethal allele"), the number is the other allele's: the
// input is left empty with a doubt.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"

namespace qo::input_reader {

namespace {

bool is_allele(const Token& t) { return t.lower == "allele" || t.lower == "alleles"; }

// The words the input's names put right before "allele" ("recessive
// lethal"), none when they put none.
TextSet qualifiers_of_allele(const InputSpec& input) {
    TextSet words;
    const std::vector<Token> t = tokenize(input.read_as());
    for (std::size_t k = 1; k < t.size(); ++k) {
        if (!is_allele(t[k])) continue;
        for (std::size_t j = k; j-- > 0 && t[j].kind == TokenKind::Word && !is_stop_word(t[j].lower);)
            words.insert(normalize_word(t[j].lower));
    }
    return words;
}

bool ends_clause(const Token& t) {
    return is_terminator(t) || t.text == "," || t.lower == "when" || t.lower == "while" || t.lower == "where" ||
           t.lower == "if" || t.lower == "and" || t.lower == "but";
}

// The word qualifying "allele" before the number at `number` in its clause
// that neither `own` nor the input's other words hold ("normal"), if any.
std::optional<std::string> other_qualifier(std::span<const Token> t, std::size_t number, const TextSet& own,
                                           const TextSet& words) {
    for (std::size_t k = number; k-- > 1 && !ends_clause(t[k]);) {
        if (!is_allele(t[k])) continue;
        const Token& w = t[k - 1];
        if (w.kind != TokenKind::Word || w.text != w.lower || w.text.size() < 3 || is_stop_word(w.lower)) return {};
        const std::string n = normalize_word(w.lower);
        return own.contains(n) || words.contains(n) ? std::nullopt : std::optional(w.lower);
    }
    return std::nullopt;
}

}  // namespace

void check_stated_alleles(State& s) {
    for (std::size_t column = 0; column < s.procedure.inputs.size(); ++column) {
        const InputSpec& input = s.procedure.inputs[column];
        if (!input.reading.fraction || !s.assigned(input)) continue;
        const TextSet own = qualifiers_of_allele(input);
        if (own.empty()) continue;
        const TextSet words = meaning_words(input.symbol, input.read_as());  // "starting allele frequency"
        for (const auto& [token, in] : s.pairs) {
            if (in != column) continue;
            const std::optional<std::string> other = other_qualifier(s.tokens, token, own, words);
            if (!other) continue;
            s.values.erase(input.symbol);
            s.add_doubt({DoubtKind::GenotypeForAllele,
                         "the question gives " + s.tokens[token].text + " for the " + *other + " allele, but " +
                             input.symbol + " is another allele's",
                         *other, input.symbol});
            break;
        }
    }
}

}  // namespace qo::input_reader
