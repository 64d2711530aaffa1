// search_capabilities: left-trim -> cache lookup -> rank_capabilities (no
// lock held) -> hits_from_ranking -> cache store.
#include <algorithm>
#include <mutex>

#include "qo/ask/capability_search.h"
#include "qo/expr/json_number.h"
#include "qo/json/json_reader.h"
#include "orvane/lib/pack_registration.h"
#include "model/json_members.h"
#include "orvane/model_id.h"
#include "search/search_internals.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel {
namespace {

// Turns typed text into capability hits and keeps the latest result in one process-wide slot. A
// search strips leading white space, compares the remaining text and the limit with the slot, and
// on a miss has the engine rank, turns its JSON into sorted hits and stores a copy. An entry is
// built whole and replaced whole under the mutex, so a reader cannot get one query's text with
// another's hits.
struct SearchCacheEntry {
    std::string query;
    std::size_t limit = 0;
    std::vector<CapabilityHit> hits;
};

// One entry for the process. The mutex guards only comparing, copying and
// replacing it, never a search, so searches on several threads run at once
// and the later store wins.
struct SearchCache {
    std::mutex mutex;
    std::optional<SearchCacheEntry> entry;
};

SearchCache& search_cache() {
    static SearchCache cache;
    return cache;
}

// Decoding moves `next` past one character, and `begin` follows only if that character was white
// space, so the cut falls between characters even when they take several bytes.
std::string_view trim_leading_white_space(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!qo::unicode::is_white_space(qo::utf8::decode(text, next))) break;
        begin = next;
    }
    return text.substr(begin);
}

// Ties fall to model and then key: two hits of one model scoring 0.5 with keys "b" and "a" come
// out as "a", "b".
bool ranks_before(const CapabilityHit& a, const CapabilityHit& b) {
    if (b.score < a.score) return true;
    if (a.score < b.score) return false;
    if (a.model != b.model) return a.model < b.model;
    return a.key < b.key;
}

}  // namespace

std::vector<CapabilityHit> hits_from_ranking(std::string_view ranking, std::size_t limit) {
    std::vector<CapabilityHit> hits;
    auto parsed = qo::json::parse_json(ranking);
    // A ranking that cannot be parsed looks the same to the caller as one without matches.
    if (!parsed || !parsed->is_array()) return hits;
    for (const qo::json::Value& item : parsed->as_array()) {
        const std::string* key = text_member(item, "key");
        if (key == nullptr) continue;
        const qo::json::Value* score = item.find("score");
        const std::optional<double> number = score != nullptr ? qo::finite_json_number(*score) : std::nullopt;
        hits.push_back(capability_hit(orvane::kModelId, *key, text_or_empty(item, "name"),
                                      text_or_empty(item, "topic"), number ? static_cast<float>(*number) : 0.0f));
    }
    std::stable_sort(hits.begin(), hits.end(), ranks_before);
    // Cutting after the sort drops the lowest hits whatever order the ranking came in.
    if (hits.size() > limit) hits.resize(limit);
    return hits;
}

std::optional<std::pair<std::string, std::size_t>> cached_search_query() {
    SearchCache& cache = search_cache();
    std::lock_guard lock(cache.mutex);
    if (!cache.entry) return std::nullopt;
    return std::pair{cache.entry->query, cache.entry->limit};
}

std::vector<CapabilityHit> search_capabilities(std::string_view query, std::size_t limit) {
    // Trailing white space stays: it tells the engine the last word is
    // complete, which changes the ranking.
    const std::string_view q = trim_leading_white_space(query);
    // A blank query returns before the cache is touched, so the previous entry survives.
    if (qo::unicode::trim_white_space(q).empty()) return {};
    SearchCache& cache = search_cache();
    {
        std::lock_guard lock(cache.mutex);
        if (cache.entry && cache.entry->query == q && cache.entry->limit == limit) return cache.entry->hits;
    }
    orvane::init_pack();
    std::vector<CapabilityHit> hits = hits_from_ranking(qo::rank_capabilities(orvane::pack(), q, limit), limit);
    {
        std::lock_guard lock(cache.mutex);
        // An empty result is stored too, so repeating a fruitless query does not rank again.
        cache.entry = SearchCacheEntry{std::string(q), limit, hits};
    }
    return hits;
}

}  // namespace qorvel
