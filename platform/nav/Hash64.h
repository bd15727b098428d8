#pragma once

// A 64-bit content hash: keys cached meshes by their input and detects damaged cache files.
// Not cryptographic; the cache lives in the user's own directory.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::nav {

/// Hash of bytes, eight at a time, with a final avalanche. The value depends on how the bytes
/// are split into calls, so callers add their data in a fixed shape.
class Hash64 {
  public:
    /// Adds raw bytes.
    void add(const void* data, std::size_t size);
    /// Adds the bytes of a trivially copyable value.
    template <class T>
    void addValue(const T& value) {
        add(&value, sizeof(T));
    }
    /// The hash of everything added so far.
    std::uint64_t value() const;

  private:
    void mix(std::uint64_t word);

    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
    std::uint64_t length_ = 0;
};

}  // namespace platform::nav
