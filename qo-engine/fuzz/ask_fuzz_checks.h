// The properties every text must keep through the question readers, shared
// by the libFuzzer harness (ask_fuzz.cpp) and the engine tests that stand in
// for it: tokens within their caps, well-formed UTF-8 everywhere, number
// lists within their limits, and a search reply that is a ranked JSON array
// of well-formed hits. A check returns the first broken property, or none.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qo/ask/capability_search.h"
#include "qo/ask/documented_form.h"
#include "ask/decimal_text.h"
#include "ask/form_match.h"
#include "ask/number_list.h"
#include "ask/question_units.h"
#include "ask/question_words.h"
#include "ask/tokenizer.h"
#include "qo/json/json_reader.h"
#include "qo/pack/pack_loader.h"
#include "qo/text/utf8.h"

namespace qo::ask_fuzz {

// A small pack with a formula, procedures, and documented forms of every
// slot kind, so that matching and search have something to find.
inline const Pack& fuzz_pack() {
    // A function-local static, so the pack is parsed on the first call and shared by every later
    // input.
    static const Pack pack = [] {
        auto loaded = load_pack(R"({
          "model": "fuzz", "version": "1",
          "kinds": {"number": {"unit": "1", "dim": ["0","0","0","0","0","0","0","0"]},
                    "speed": {"unit": "m/s", "dim": ["0","1","-1"]}},
          "relations": [{"key": "fx_motion", "name": "Uniform motion", "family": "kinematics",
            "order": ["v"], "symbols": {"v": {"kind": "speed", "desc": "speed"}},
            "forms": {}, "residual_terms": [], "residual_bounded": []}],
          "procedures": [
            {"key": "bio_gc_content", "name": "GC content", "topic": "sequences",
             "keywords": ["guanine", "cytosine-rich"], "templates": ["GC content of ATGC?"],
             "inputs": [{"symbol": "seq", "kind": "number", "type": "text", "meaning": "DNA sequence"}],
             "method": "count G and C"},
            {"key": "bio_ace", "name": "ACE species richness estimator", "topic": "ecology",
             "inputs": [{"symbol": "counts", "kind": "number", "type": "vector"},
                        {"symbol": "rare_threshold", "kind": "number", "type": "integer"}],
             "method": "abundance-based coverage estimator"},
            {"key": "bio_theta", "name": "Watterson \u03b8", "keywords": ["\u03bc", "segregating sites"],
             "method": "theta = S / a_n"}],
          "forms": [
            {"q": "counts = [1, 2, 3], rare_threshold = 10", "outcome": "SOLVED", "key": "bio_ace",
             "inputs": {"counts": "1, 2, 3", "rare_threshold": 10},
             "checks": [{"q": "counts = [2, 2, 3], rare_threshold = 10",
                         "inputs": {"counts": "2, 2, 3", "rare_threshold": 10}},
                        {"q": "counts = [1, 2, 3], rare_threshold = 12",
                         "inputs": {"counts": "1, 2, 3", "rare_threshold": 12}}]},
            {"q": "37 % of [1, 8, 3] at 2 min in 7 mL", "outcome": "SOLVED", "key": "bio_ace",
             "inputs": {"f": 0.37, "x": 8, "t": 120, "c": "7 mL"}},
            {"q": "a car at 72 km/h", "outcome": "SOLVED", "key": "fx_motion", "inputs": {"v": {"si": 20}},
             "checks": [{"q": "a car at 36 km/h", "inputs": {"v": {"si": 10}}}]},
            {"q": "What is the GC content?", "outcome": "NEEDS_INPUT"}]})");
        return loaded ? std::move(*loaded) : Pack{};
    }();
    return pack;
}

// Returns at the first broken property. The order matters: the test for empty text must precede
// the look at the first character of a group.
inline std::optional<std::string> check_tokens(const std::vector<Token>& tokens) {
    if (tokens.size() > tokenize_max_tokens) return "more tokens than the cap";
    for (const Token& t : tokens) {
        if (t.text.empty()) return "an empty token";
        if (!utf8::valid(t.text) || !utf8::valid(t.lower)) return "a token that is not UTF-8";
        // NaN stands for no value, so a token that is not a number has to carry it.
        if (t.kind != TokenKind::Number && !std::isnan(t.value)) return "a value on the wrong kind of token";
        // Only a power of ten that is not whole ("3 x 10^2.5") leaves a number without a value.
        if (t.kind == TokenKind::Number && std::isnan(t.value) && ask_text::is_decimal_literal(t.text))
            return "a decimal number without its value";
        if (t.kind == TokenKind::Symbol && utf8::length(t.text) != 1) return "a symbol of several characters";
        if (t.kind == TokenKind::Group && t.text.front() != '[' && t.text.front() != '(') return "a group without bracket";
    }
    return std::nullopt;
}

