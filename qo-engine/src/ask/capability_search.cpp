// rank_capabilities:
//
//   query -> query words (first 200 characters, 12 words)
//         -> query groups (similar_words of each word and of its hyphen pieces)
//         -> score_capabilities -> name, key and name-substring bonuses
//         -> sort -> hits with snippets -> compact JSON
#include <algorithm>
#include <cmath>

#include "qo/ask/capability_search.h"
#include "ask/question_chars.h"
#include "ask/question_words.h"
#include "ask/tokenizer.h"
#include "qo/core/number_format.h"
#include "qo/json/json_writer.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// Multiplied by the average similarity over the words of the name, so a name matched in full by
// exact words gains 3.
constexpr float name_match_bonus = 3.0f;
constexpr float key_bonus = 10.0f;
constexpr float name_substring_bonus = 3.0f;
constexpr std::size_t name_substring_min_chars = 3;

std::vector<std::string> query_words(std::string_view q200) {
    std::vector<std::string> words;
    for (const Token& t : tokenize(q200)) {
        if (t.kind != TokenKind::Word) continue;
        // Stop words are still counted towards the word limit here, since they are dropped only
        // later, in query_groups.
        words.push_back(without_apostrophes(t.lower));
        if (words.size() == search_max_query_words) break;
    }
    return words;
}

std::vector<QueryGroup> query_groups(const AskIndex& index, const std::vector<std::string>& words, bool typing) {
    std::vector<QueryGroup> groups;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string& word = words[k];
        // The last word may be unfinished while the query does not end in white space. It is then
        // kept even if it reads as a stop word, and similar_words is told so.
        const bool last = k + 1 == words.size() && typing;
        if (is_stop_word(word) && !last) continue;
        groups.push_back(similar_words(index.vocabulary, index.vocabulary_lookup, normalize_word(word), last));
        // A hyphenated word gives a group for the whole and further groups for its pieces, and
        // each of them adds to the score.
        if (word.find('-') == std::string::npos) continue;
        std::string_view rest = word;
        while (true) {
            const std::size_t cut = rest.find('-');
            const std::string_view piece = rest.substr(0, cut);
            // The length is in bytes, so "p-value" gives a group for "value" but none for "p".
            // Pieces are never treated as unfinished words.
            if (piece.size() >= 2)
                groups.push_back(similar_words(index.vocabulary, index.vocabulary_lookup, normalize_word(piece), false));
            // The piece after the last hyphen has been handled by now, because substr with npos
            // took all that remained.
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
    }
    return groups;
}

// The best similarity with which any group matched `word`; 0 when none did.
float best_similarity(const std::vector<QueryGroup>& groups, std::string_view word) {
    float best = 0.0f;
    for (const QueryGroup& group : groups)
        for (const WordMatch& m : group)
            if (m.word == word) best = std::max(best, m.similarity);
    return best;
}

// Changes the score in place, so the caller has to sort again afterwards. It expects q trimmed and
// in lower case, as it is compared with lowered keys and names.
void add_bonuses(const AskIndex& index, const std::vector<QueryGroup>& groups, std::string_view q,
                 ScoredCapability& s) {
    const IndexedCapability& cap = index.capabilities[s.capability];
    const NameWords& names = index.name_words[s.capability];
    if (!names.words.empty() && !groups.empty()) {
        float sum = 0.0f;
        // A two-word name matched with similarities 1 and 0.5 gains 3 * 1.5 / 2 = 2.25. A word
        // that no group matched adds 0 but still counts in the divisor.
        for (const std::string& x : names.words) sum = sum + best_similarity(groups, x);
        s.score = s.score + (name_match_bonus * sum) / static_cast<float>(names.words.size());
    }
    if (q.empty()) return;
    // Lets a key be typed with spaces: "allele freq" equals the key "allele_freq".
    std::string underscored(q);
    std::replace(underscored.begin(), underscored.end(), ' ', '_');
    // The whole key outranks a part of the name, and only one of the two bonuses is given. Queries
    // under three characters get no substring bonus, as they would occur in too many names.
    if (underscored == unicode::to_lower(cap.key)) {
        s.score = s.score + key_bonus;
    } else if (utf8::length(q) >= name_substring_min_chars &&
               unicode::to_lower(cap.name).find(q) != std::string::npos) {
        s.score = s.score + name_substring_bonus;
    }
}

