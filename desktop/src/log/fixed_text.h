// A text built in a fixed buffer, for code that must not allocate (crash
// handlers running inside a signal handler). Appends past the capacity are
// cut off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qorvel {

template <std::size_t Capacity>
class FixedText {
public:
    FixedText& operator<<(std::string_view piece) {
        const std::size_t n = piece.size() < Capacity - size_ ? piece.size() : Capacity - size_;
        std::memcpy(data_ + size_, piece.data(), n);
        size_ += n;
        return *this;
    }
    FixedText& operator<<(char c) { return *this << std::string_view(&c, 1); }

    // Decimal digits of an unsigned number.
    FixedText& decimal(std::uint64_t value) {
        char digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (count > 0) *this << digits[--count];
        return *this;
    }

    // Hexadecimal digits, upper or lower case, zero-padded to `width`.
    FixedText& hex(std::uint64_t value, bool upper, int width = 1) {
        const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
        char digits[16];
        int count = 0;
        do {
            digits[count++] = symbols[value & 0xF];
            value >>= 4;
        } while (value > 0);
        while (count < width && count < 16) digits[count++] = '0';
        while (count > 0) *this << digits[--count];
        return *this;
    }

    std::string_view view() const { return {data_, size_}; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    char data_[Capacity];
    std::size_t size_ = 0;
};

}  // namespace qorvel
