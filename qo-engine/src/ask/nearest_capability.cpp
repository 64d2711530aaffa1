// The reading of the capability nearest a method no capability computes.
#include "ask/nearest_capability.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "ask/input_value_reader.h"
#include "ask/reader_words.h"
#include "qo/ask/question_reader.h"

namespace qo {

namespace {

// Whether the question gives the method's value ("kcat is 50/s", "kcat =
// 50"): its last word then "is" or "=" and a number. It states the
// quantity, it does not ask for it.
bool stated_as_a_value(std::span<const Token> tokens, const std::string& method) {
    const std::size_t space = method.rfind(' ');
    const std::string last = space == std::string::npos ? method : method.substr(space + 1);
    for (std::size_t k = 0; k + 2 < tokens.size(); ++k)
        if (tokens[k].lower == last && (tokens[k + 1].lower == "is" || tokens[k + 1].text == "=") &&
            tokens[k + 2].kind == TokenKind::Number)
            return true;
    return false;
}

// The nearest capability the reader data give for the method a doubt
// quotes, or none; none too where the question states the method's value.
std::optional<std::string> nearest_of(const Pack& pack, std::span<const Token> tokens, const Doubt& d) {
    if (d.kind != DoubtKind::UnofferedMethod || stated_as_a_value(tokens, d.word)) return std::nullopt;
    const auto it = std::find_if(pack.nearest.begin(), pack.nearest.end(), [&](const auto& n) { return n.first == d.word; });
    if (it == pack.nearest.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> nearest_keys(const Pack& pack, std::span<const Token> tokens,
                                      std::span<const CandidateReading> readings) {
    std::vector<std::string> keys;
    for (const CandidateReading& r : readings)
        for (const Doubt& d : r.doubts)
            if (std::optional<std::string> key = nearest_of(pack, tokens, d);
                key && std::find(keys.begin(), keys.end(), *key) == keys.end())
                keys.push_back(std::move(*key));
    return keys;
}

// Whether two capabilities' names differ by one word each way ("Global
// protein alignment score ..." and "Local protein alignment score ...").
bool named_alike(const AskIndex& index, const std::string& a, const std::string& b) {
    const std::optional<std::size_t> pa = capability_position(index, a);
    const std::optional<std::size_t> pb = capability_position(index, b);
    if (!pa || !pb) return false;
    const std::vector<std::string>& wa = index.name_words[*pa].words;
    const std::vector<std::string>& wb = index.name_words[*pb].words;
    std::vector<std::string> only_a, only_b;
    std::set_difference(wa.begin(), wa.end(), wb.begin(), wb.end(), std::back_inserter(only_a));
    std::set_difference(wb.begin(), wb.end(), wa.begin(), wa.end(), std::back_inserter(only_b));
    return only_a.size() == 1 && only_b.size() == 1;
}

// The words of a method's name: "weighted parsimony" is "weighted", "parsimony".
std::vector<std::string> method_words(const std::string& method) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < method.size()) {
        const std::size_t end = std::min(method.find_first_of(" -", start), method.size());
        if (end > start) words.push_back(method.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Whether the reading doubts, as an unoffered method, one word of a method
// whose nearest capability is its own and whose every word the question
// writes apart ("weighted (Sankoff) parsimony": "weighted" of "weighted
// parsimony", nearest Fitch's).
bool doubts_a_word_of_its_method(const Pack& pack, std::span<const Token> tokens, const CandidateReading& r,
                                 const std::string& key) {
    const auto written = [&](const std::string& word) {
        return std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) { return t.lower == word; });
    };
    return std::any_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) {
        if (d.kind != DoubtKind::UnofferedMethod) return false;
        return std::any_of(pack.nearest.begin(), pack.nearest.end(), [&](const auto& n) {
            if (n.second != key || n.first == d.word) return false;
            const std::vector<std::string> words = method_words(n.first);
            return std::find(words.begin(), words.end(), d.word) != words.end() &&
                   std::all_of(words.begin(), words.end(), written);
        });
    });
}

// A sibling of the nearest reading, taking the same inputs and named alike
// but for the one word of its name the nearest's reading finds foreign
// ("local protein alignment w/ PAM250", nearest the global one), that
// doubts the same method and meets no other foreign word: the question
// names it.
template <class DoubtsFor>
std::optional<const CandidateReading*> sibling_the_question_names(const Pack& pack, const AskIndex& index,
                                                                 std::span<const CandidateReading> readings,
                                                                 const CandidateReading& own, const DoubtsFor& doubts_for) {
    const std::optional<std::size_t> own_at = capability_position(index, own.key);
    const Procedure* p = pack.find_procedure(own.key);
    if (!own_at || !p) return std::nullopt;
    const std::vector<std::string>& own_words = index.name_words[*own_at].words;
    const std::vector<std::string> siblings = signature_keys(index, p->inputs);
    // A foreign word other than the method's own.
    const auto foreign_but_the_method = [](const CandidateReading& r) {
        return std::any_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) {
            return d.kind == DoubtKind::ForeignWord &&
                   std::none_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& m) {
                       return m.kind == DoubtKind::UnofferedMethod && m.word == d.word;
                   });
        });
    };
    for (const CandidateReading& r : readings) {
        if (r.key == own.key || std::find(siblings.begin(), siblings.end(), r.key) == siblings.end() ||
            !named_alike(index, own.key, r.key) || !doubts_for(r, own.key) || foreign_but_the_method(r))
            continue;
        const std::vector<std::string>& words = index.name_words[*capability_position(index, r.key)].words;
        const bool named = std::any_of(own.doubts.begin(), own.doubts.end(), [&](const Doubt& d) {
            return d.kind == DoubtKind::ForeignWord && std::find(words.begin(), words.end(), d.word) != words.end() &&
                   std::find(own_words.begin(), own_words.end(), d.word) == own_words.end();
        });
        if (named) return &r;
    }
    return std::nullopt;
}

