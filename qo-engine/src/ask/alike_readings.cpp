// Readings alike to the one to be answered: scored near it, doubted at most
// for common words unsaid that tell them from a sibling,
// reading the same stated values into the same inputs, needing at most
// choices, naming a result, holding every word of the question it holds,
// and c0 not told apart from it by a word or a surname of its name.
#include "ask/alike_readings.h"

#include <algorithm>

#include "ask/clause_words.h"
#include "ask/form_match.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/json/json_writer.h"

namespace qo {

namespace {

constexpr float kNear = 0.8f;

// The question's words the index knows, normalised, hyphenated ones split.
std::vector<std::string> known_words(const AskIndex& index, std::span<const Token> tokens) {
    std::vector<std::string> out;
    for (const std::string& w : question_words(tokens)) {
        std::string n = normalize_word(w);
        if (n.size() >= 2 && !is_stop_word(n) && index.rarity.contains(n) &&
            std::find(out.begin(), out.end(), n) == out.end())
            out.push_back(std::move(n));
    }
    return out;
}

// The stated values of a reading, but for its choices, as "symbol=JSON"
// texts, sorted.
std::vector<std::string> stated_values(const Procedure& p, const CandidateReading& r) {
    std::vector<std::string> out;
    for (const NamedInput& in : r.inputs) {
        const InputSpec* spec = p.find_input(in.name);
        if (spec && spec->type == "choice") continue;
        out.push_back(in.name + "=" + json::to_text(input_to_json(in.value)));
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool needs_only_choices(const Procedure& p, const CandidateReading& r) {
    return std::all_of(r.needs.begin(), r.needs.end(), [&](const std::string& n) {
        const InputSpec* spec = p.find_input(n);
        return spec && spec->type == "choice";
    });
}

// The question's words as the names are compared: plain words normalised,
// hyphenated ones whole.
struct Written {
    TextSet plain;
    TextSet compounds;
};

Written written_words(std::span<const Token> tokens) {
    Written out;
    for (const Token& t : tokens) {
        if (t.kind != TokenKind::Word) continue;
        std::string w = lower_without_apostrophes(t);
        if (w.find('-') == std::string::npos)
            out.plain.insert(normalize_word(w));
        else
            out.compounds.insert(std::move(w));
    }
    return out;
}

struct NameParts {
    std::vector<NameWordPair> pairs;
    TextSet plain;      // words written alone in the name
    TextSet compounds;  // hyphenated words of the name
    TextSet results;    // plain words of its results' names
};

NameParts name_parts(const Procedure& p) {
    NameParts out;
    out.pairs = name_word_pairs(p.name);
    for (const NameWordPair& pair : out.pairs) {
        if (pair.hyphenated)
            out.compounds.insert(*pair.hyphenated);
        else
            out.plain.insert(pair.word);
    }
    for (const OutputSpec& o : p.outputs)
        for (const Token& t : tokenize(o.read_as()))
            if (t.kind == TokenKind::Word && t.lower.find('-') == std::string::npos)
                out.results.insert(normalize_word(lower_without_apostrophes(t)));
    return out;
}

bool said(const Written& q, const NameWordPair& pair) {
    return pair.hyphenated ? q.compounds.contains(*pair.hyphenated) : q.plain.contains(pair.word);
}

// Whether the question writes a rare word of a's name that b's name lacks
// ("global" against "Semi-global"; "Jukes-Cantor" only written whole).
// A plain word b's results are named by ("tree" of the neighbour-joining
// tree's branch lengths) names neither apart.
bool named_apart(const AskIndex& index, const Written& q, const NameParts& a, const NameParts& b) {
    return std::any_of(a.pairs.begin(), a.pairs.end(), [&](const NameWordPair& pair) {
        const bool lacks = pair.hyphenated ? !b.compounds.contains(*pair.hyphenated)
                                           : !b.plain.contains(pair.word) && !b.results.contains(pair.word);
        return is_rare_word(index, pair.word) && lacks && said(q, pair);
    });
}

// Whether the question writes a surname a's name carries and none of b's
// ("Michaelis-Menten fit" against "Lineweaver-Burk fit of Michaelis-Menten
// data"): it names a, and b is not asked for.
bool eponym_of_one(const AskIndex& index, const Written& q, const NameParts& a, const NameParts& b) {
    const auto surname = [&](const NameWordPair& pair) { return index.proper_names.contains(pair.word); };
    const bool a_said = std::any_of(a.pairs.begin(), a.pairs.end(),
                                    [&](const NameWordPair& pair) { return surname(pair) && said(q, pair); });
    // b's own surnames, those a's name does not carry.
    bool b_has = false, b_said = false;
    for (const NameWordPair& pair : b.pairs) {
        const bool shared = std::any_of(a.pairs.begin(), a.pairs.end(),
                                        [&](const NameWordPair& o) { return o.word == pair.word; });
        if (!surname(pair) || shared) continue;
        b_has = true;
        b_said = b_said || said(q, pair);
    }
    return a_said && b_has && !b_said;
}

// Whether a reading's doubts leave it alike: only common words the question
// leaves unsaid that tell it from a sibling ("index"), which c0 fits no
// better. An unsaid surname ("Burk") is a method the question does not name.
bool only_unsaid_common_words(const AskIndex& index, const CandidateReading& r) {
    return std::all_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) {
        return d.kind == DoubtKind::UnsaidSiblingWord && !index.proper_names.contains(d.word);
    });
}

}  // namespace

std::vector<std::string> alike_readings(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                                        std::span<const CandidateReading> readings, const CandidateReading& c0) {
    std::vector<std::string> out;
    const Procedure* p0 = pack.find_procedure(c0.key);
    const std::optional<std::size_t> at0 = capability_position(index, c0.key);
    if (!p0 || !at0 || tokens.empty()) return out;
    const std::vector<std::string> words = known_words(index, tokens);
    const std::vector<std::string> values0 = stated_values(*p0, c0);
    const Written q = written_words(tokens);
    const NameParts name0 = name_parts(*p0);
    for (const CandidateReading& r : readings) {
        // Any other doubt is a word that fits it less, or a value it reads otherwise.
        if (r.key == c0.key || r.unread != 0 || !only_unsaid_common_words(index, r) || r.score < kNear * c0.score) continue;
        if (std::find(out.begin(), out.end(), r.key) != out.end()) continue;
        const Procedure* p = pack.find_procedure(r.key);
        const std::optional<std::size_t> at = capability_position(index, r.key);
        if (!p || !at || !needs_only_choices(*p, r) || stated_values(*p, r) != values0) continue;
        if (!r.target) continue;
        const bool holds_as_many = std::all_of(words.begin(), words.end(), [&](const std::string& w) {
            return !capability_has_word(index, *at0, w) || capability_has_word(index, *at, w);
        });
        const NameParts name = name_parts(*p);
        // A question that names r apart asks for it at least as much as for c0.
        if (!holds_as_many || named_apart(index, q, name0, name) || eponym_of_one(index, q, name0, name)) continue;
        out.push_back(r.key);
    }
    return out;
}

}  // namespace qo
