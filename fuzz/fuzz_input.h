#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

// Reads a fuzz input as the targets' choices: bytes are taken from the front,
// numbers from the back, so that a plain seed (a recorded stream, a reply's
// text) keeps its meaning at the front while the fuzzer still picks every
// number. Reading past the end gives what is left: an empty text, the
// smallest number. The same reader serves the libFuzzer build and the replay
// programs of the normal build, so a seed means one thing in both.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), remaining_(size) {}

  size_t remainingBytes() const { return remaining_; }

  // A number in [min, max] from as many bytes at the back as the range needs.
  template <typename T>
  T integralInRange(T min, T max) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(uint64_t));
    if (max < min) return min;
    const uint64_t range = uint64_t(max) - uint64_t(min);
    uint64_t picked = 0;
    for (size_t bits = 0; bits < sizeof(T) * CHAR_BIT && (range >> bits) > 0 && remaining_ > 0; bits += CHAR_BIT) {
      --remaining_;
      picked = (picked << CHAR_BIT) | data_[remaining_];
    }
    if (range != std::numeric_limits<uint64_t>::max()) picked %= range + 1;
    return T(uint64_t(min) + picked);
  }

  // Up to `count` bytes from the front.
  std::string bytesAsString(size_t count) {
    if (count > remaining_) count = remaining_;
    std::string bytes(reinterpret_cast<const char*>(data_), count);
    data_ += count;
    remaining_ -= count;
    return bytes;
  }

  std::string remainingBytesAsString() { return bytesAsString(remaining_); }

 private:
  const uint8_t* data_;
  size_t remaining_;
};