// A text that is no list passes; only a list that was read must be an array of at most
// max_list_items.
inline std::optional<std::string> check_list(std::string_view text) {
    const auto list = read_number_list(text);
    if (list && (!list->is_array() || list->size() > max_list_items)) return "a list beyond its limits";
    return std::nullopt;
}

// Checks the search twice: the JSON reply for its shape, then the hits themselves for their order.
// An empty reply passes both.
inline std::optional<std::string> check_search(const AskIndex& index, std::string_view text) {
    const std::string reply = rank_capabilities(index, text, 60);
    const auto parsed = json::parse_json(reply);
    if (!parsed || !parsed->is_array()) return "a search reply that is not a JSON array";
    if (parsed->size() > 60) return "more hits than the limit";
    // The exact order of the keys in each hit. It is compared by position, so a reordered reply
    // fails even with all six present.
    static constexpr const char* keys[] = {"key", "name", "kind", "topic", "score", "snippet"};
    for (const json::Value& hit : parsed->as_array()) {
        // Guards the indexing below, which reads six members of the object.
        if (hit.size() != 6) return "a hit without its six keys";
        for (std::size_t i = 0; i < 6; ++i)
            if (hit.as_object()[i].key != keys[i]) return "hit keys out of order";
        // The lookup can be dereferenced because the loop above has already found the snippet key.
        // The length is in characters, with one allowed beyond the cap.
        if (utf8::length(hit.find("snippet")->as_string()) > search_snippet_chars + 1) return "a long snippet";
    }
    const auto hits = search_capabilities(index, text, 60);
    // Starts at 1 to compare each hit with the one before; equal scores are allowed.
    for (std::size_t i = 1; i < hits.size(); ++i)
        if (hits[i - 1].score < hits[i].score) return "hits out of score order";
    return std::nullopt;
}

// Every check for one input text.
inline std::optional<std::string> check_text(std::string_view text) {
    // This vector has to live until the end of the function, since the span passed to the form
    // matching points into it.
    const std::vector<Token> tokens = tokenize(text);
    if (auto failure = check_tokens(tokens)) return failure;
    for (const std::string& w : content_words(text))
        if (!utf8::valid(w) || w.empty()) return "a content word that is empty or not UTF-8";
    // The list reader gets the whole text first and then each bracketed group, so it meets both
    // arbitrary input and text that already looks like a list.
    if (auto failure = check_list(text)) return failure;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Group)
            if (auto failure = check_list(tokens[i].text)) return failure;
        // A number without a unit is fine. A unit that was read must cover at least one token and
        // at most max_unit_tokens.
        if (tokens[i].kind == TokenKind::Number)
            if (auto unit = read_unit_after(tokens, i); unit && (unit->count == 0 || unit->count > max_unit_tokens))
                return "a unit of a wrong length";
    }
    const auto index = ask_index(fuzz_pack());
    // A half-open range of token indices; start equal to end is an empty question and is allowed.
    const auto [start, end] = question_span(tokens);
    // Has to come before the span is made: with start above end the unsigned difference would wrap
    // to a huge length.
    if (start > end || end > tokens.size()) return "a span outside the tokens";
    const std::span<const Token> span(tokens.data() + start, end - start);
    // Every form is tried, not just the first that fits. No match is a valid result, but a match
    // must fill each slot of its form exactly once.
    for (const DocumentedForm& form : index->forms) {
        const auto inputs = match_form(form, span);
        if (inputs && inputs->size() != form.slots.size()) return "a match without one input per slot";
    }
    // The search runs on the raw text and comes last, so its verdict is the result once all the
    // other checks have passed.
    return check_search(*index, text);
}

}  // namespace qo::ask_fuzz