bool has_reading(std::span<const CandidateReading> readings, const std::string& key) {
    return std::any_of(readings.begin(), readings.end(), [&](const CandidateReading& r) { return r.key == key; });
}

}  // namespace

void add_nearest_readings(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                          std::vector<CandidateReading>& readings) {
    if (pack.nearest.empty() || readings.empty()) return;
    // The nearest one scores as the least of those read: it is named for
    // the method's sake, never for its words.
    const float least = std::min_element(readings.begin(), readings.end(), [](const auto& a, const auto& b) {
                            return a.score < b.score;
                        })->score;
    for (const std::string& key : nearest_keys(pack, tokens, readings)) {
        const Procedure* p = pack.find_procedure(key);
        if (!p || has_reading(readings, key)) continue;
        CandidateReading r = read_input_values(pack, index, *p, tokens);
        if (r.complete()) continue;  // named for an ask-back only, never answered
        r.score = least;
        readings.push_back(std::move(r));
    }
}

const CandidateReading* nearest_reading(const Pack& pack, const AskIndex& index, std::span<const Token> tokens,
                                        std::span<const CandidateReading> readings) {
    const auto doubts_for = [&](const CandidateReading& r, const std::string& key) {
        return std::any_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) { return nearest_of(pack, tokens, d) == key; });
    };
    for (const std::string& key : nearest_keys(pack, tokens, readings)) {
        const CandidateReading* own = nullptr;
        for (const CandidateReading& r : readings)
            if (r.key == key) own = &r;
        if (!own) continue;
        // Its reading names the method as its own ("Weir & Cockerham theta"
        // of FST, which writes Weir and Cockerham) or doubts it, or a word of
        // another method it is nearest ("weighted (Sankoff) parsimony").
        const auto other = std::find_if(own->doubts.begin(), own->doubts.end(),
                                        [](const Doubt& d) { return d.kind == DoubtKind::UnofferedMethod; });
        if (other == own->doubts.end() || doubts_for(*own, key) || doubts_a_word_of_its_method(pack, tokens, *own, key))
            return sibling_the_question_names(pack, index, readings, *own, doubts_for).value_or(own);
        // Its reading doubting another method the question names
        // ("Smith-Waterman ... PAM250" of the global protein alignment):
        // a sibling taking the same inputs that computes that one and
        // doubts this one.
        const Procedure* p = pack.find_procedure(key);
        if (!p) continue;
        const std::vector<std::string> siblings = signature_keys(index, p->inputs);
        for (const CandidateReading& r : readings) {
            if (r.key == key || std::find(siblings.begin(), siblings.end(), r.key) == siblings.end() ||
                !named_alike(index, key, r.key))
                continue;
            const bool computes_other = std::none_of(r.doubts.begin(), r.doubts.end(), [&](const Doubt& d) {
                return d.kind == DoubtKind::UnofferedMethod && d.word == other->word;
            });
            if (computes_other && doubts_for(r, key)) return &r;
        }
    }
    return nullptr;
}

}  // namespace qo
