// SipHash-1-3 (one compression round, three finalisation rounds) with a
// 128-bit key and a 64-bit result, fed incrementally.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qo {

class SipHash13 {
public:
    explicit SipHash13(uint64_t k0 = 0, uint64_t k1 = 0);

    void update(std::string_view bytes);
    void update_byte(uint8_t byte);
    // Eight bytes, least significant first.
    void update_u64(uint64_t value);

    uint64_t finish() const;

private:
    uint64_t v0_, v1_, v2_, v3_;
    uint64_t tail_ = 0;        // bytes not yet compressed, least significant first
    std::size_t tail_len_ = 0;
    uint64_t total_ = 0;       // every byte fed so far

    void compress(uint64_t m);
};

}  // namespace qo
