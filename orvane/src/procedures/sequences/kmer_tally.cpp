// k-mer tallies: packed words counted in an array or sorted, or windows
// ranked by prefix doubling.
//
//   tally_kmers -> tally_kmers_packed -> count_in_array | sort_keyed (radix)
//               -> tally_kmers_ranked -> initial_ranks (packed, sorted)
//                                     -> combine_ranks (doubling steps)
#include "procedures/sequences/kmer_tally.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace orvane::detail {

namespace {

// A before C before G before T (or U): the order of the letters' bytes.
uint32_t base_code(char c) {
    switch (c) {
        case 'A': return 0;
        case 'C': return 1;
        case 'G': return 2;
        default: return 3;  // T or U: a text holds only one of them
    }
}

struct KeyedIndex {
    uint64_t key;
    uint32_t index;
};

// Working arrays kept by each thread between tallies: a tally and its replay
// run back to back on one thread, and fresh megabyte arrays would cost more
// than the counting itself.
struct Scratch {
    std::vector<KeyedIndex> windows, spare;
    std::vector<uint32_t> counts, order, rank, next;
    std::vector<uint32_t> bucket;
    std::vector<size_t> first_start;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// ---------------------------------------------------------------------------
// Packed words

// The packed word of every window, in window order.
void packed_windows(std::string_view text, size_t k, std::vector<KeyedIndex>& windows) {
    const uint64_t mask = k >= 32 ? ~uint64_t{0} : (uint64_t{1} << (2 * k)) - 1;
    windows.clear();
    uint64_t key = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        key = ((key << 2) | base_code(text[i])) & mask;
        if (i + 1 >= k) windows.push_back({key, static_cast<uint32_t>(i + 1 - k)});
    }
}

std::string unpack(uint64_t key, size_t k, char last_letter) {
    const char letters[4] = {'A', 'C', 'G', last_letter};
    std::string word(k, 'A');
    for (size_t i = k; i-- > 0; key >>= 2) word[i] = letters[key & 3];
    return word;
}

// Stable LSD radix sort by the low `bits` bits of the keys, 11 bits a pass.
void sort_keyed(std::vector<KeyedIndex>& items, unsigned bits) {
    constexpr unsigned digit = 11;
    std::vector<KeyedIndex>& other = scratch().spare;
    other.resize(items.size());
    std::vector<uint32_t>& bucket = scratch().bucket;
    bucket.resize((1u << digit) + 1);
    for (unsigned shift = 0; shift < bits; shift += digit) {
        std::fill(bucket.begin(), bucket.end(), 0);
        for (const KeyedIndex& item : items) ++bucket[((item.key >> shift) & ((1u << digit) - 1)) + 1];
        for (size_t b = 1; b < bucket.size(); ++b) bucket[b] += bucket[b - 1];
        for (const KeyedIndex& item : items) other[bucket[(item.key >> shift) & ((1u << digit) - 1)]++] = item;
        items.swap(other);
    }
}

// The tally of words given by count in increasing key order; the first
// word with the highest count is the alphabetically first.
class TallyBuilder {
public:
    void add(uint64_t key, int64_t count) {
        ++t_.distinct;
        if (count > t_.max_count) {
            t_.max_count = count;
            t_.leaders = 0;
            best_ = key;
        }
        if (count == t_.max_count) ++t_.leaders;
    }
    KmerTally finish(size_t k, char last_letter) {
        t_.most_frequent = unpack(best_, k, last_letter);
        return std::move(t_);
    }

private:
    KmerTally t_;
    uint64_t best_ = 0;
};

KmerTally count_in_array(const std::vector<KeyedIndex>& windows, size_t k, char last_letter) {
    std::vector<uint32_t>& counts = scratch().counts;
    counts.assign(size_t{1} << (2 * k), 0);
    for (const KeyedIndex& w : windows) ++counts[w.key];
    TallyBuilder tally;
    for (size_t key = 0; key < counts.size(); ++key)
        if (counts[key] != 0) tally.add(key, counts[key]);
    return tally.finish(k, last_letter);
}

KmerTally count_sorted(std::vector<KeyedIndex>& windows, size_t k, char last_letter) {
    sort_keyed(windows, static_cast<unsigned>(2 * k));
    TallyBuilder tally;
    for (size_t run = 0; run < windows.size();) {
        size_t end = run + 1;
        while (end < windows.size() && windows[end].key == windows[run].key) ++end;
        tally.add(windows[run].key, static_cast<int64_t>(end - run));
        run = end;
    }
    return tally.finish(k, last_letter);
}

char last_letter_of(std::string_view text) { return text.find('U') != std::string_view::npos ? 'U' : 'T'; }

// ---------------------------------------------------------------------------
// Ranks by prefix doubling

// The windows of `length` letters (length <= 32) in alphabetical order, and
// their dense ranks, from their packed words.
void initial_ranks(std::string_view text, size_t length, std::vector<uint32_t>& order, std::vector<uint32_t>& rank,
                   uint32_t& rank_count) {
    std::vector<KeyedIndex>& windows = scratch().windows;
    packed_windows(text, length, windows);
    sort_keyed(windows, static_cast<unsigned>(2 * length));
    order.resize(windows.size());
    rank.resize(windows.size());
    uint32_t r = 0;
    for (size_t j = 0; j < windows.size(); ++j) {
        if (j > 0 && windows[j].key != windows[j - 1].key) ++r;
        order[j] = windows[j].index;
        rank[windows[j].index] = r;
    }
    rank_count = r + 1;
}

// One doubling step: from the order and ranks of the windows of length
// `from` to those of length `to` (from < to <= 2 * from). Window i is the
// pair (rank[i], rank[i + to - from]). Walking the old order and stepping
// back by the shift lists the new windows by their second half; a stable
// counting sort by the first half then orders them fully.
void combine_ranks(std::vector<uint32_t>& order, std::vector<uint32_t>& rank, uint32_t& rank_count, size_t from,
                   size_t to) {
    Scratch& work = scratch();
    const size_t shift = to - from;
    const size_t windows = rank.size() - shift;
    std::vector<uint32_t>& by_second = work.next;
    by_second.clear();
    for (uint32_t j : order)
        if (j >= shift) by_second.push_back(static_cast<uint32_t>(j - shift));
    std::vector<uint32_t>& bucket = work.counts;
    bucket.assign(rank_count + 1, 0);
    for (uint32_t i : by_second) ++bucket[rank[i] + 1];
    for (size_t r = 1; r < bucket.size(); ++r) bucket[r] += bucket[r - 1];
    order.resize(windows);
    for (uint32_t i : by_second) order[bucket[rank[i]]++] = i;
    std::vector<uint32_t>& next = work.next;  // by_second is no longer needed
    next.resize(windows);
    uint32_t r = 0;
    for (size_t j = 0; j < windows; ++j) {
        const uint32_t i = order[j];
        if (j > 0) {
            const uint32_t p = order[j - 1];
            if (rank[i] != rank[p] || rank[i + shift] != rank[p + shift]) ++r;
        }
        next[i] = r;
    }
    rank.swap(next);
    rank.resize(windows);
    rank_count = r + 1;
}

}  // namespace

