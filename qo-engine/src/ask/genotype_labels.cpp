// The genotype phase: three numbers labelled by genotypes other than the
// inputs' own "AA", "Aa" and "aa" ("176 MM, 244 MN and 80 NN", "52 RR, 61 Rr,
// 37 rr", "250 are HbA/HbA", "180 homozygous normal, 95 heterozygous
// carriers") for n_AA, n_Aa and n_aa, or w_AA, w_Aa and w_aa.
//
// Two homozygotes and a heterozygote are told apart by their letters or
// words. Which homozygote is "AA" is said by case (RR before rr), by a word
// ("dominant", "affected") or by a value already read by its own label; else
// it is the one written first, which only counts may take, as the counts'
// tests are the same either way; of such fitnesses only the heterozygote's
// is read.
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/input_reader_state.h"

namespace qo::input_reader {

namespace {

enum class Side { Unknown, Dominant, Recessive };

struct Genotype {
    bool homozygote = false;
    Side side = Side::Unknown;
    std::string alleles;  // "MN", "RR", "HbA HbS"; empty for a described one
    std::size_t first = 0, last = 0;  // its tokens
};

struct Labelled {
    Genotype genotype;
    std::size_t number_at = 0;
};

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }

// "RR", "rr", "Rr", "MN": two letters of one allele pair.
std::optional<Genotype> letter_pair(const Token& t) {
    if (t.kind != TokenKind::Word || t.text.size() != 2 || !is_letter(t.text[0]) || !is_letter(t.text[1]))
        return std::nullopt;
    const char a = t.text[0], b = t.text[1];
    Genotype g;
    g.alleles = t.text;
    if (a == b) {
        g.homozygote = true;
        // A lower-case pair is the recessive one, and "AA" the inputs' own
        // dominant one; another upper-case pair says so only beside a
        // lower-case one, which the pairing sees.
        if (!is_upper(a)) g.side = Side::Recessive;
        else if (a == 'A') g.side = Side::Dominant;
        return g;
    }
    if (std::tolower(a) == std::tolower(b)) return g;  // "Rr"
    if (is_upper(a) && is_upper(b)) return g;          // "MN"
    return std::nullopt;                               // "is", "Ab"
}

bool allele_word(const Token& t) {
    if (t.kind != TokenKind::Word || t.text.empty() || t.text.size() > 6) return false;
    for (const char c : t.text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// "HbA/HbS", "A/A": two alleles written tight about a slash.
std::optional<Genotype> slashed_pair(std::span<const Token> t, std::size_t i) {
    if (i + 2 >= t.size() || !allele_word(t[i]) || t[i + 1].text != "/" || !allele_word(t[i + 2]) ||
        t[i + 1].space_before || t[i + 2].space_before)
        return std::nullopt;
    Genotype g;
    g.homozygote = t[i].text == t[i + 2].text;
    g.alleles = t[i].text + " " + t[i + 2].text;
    g.first = i;
    g.last = i + 2;
    if (g.homozygote && t[i].text.size() == 1)
        g.side = !is_upper(t[i].text[0]) ? Side::Recessive : t[i].text[0] == 'A' ? Side::Dominant : Side::Unknown;
    return g;
}

Side side_word(std::string_view w) {
    for (const std::string_view d : {"dominant", "normal", "wild", "wildtype", "wild-type", "unaffected", "healthy",
                                     "common", "major", "ref", "reference"})
        if (w == d) return Side::Dominant;
    for (const std::string_view r : {"recessive", "affected", "mutant", "diseased", "sick", "rare", "minor", "alt",
                                     "alternate", "alternative"})
        if (w == r) return Side::Recessive;
    return Side::Unknown;
}

bool stops_description(const Token& t) {
    return t.kind == TokenKind::Number || (t.kind == TokenKind::Symbol && t.text != "(" && t.text != ")") ||
           t.lower == "and" || t.lower == "with" || t.lower.starts_with("homozyg") || t.lower.starts_with("heterozyg");
}

// "homozygous for the normal allele (AA)", "heterozygous carriers",
// "heterozygotes", "hets", "homozygous for the rare one": a described
// genotype and the words that say which.
std::optional<Genotype> described(std::span<const Token> t, std::size_t i) {
    Genotype g;
    if (t[i].lower.starts_with("homozyg")) g.homozygote = true;
    else if (!t[i].lower.starts_with("heterozyg") && t[i].lower != "carriers" && t[i].lower != "carrier" &&
             t[i].lower != "het" && t[i].lower != "hets")
        return std::nullopt;
    g.first = g.last = i;
    for (std::size_t k = i + 1; k < t.size() && k <= i + 6 && !stops_description(t[k]); ++k) {
        g.last = k;
        if (!g.homozygote) continue;
        if (const Side side = side_word(t[k].lower); side != Side::Unknown) g.side = side;
        else if (const std::optional<Genotype> pair = letter_pair(t[k]); pair && pair->homozygote)
            g.side = is_upper(pair->alleles[0]) ? Side::Dominant : Side::Recessive;
    }
    return g;
}

std::optional<Genotype> genotype_at(std::span<const Token> t, std::size_t i) {
    if (std::optional<Genotype> g = slashed_pair(t, i)) return g;
    if (std::optional<Genotype> g = letter_pair(t[i])) {
        g->first = g->last = i;
        return g;
    }
    return described(t, i);
}

std::vector<Genotype> genotypes(std::span<const Token> t) {
    std::vector<Genotype> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        std::optional<Genotype> g = genotype_at(t, i);
        if (!g) continue;
        // "120 are HbA/HbS heterozygotes": the word restates the label.
        if (g->last + 1 < t.size() && !g->alleles.empty()) {
            const std::string& next = t[g->last + 1].lower;
            if (next.starts_with("homozyg") || next.starts_with("heterozyg")) ++g->last;
        }
        i = g->last;
        out.push_back(std::move(*g));
    }
    return out;
}

bool is_linking_verb(const Token& t) {
    return t.lower == "are" || t.lower == "were" || t.lower == "is" || t.lower == "was";
}

// The numbers the phase may take: free ones, and those already read by one
// of its own inputs' labels.
struct Numbers {
    std::span<const Token> tokens;
    std::vector<bool> open;
    bool at(std::size_t k) const { return k < open.size() && open[k]; }
};

// "180 homozygous", "45 are AA", "250 people are HbA/HbA", "0.2 for ss".
std::optional<std::size_t> number_before(const Numbers& n, std::size_t first) {
    std::size_t k = first;
    if (k > 0 && n.tokens[k - 1].lower == "for" && n.at(k - 2)) return k - 2;
    if (k > 0 && is_linking_verb(n.tokens[k - 1])) --k;
    if (k > 0 && n.at(k - 1)) return k - 1;
    if (k < first && k > 1 && n.tokens[k - 1].kind == TokenKind::Word && n.at(k - 2)) return k - 2;
    return std::nullopt;
}

// Words between a genotype and its fitness: "NN has fitness 0.2", "NN has
// a relative fitness of 0.2".
bool fitness_word(const Token& t) {
    for (const std::string_view w : {"has", "have", "a", "relative", "fitness", "of"})
        if (t.lower == w) return true;
    return false;
}

// "RR 52", "AA: 45", "AS is 1", "NN has fitness 0.2".
std::optional<std::size_t> number_after(const Numbers& n, std::size_t last) {
    constexpr std::size_t most_fitness_words = 5;
    std::size_t k = last + 1;
    for (std::size_t skipped = 0; skipped < most_fitness_words && k < n.tokens.size() && fitness_word(n.tokens[k]);
         ++skipped)
        ++k;
    if (k < n.tokens.size() && (n.tokens[k].lower == ":" || n.tokens[k].lower == "=" || is_linking_verb(n.tokens[k])))
        ++k;
    if (n.at(k)) return k;
    return std::nullopt;
}

// Three genotypes numbered from one side; "HW" or "MN blood typing" with no
// number beside it is no genotype.
std::optional<std::vector<Labelled>> numbered(const Numbers& n, const std::vector<Genotype>& found) {
    for (const bool before : {true, false}) {
        std::vector<Labelled> out;
        for (const Genotype& g : found)
            if (const std::optional<std::size_t> k = before ? number_before(n, g.first) : number_after(n, g.last))
                out.push_back({g, *k});
        if (out.size() == 3 && out[0].number_at != out[1].number_at && out[1].number_at != out[2].number_at)
            return out;
    }
    return std::nullopt;
}

// The heterozygote's alleles are the two homozygotes' ones.
bool alleles_agree(const Genotype& one, const Genotype& het, const Genotype& other) {
    if (one.alleles.empty() || het.alleles.empty() || other.alleles.empty()) return true;
    const auto allele = [](const Genotype& g, bool second) {
        const std::size_t space = g.alleles.find(' ');
        if (space == std::string::npos) return g.alleles.substr(second ? 1 : 0, 1);
        return second ? g.alleles.substr(space + 1) : g.alleles.substr(0, space);
    };
    const std::string p = allele(one, false), q = allele(other, false);
    const std::string h1 = allele(het, false), h2 = allele(het, true);
    if (p == q) return false;
    if (p.size() == 1 && q.size() == 1 && std::tolower(p[0]) == std::tolower(q[0]))
        return std::tolower(h1[0]) == std::tolower(p[0]) && std::tolower(h2[0]) == std::tolower(p[0]);
    return (h1 == p && h2 == q) || (h1 == q && h2 == p);
}

// A labelled number read into its input, unless the input holds one.
void place(State& s, const Labelled& l, const InputSpec* input) {
    if (s.assigned(*input)) return;
    s.values.insert_or_assign(input->symbol, InputValue::Float{s.tokens[l.number_at].value});
    s.pairs.emplace_back(l.number_at, static_cast<std::size_t>(input - s.procedure.inputs.data()));
    s.used[l.number_at] = true;
    for (std::size_t t = l.genotype.first; t <= l.genotype.last; ++t) s.used[t] = true;
}

}  // namespace

void read_genotype_labels(State& s) {
    const bool counts = s.procedure.find_input("n_AA") != nullptr;
    const std::string prefix = counts ? "n_" : "w_";
    const std::array<const InputSpec*, 3> inputs = {s.procedure.find_input(prefix + "AA"),
                                                   s.procedure.find_input(prefix + "Aa"),
                                                   s.procedure.find_input(prefix + "aa")};
    for (const InputSpec* input : inputs)
        if (!input) return;
    if (s.assigned(*inputs[0]) && s.assigned(*inputs[1]) && s.assigned(*inputs[2])) return;
    Numbers numbers{s.tokens, std::vector<bool>(s.tokens.size(), false)};
    for (std::size_t k = 0; k < s.tokens.size(); ++k)
        if (const InputSpec* own = s.input_of_number(k))
            numbers.open[k] = own == inputs[0] || own == inputs[1] || own == inputs[2];
        else
            numbers.open[k] = s.free_number(k);
    const std::optional<std::vector<Labelled>> labelled = numbered(numbers, genotypes(s.tokens));
    if (!labelled) return;
    std::vector<const Labelled*> homs;
    const Labelled* het = nullptr;
    for (const Labelled& l : *labelled) {
        if (!l.genotype.homozygote) {
            if (het) return;
            het = &l;
        } else {
            homs.push_back(&l);
        }
    }
    if (!het || homs.size() != 2 || !alleles_agree(homs[0]->genotype, het->genotype, homs[1]->genotype)) return;
    // Which homozygote is AA: by its words or case, by an own label, else the first.
    const Labelled* dominant = nullptr;
    for (std::size_t k = 0; k < 2 && !dominant; ++k) {
        const Side mine = homs[k]->genotype.side, theirs = homs[1 - k]->genotype.side;
        if ((mine == Side::Dominant && theirs != Side::Dominant) || (theirs == Side::Recessive && mine != Side::Recessive))
            dominant = homs[k];
    }
    for (std::size_t k = 0; k < 2 && !dominant; ++k) {
        const InputSpec* own = s.input_of_number(homs[k]->number_at);
        if (own == inputs[0]) dominant = homs[k];
        if (own && own == inputs[2]) dominant = homs[1 - k];
    }
    // Fitnesses of homozygotes no word tells apart ("NN 0.2, MN 1, MM 0.8"):
    // only the heterozygote's is sure; the homozygotes' stay empty.
    if (!dominant && !counts) {
        const InputSpec* own = s.input_of_number(het->number_at);
        if ((own && own != inputs[1]) || (!own && s.assigned(*inputs[1]))) return;
        place(s, *het, inputs[1]);
        return;
    }
    if (!dominant) dominant = homs[0];
    const Labelled* recessive = dominant == homs[0] ? homs[1] : homs[0];
    const std::array<const Labelled*, 3> slot = {dominant, het, recessive};
    // Numbers already read by their own labels must agree with the pairing.
    for (std::size_t k = 0; k < 3; ++k) {
        const InputSpec* own = s.input_of_number(slot[k]->number_at);
        if (own && own != inputs[k]) return;
        if (!own && s.assigned(*inputs[k])) return;
    }
    for (std::size_t k = 0; k < 3; ++k) place(s, *slot[k], inputs[k]);
}

}  // namespace qo::input_reader
