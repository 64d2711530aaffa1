// SipHash-1-3 with a 128-bit key, fed incrementally.
#include "ask/siphash.h"

#include <bit>

namespace qo {

namespace {

// Mixes the four state words in place; compress runs it once per 8-byte word and finish three
// times at the end, the 1 and 3 of the name.
void sip_round(uint64_t& v0, uint64_t& v1, uint64_t& v2, uint64_t& v3) {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
}

}  // namespace

SipHash13::SipHash13(uint64_t k0, uint64_t k1)
    : v0_(k0 ^ 0x736f6d6570736575ull),
      v1_(k1 ^ 0x646f72616e646f6dull),
      v2_(k0 ^ 0x6c7967656e657261ull),
      v3_(k1 ^ 0x7465646279746573ull) {}

void SipHash13::compress(uint64_t m) {
    v3_ ^= m;
    sip_round(v0_, v1_, v2_, v3_);
    v0_ ^= m;
}

// Fills tail_ from its lowest byte; the eighth byte compresses and clears it, so tail_len_ stays 0
// to 7 between calls.
void SipHash13::update_byte(uint8_t byte) {
    tail_ |= static_cast<uint64_t>(byte) << (8 * tail_len_);
    ++total_;
    if (++tail_len_ == 8) {
        compress(tail_);
        tail_ = 0;
        tail_len_ = 0;
    }
}

void SipHash13::update(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && tail_len_ != 0) update_byte(static_cast<uint8_t>(bytes[i++]));
    // Bytes remain here only once tail_ is empty: 10 bytes on a fresh hash compress one word and
    // leave 2 for the tail.
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t m = 0;
        // The first byte lands lowest, as in update_byte, whatever the host's byte order.
        for (int k = 7; k >= 0; --k) m = (m << 8) | static_cast<uint8_t>(bytes[i + static_cast<std::size_t>(k)]);
        compress(m);
        total_ += 8;
    }
    for (; i < bytes.size(); ++i) update_byte(static_cast<uint8_t>(bytes[i]));
}

void SipHash13::update_u64(uint64_t value) {
    for (int i = 0; i < 8; ++i) update_byte(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t SipHash13::finish() const {
    // Copies, so feeding can go on after a digest is taken.
    uint64_t v0 = v0_, v1 = v1_, v2 = v2_, v3 = v3_;
    // At most 7 tail bytes leave the top byte free for the length modulo 256: 258 bytes put 2
    // there.
    const uint64_t last = tail_ | (total_ << 56);
    v3 ^= last;
    sip_round(v0, v1, v2, v3);
    v0 ^= last;
    v2 ^= 0xff;
    for (int i = 0; i < 3; ++i) sip_round(v0, v1, v2, v3);
    return v0 ^ v1 ^ v2 ^ v3;
}

}  // namespace qo