KmerTally tally_kmers_packed(std::string_view text, size_t k) {
    std::vector<KeyedIndex>& windows = scratch().windows;
    packed_windows(text, k, windows);
    // An array of 4^k counts pays while it is not much larger than the text.
    if ((size_t{1} << (2 * std::min<size_t>(k, 20))) <= std::max<size_t>(1024, 4 * windows.size()))
        return count_in_array(windows, k, last_letter_of(text));
    return count_sorted(windows, k, last_letter_of(text));
}

KmerTally tally_kmers_ranked(std::string_view text, size_t k) {
    Scratch& work = scratch();
    size_t length = std::min<size_t>(k, 32);
    uint32_t rank_count = 0;
    initial_ranks(text, length, work.order, work.rank, rank_count);
    while (length < k) {
        const size_t next_length = std::min(2 * length, k);
        combine_ranks(work.order, work.rank, rank_count, length, next_length);
        length = next_length;
    }
    const std::vector<uint32_t>& rank = work.rank;
    std::vector<uint32_t>& counts = work.counts;
    counts.assign(rank_count, 0);
    std::vector<size_t>& first_start = work.first_start;
    first_start.resize(rank_count);
    for (size_t i = 0; i < rank.size(); ++i)
        if (counts[rank[i]]++ == 0) first_start[rank[i]] = i;
    KmerTally t;
    size_t best = 0;
    t.distinct = rank_count;
    for (uint32_t r = 0; r < rank_count; ++r) {
        if (counts[r] > t.max_count) {
            t.max_count = counts[r];
            t.leaders = 0;
            best = first_start[r];
        }
        if (counts[r] == t.max_count) ++t.leaders;
    }
    t.most_frequent = std::string(text.substr(best, k));
    return t;
}

KmerTally tally_kmers(std::string_view text, size_t k) {
    return k <= 32 ? tally_kmers_packed(text, k) : tally_kmers_ranked(text, k);
}

}  // namespace orvane::detail