bool mentions_any(const std::vector<std::string>& snippet_words, const TextSet& matched) {
    return std::any_of(snippet_words.begin(), snippet_words.end(),
                       [&](const std::string& w) { return matched.contains(w); });
}

// Takes the first snippet holding a matched word and falls back to the method text. The snippets
// and snippet_words lists are read by the same index, so they must stay parallel.
std::string snippet_for(const IndexedCapability& cap, const TextSet& matched) {
    std::string_view text = cap.method;
    if (!matched.empty()) {
        for (std::size_t i = 0; i < cap.snippets.size(); ++i) {
            if (mentions_any(cap.snippet_words[i], matched)) {
                text = cap.snippets[i];
                break;
            }
        }
    }
    // The limit counts characters, and turning it into a byte offset keeps the cut from splitting
    // a multi-byte character. The ellipsis comes on top of the limit.
    const std::size_t cut = utf8::byte_offset(text, search_snippet_chars);
    if (cut >= text.size()) return std::string(text);
    return std::string(text.substr(0, cut)) + "\u2026";
}

}  // namespace

std::vector<SearchHit> search_capabilities(const AskIndex& reader_index, std::string_view query, std::size_t limit) {
    // Search ranks by the pack's own texts, never by the reader's words.
    const AskIndex& index = search_view(reader_index);
    const std::u32string chars = ask_text::decode_chars(query, search_max_query_chars);
    const std::string q200 = ask_text::encode_chars(chars);
    // Read from the untrimmed characters, because trailing white space is what marks the last word
    // as finished: "link" is still being typed, "link " is not.
    const bool typing = chars.empty() || !unicode::is_white_space(chars.back());
    const std::vector<QueryGroup> groups = query_groups(index, query_words(q200), typing);
    const std::string q = unicode::to_lower(unicode::trim_white_space(q200));

    // Bonuses only reorder capabilities that already have a base score. A query that leaves no
    // groups, such as a lone stop word followed by a space, gives no hits.
    std::vector<ScoredCapability> results = score_capabilities(index, groups);
    for (ScoredCapability& s : results) add_bonuses(index, groups, q, s);
    sort_by_score(index, results);

    // Holds the similar words as well as the typed ones, so a misspelt query can still pick a
    // fitting snippet.
    TextSet matched;
    for (const QueryGroup& group : groups)
        for (const WordMatch& m : group) matched.insert(m.word);

    std::vector<SearchHit> hits;
    // The cut comes after the final sort, so the limit keeps the best hits.
    const std::size_t count = std::min(limit, results.size());
    hits.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const IndexedCapability& cap = index.capabilities[results[k].capability];
        hits.push_back({cap.key, cap.name, cap.kind, cap.topic, results[k].score, snippet_for(cap, matched)});
    }
    return hits;
}

json::Value search_hit_json(const SearchHit& hit) {
    json::Value object = json::Value::object();
    object.set("key", json::Value::string(hit.key));
    object.set("name", json::Value::string(hit.name));
    object.set("kind", json::Value::string(hit.kind));
    object.set("topic", json::Value::string(hit.topic));
    // Three decimals, halves away from zero (std::round), from the float
    // widened to double: the shown score is the float's own value rounded.
    const double rounded = std::round(static_cast<double>(hit.score) * 1000.0) / 1000.0;
    // JSON has no infinity or NaN, so such a score is written as null. Rounding touches only the
    // shown text: hits that print the same score may still differ in rank.
    object.set("score", std::isfinite(rounded) ? json::Value::number_text(json_double_text(rounded)) : json::Value::null());
    object.set("snippet", json::Value::string(hit.snippet));
    return object;
}

std::string search_hits_text(const std::vector<SearchHit>& hits) {
    // Keeps the order of the hits, and no hits give an empty array.
    json::Value array = json::Value::array();
    for (const SearchHit& hit : hits) array.push_back(search_hit_json(hit));
    return json::to_text(array);
}

std::string rank_capabilities(const AskIndex& index, std::string_view query, std::size_t limit) {
    return search_hits_text(search_capabilities(index, query, limit));
}

std::string rank_capabilities(const Pack& pack, std::string_view query, std::size_t limit) {
    // Holding the shared pointer keeps the index alive until the text is built.
    const std::shared_ptr<const AskIndex> index = ask_index(pack);
    return rank_capabilities(*index, query, limit);
}

}  // namespace qo
