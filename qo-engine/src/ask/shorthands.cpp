// "w/" and "w/o" read as "with" and "without"; "p value" as "p-value";
// "no." as "number"; "pH7.4" as "pH 7.4"; short forms ("freq") as their
// words; an abbreviation's full stop dropped.
#include "ask/shorthands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "ask/question_words.h"
#include "ask/tokenizer.h"

namespace qo {

namespace {

// Short forms people type, read as the words they stand for: a token
// written so is read with the word as its lower-case text.
constexpr std::pair<std::string_view, std::string_view> short_forms[] = {
    {"freq", "frequency"},    {"freqs", "frequency"},   {"pop", "population"}, {"pops", "population"},
    {"prob", "probability"},  {"het", "heterozygosity"}, {"gens", "generation"}, {"conc", "concentration"},
    {"approx", "approximately"}, {"spp", "species"},     {"indiv", "individual"}, {"indivs", "individual"},
    {"temp", "temperature"},  {"est", "estimate"},      {"coeff", "coefficient"}, {"coef", "coefficient"},
    {"recomb", "recombination"}, {"ext", "extension"},  {"gen", "generation"}, {"dist", "distance"},
    {"idx", "index"},         {"χ", "chi"},             {"χ²", "chi"},         {"χ2", "chi"},
    {"chi2", "chi"},          {"chisq", "chi"},         {"mut", "mutation"},      {"sel", "selection"},
    {"nonlin", "nonlinear"},  {"rev", "reverse"},
    // a peptide by its count of residues
    {"tripeptide", "peptide"}, {"tetrapeptide", "peptide"}, {"pentapeptide", "peptide"},
    {"hexapeptide", "peptide"}, {"heptapeptide", "peptide"}, {"octapeptide", "peptide"},
    {"nonapeptide", "peptide"}, {"decapeptide", "peptide"}, {"oligopeptide", "peptide"},
};

std::optional<std::string_view> short_form_word(std::string_view word) {
    for (const auto& [form, full] : short_forms)
        if (form == word) return full;
    return std::nullopt;
}

// A word with each short form read as its word, the pieces of a hyphened
// word too ("mut-sel" as "mutation-selection").
std::string with_short_forms_read(std::string_view lower) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = lower.find('-', start);
        const std::string_view piece = lower.substr(start, cut == std::string_view::npos ? cut : cut - start);
        const std::optional<std::string_view> full = short_form_word(piece);
        out += full ? *full : piece;
        if (cut == std::string_view::npos) return out;
        out += '-';
        start = cut + 1;
    }
}

struct Shorthand {
    std::string_view word;  // what it reads as
    std::size_t tokens;     // how many tokens it takes
};

bool tight(const std::vector<Token>& t, std::size_t i) { return i < t.size() && !t[i].space_before; }

// Whether a word is written without capitals ("idx", read as "index").
bool written_small(const Token& t) {
    return std::none_of(t.text.begin(), t.text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The shorthand written from token i: "w/o", "w/" before a space or the end
// ("w/v" stays as written), or "p value(s)".
std::optional<Shorthand> shorthand_at(const std::vector<Token>& t, std::size_t i) {
    if (t[i].kind != TokenKind::Word) return std::nullopt;
    // "expected no. of species", "species no. 10, 17".
    if (t[i].lower == "no" && tight(t, i + 1) && t[i + 1].text == "." && i + 2 < t.size() &&
        (t[i + 2].lower == "of" || t[i + 2].kind == TokenKind::Number))
        return Shorthand{"number", 2};
    if (t[i].lower == "p" && i + 1 < t.size() && (t[i + 1].lower == "value" || t[i + 1].lower == "values"))
        return Shorthand{"p-value", 2};
    if (t[i].lower != "w" || !tight(t, i + 1) || t[i + 1].text != "/") return std::nullopt;
    if (tight(t, i + 2) && t[i + 2].lower == "o") return Shorthand{"without", 3};
    if (!tight(t, i + 2)) return Shorthand{"with", 2};
    return std::nullopt;
}

// "pH7.4", the pH written tight before its value as chemists often do: the
// word "pH7" and the number ".4" after it, read as "pH 7.4". Gives how many
// tokens the value takes, 0 where there is none.
std::size_t tight_ph_value(const std::vector<Token>& t, std::size_t i) {
    const std::string_view w = t[i].lower;
    if (t[i].kind != TokenKind::Word || w.size() < 3 || !w.starts_with("ph")) return 0;
    if (!std::all_of(w.begin() + 2, w.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    const bool fraction = tight(t, i + 1) && t[i + 1].kind == TokenKind::Number && t[i + 1].text.starts_with('.');
    return fraction ? 2 : 1;
}

// The tokens "pH" and its value in place of the `taken` tokens from i.
void split_ph_value(std::vector<Token>& out, const std::vector<Token>& t, std::size_t i, std::size_t taken) {
    std::string digits = t[i].text.substr(2);
    if (taken == 2) digits += t[i + 1].text;
    Token ph = t[i];
    ph.text = ph.text.substr(0, 2);
    ph.lower = "ph";
    std::vector<Token> value = tokenize(digits);
    out.push_back(std::move(ph));
    if (value.size() != 1 || value[0].kind != TokenKind::Number) return;
    value[0].space_before = true;
    out.push_back(std::move(value[0]));
}

bool abbreviation_stop(const std::vector<Token>& t, std::size_t i) {
    return short_form_word(t[i].lower) && abbreviated_at(t, i);
}

}  // namespace

bool abbreviated_at(const std::vector<Token>& t, std::size_t i) {
    if (t[i].kind != TokenKind::Word || !tight(t, i + 1) || t[i + 1].text != "." || i + 2 >= t.size()) return false;
    const Token& next = t[i + 2];
    // "(50% conv.)", "conc., 5 g/L": no sentence ends before these.
    if (next.kind == TokenKind::Symbol && (next.text == ")" || next.text == "," || next.text == ";")) return true;
    return next.space_before &&
           (next.kind == TokenKind::Number || (next.kind == TokenKind::Word && written_small(next)));
}

std::vector<Token> expand_shorthands(std::vector<Token> tokens) {
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (const std::size_t taken = tight_ph_value(tokens, i)) {
            split_ph_value(out, tokens, i, taken);
            i += taken - 1;
            continue;
        }
        const std::optional<Shorthand> shorthand = shorthand_at(tokens, i);
        const bool drop_stop = !shorthand && abbreviation_stop(tokens, i);
        out.push_back(std::move(tokens[i]));
        if (shorthand) {
            out.back().text = out.back().lower = std::string(shorthand->word);
            i += shorthand->tokens - 1;
            continue;
        }
        if (out.back().kind == TokenKind::Word) out.back().lower = with_short_forms_read(out.back().lower);
        // "P(nn)": the probability of what the brackets hold.
        if (out.back().lower == "p" && tight(tokens, i + 1) && tokens[i + 1].kind == TokenKind::Symbol &&
            tokens[i + 1].text == "(")
            out.back().lower = "probability";
        if (drop_stop) ++i;
    }
    return out;
}

}  // namespace qo
