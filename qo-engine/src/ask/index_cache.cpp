// The process-wide cache of question indexes and the pack fingerprint that
// keys it.
//
// The lock is held only to search the cache or to append to it, never while
// an index is built: a thread whose index is cached is never held up by a
// build. Two threads that miss at once both build; both entries are kept and
// later lookups find the older one. Handles are shared_ptrs, so an index
// dropped from the cache lives on while anyone still holds it.
#include <deque>
#include <mutex>

#include "qo/ask/ask_index.h"
#include "ask/siphash.h"

namespace qo {

namespace {

constexpr std::size_t max_cached_indexes = 64;

constexpr uint8_t separator = 0xFF;

struct CacheEntry {
    const Pack* pack;  // the pack's identity is its address
    uint64_t fingerprint;
    std::shared_ptr<const AskIndex> index;
};

struct IndexCache {
    std::mutex lock;
    std::deque<CacheEntry> entries;  // oldest first
};

// Never destroyed, so a thread still searching at exit finds it intact.
IndexCache& cache() {
    static IndexCache* instance = new IndexCache;
    return *instance;
}

}  // namespace

uint64_t pack_fingerprint(const Pack& pack) {
    SipHash13 h;
    h.update(pack.model);
    h.update_byte(separator);
    h.update(pack.version);
    h.update_byte(separator);
    h.update_u64(pack.forms.size());
    for (const Formula& f : pack.formulas) {
        h.update(f.key);
        h.update_byte(separator);
    }
    for (const Procedure& p : pack.procedures) {
        h.update(p.key);
        h.update_byte(separator);
        h.update(p.name);
        h.update_byte(separator);
        h.update_u64(p.templates.size());
        h.update_u64(p.inputs.size());
    }
    return h.finish();
}

std::shared_ptr<const AskIndex> ask_index(const Pack& pack) {
    const uint64_t fingerprint = pack_fingerprint(pack);
    IndexCache& c = cache();
    {
        std::lock_guard guard(c.lock);
        for (const CacheEntry& e : c.entries)
            if (e.pack == &pack && e.fingerprint == fingerprint) return e.index;
    }
    auto index = std::make_shared<const AskIndex>(build_ask_index(pack));
    std::shared_ptr<const AskIndex> evicted;  // freed after the lock is released
    std::lock_guard guard(c.lock);
    if (c.entries.size() >= max_cached_indexes) {
        evicted = std::move(c.entries.front().index);
        c.entries.pop_front();
    }
    c.entries.push_back({&pack, fingerprint, index});
    return index;
}

namespace detail {

std::size_t ask_index_cache_size() {
    IndexCache& c = cache();
    std::lock_guard guard(c.lock);
    return c.entries.size();
}

}  // namespace detail

}  // namespace qo
