// Readings alike to the one to be answered: scored near it, doubted at most
// for common words unsaid that tell them from a sibling,
// reading the same stated values into the same inputs (or placing all of
// them only by their order into inputs of their own), needing at most
// choices, naming a result, holding every word of the question it holds,
// and c0 not told apart from it by a word or a surname of its name.
#include "ask/alike_readings.h"

#include <algorithm>

#include "ask/clause_words.h"
#include "ask/form_match.h"
#include "ask/input_reader_state.h"
#include "qo/ask/capability_scoring.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/tokenizer.h"
#include "qo/json/json_writer.h"
#include "qo/text/unicode.h"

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

std::string value_text(const NamedInput& in) { return in.name + "=" + json::to_text(input_to_json(in.value)); }

// The stated values of a reading, but for its choices, as "symbol=JSON"
// texts, sorted.
std::vector<std::string> stated_values(const Procedure& p, const CandidateReading& r) {
    std::vector<std::string> out;
    for (const NamedInput& in : r.inputs) {
        const InputSpec* spec = p.find_input(in.name);
        if (spec && spec->type == "choice") continue;
        out.push_back(value_text(in));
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

// Whether the question writes the input's symbol, of two letters or more,
// as a word: it names where the values go ("sizes 40 and 160").
bool writes_the_symbol(std::span<const Token> tokens, const InputSpec& input) {
    if (input.symbol.size() < 2) return false;
    const std::string symbol = unicode::to_lower(input.symbol);
    return std::any_of(tokens.begin(), tokens.end(),
                       [&](const Token& t) { return t.kind == TokenKind::Word && t.lower == symbol; });
}

// How many numbers a stated value holds: a list its items, a number one.
std::size_t numbers_in(const InputValue& value) {
    const json::Value v = input_to_json(value);
    if (v.is_array()) return v.as_array().size();
    return v.is_number() ? 1 : 0;
}

// Whether r would place every value c0 stated, into number inputs of its
// own, where only the order of the numbers could tell which is which
// ("effective population size for 40 and 160": the sizes of two
// generations, or 40 males and 160 females). Its values are c0's, but for
// those it leaves unread, two or more, one for each number input it needs;
// none of its own words took them. A lone number r leaves unread has no
// order to it: r's words did not fit it.
bool places_the_same_by_order(const Procedure& p0, const CandidateReading& c0, const Procedure& p,
                              const CandidateReading& r, std::span<const Token> tokens) {
    if (r.unread < 2 || !r.doubts.empty()) return false;
    const std::vector<std::string> values0 = stated_values(p0, c0);
    const std::vector<std::string> values = stated_values(p, r);
    if (!std::includes(values0.begin(), values0.end(), values.begin(), values.end())) return false;
    std::size_t left = 0;
    for (const NamedInput& in : c0.inputs) {
        const InputSpec* spec = p0.find_input(in.name);
        if (!spec || spec->type == "choice" || std::binary_search(values.begin(), values.end(), value_text(in))) continue;
        if (writes_the_symbol(tokens, *spec)) return false;  // "sizes 40 and 160"
        left += numbers_in(in.value);
    }
    std::size_t number_needs = 0;
    for (const std::string& n : r.needs) {
        const InputSpec* spec = p.find_input(n);
        if (!spec) return false;
        if (spec->type == "choice") continue;
        if (!input_reader::is_number_type(spec->type)) return false;
        ++number_needs;
    }
    return left == r.unread && number_needs == r.unread;
}

// What the input names written with "=" that c0 reads say to a capability,
// as the words of those inputs' names would ("D = [[...]]" says "distance
// matrix"): a name the question writes once for several siblings weighs
// for each alike, never for one of them alone.
std::vector<ScoredCapability> written_name_scores(const AskIndex& index, const Procedure& p0, std::span<const Token> tokens) {
    std::vector<QueryGroup> groups;
    TextSet taken;
    for (const Token& t : tokens)
        if (t.kind == TokenKind::Word) taken.insert(normalize_word(lower_without_apostrophes(t)));
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word || (tokens[i + 1].text != "=" && tokens[i + 1].text != ":")) continue;
        const InputSpec* input = input_reader::input_named(p0, tokens[i]);
        if (!input) continue;
        for (std::string& w : content_words(input->read_as()))
            if (index.rarity.contains(w) && taken.insert(w).second) groups.push_back({WordMatch{std::move(w), 1.0f}});
    }
    if (groups.empty()) return {};
    return score_capabilities(index, groups);
}

float score_of(std::span<const ScoredCapability> scored, std::size_t at) {
    for (const ScoredCapability& s : scored)
        if (s.capability == at) return s.score;
    return 0.0f;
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
    const std::vector<ScoredCapability> credit = written_name_scores(index, *p0, tokens);
    const float near0 = kNear * (c0.score + score_of(credit, *at0));
    for (const CandidateReading& r : readings) {
        if (r.key == c0.key || std::find(out.begin(), out.end(), r.key) != out.end()) continue;
        const Procedure* p = pack.find_procedure(r.key);
        const std::optional<std::size_t> at = capability_position(index, r.key);
        if (!p || !at || r.score + score_of(credit, *at) < near0) continue;
        // Any other doubt is a word that fits it less, or a value it reads otherwise.
        const bool same_places = r.unread == 0 && only_unsaid_common_words(index, r) && needs_only_choices(*p, r) &&
                                 stated_values(*p, r) == values0;
        if (!same_places && !places_the_same_by_order(*p0, c0, *p, r, tokens)) continue;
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

std::vector<std::string> alike_to_an_untold_reading(const Pack& pack, const AskIndex& index,
                                                    std::span<const CandidateReading> readings,
                                                    const CandidateReading& r) {
    const auto untold = [&](const CandidateReading& c) {
        const Procedure* p = pack.find_procedure(c.key);
        return p && !p->generic && !c.doubts.empty() && only_unsaid_common_words(index, c) && c.unread == 0 &&
               c.needs.empty() && c.target;
    };
    if (!untold(r)) return {};
    const std::vector<std::string> values = stated_values(*pack.find_procedure(r.key), r);
    std::vector<std::string> out;
    for (const CandidateReading& c : readings) {
        if (c.key == r.key || c.score < kNear * r.score) continue;
        const Procedure* p = pack.find_procedure(c.key);
        // A generic sibling is named first ("HWE test ..." of the chi-square test).
        if (p && p->generic && has_doubt(c, DoubtKind::UnsaidSiblingWord)) return {};
        if (untold(c) && stated_values(*p, c) == values) out.push_back(c.key);
    }
    return out;
}

}  // namespace qo
