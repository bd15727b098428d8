/*
 * Folds bytes into one running 64-bit state, a word at a time, and counts their total length.
 * Reading the value leaves the state alone, so more data can be added afterwards.
 */
#include "platform/nav/Hash64.h"

namespace platform::nav {

namespace {

// Needs r from 1 to 63, since a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}

// The finaliser of splitmix64: every input bit reaches every output bit.
std::uint64_t avalanche(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

void Hash64::mix(std::uint64_t word) {
    state_ = rotl(state_ ^ (word * 0x87c37b91114253d5ull), 31) * 0x4cf5ad432745937full;
}

void Hash64::add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    length_ += size;
    while (size >= 8) {
        std::uint64_t word;
        // Copying avoids an unaligned read, as the data may start at any address.
        std::memcpy(&word, bytes, 8);
        mix(word);
        bytes += 8;
        size -= 8;
    }
    if (size > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, size);
        // The tail's size goes into the top byte, so one zero byte and two zero bytes mix
        // different words.
        mix(word ^ (static_cast<std::uint64_t>(size) << 56));
    }
}

std::uint64_t Hash64::value() const {
    return avalanche(state_ ^ length_);
}

}  // namespace platform::nav
