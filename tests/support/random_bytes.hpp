// Seeded random input for the tests of the places where outside bytes
// enter (names, records, the sibling systems' files): the same seed gives
// the same bytes on every machine and with every standard library, so a
// failing case is reproduced by its seed. Every value comes from the raw
// words of the Mersenne twister, whose stream the standard fixes; its
// distributions it leaves to each library. Besides plain random bytes it deals in the values that break
// programs: the integer extremes, reals that are no number, infinite,
// beyond every integer, and texts of control bytes and separators.
#pragma once
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

// How many rounds a random-input test runs: `brief` unless the environment
// asks for more (COMPRAS_RANDOM_ROUNDS, for a long run by hand).
inline int random_rounds(int brief) {
  if (const char* v = std::getenv("COMPRAS_RANDOM_ROUNDS")) {
    const int n = std::atoi(v);
    if (n > 0) return n;
  }
  return brief;
}

class RandomBytes {
 public:
  explicit RandomBytes(std::uint32_t seed) : gen_(seed) {}

  // 0 to n - 1, the remainder of one word (two past 2^32): the slight lean
  // to the small values does test input no harm.
  std::size_t below(std::size_t n) {
    if (n == 0) return 0;
    if (n <= std::uint64_t{1} << 32) return static_cast<std::size_t>(word32() % n);
    return static_cast<std::size_t>(word64() % n);
  }
  bool chance(int one_in) { return below(static_cast<std::size_t>(one_in)) == 0; }
  std::uint8_t byte() { return static_cast<std::uint8_t>(below(256)); }

  std::vector<std::uint8_t> bytes(std::size_t n) {
    std::vector<std::uint8_t> out(n);
    for (auto& b : out) b = byte();
    return out;
  }

  std::int16_t i16() {
    static constexpr std::int16_t edges[] = {-32768, -32767, -1, 0, 1, 2, 3, 5, 50, 255, 256, 32766, 32767};
    if (chance(3)) return static_cast<std::int16_t>(below(65536) - 32768);
    return edges[below(std::size(edges))];
  }

  float real4() {
    static constexpr std::uint32_t edges[] = {
        0x7FC00000u,  // not a number
        0xFFC00000u,  // not a number, negative
        0x7F800001u,  // not a number, signalling
        0x7F800000u,  // infinite
        0xFF800000u,  // minus infinite
        0x5F000000u,  // 2^63
        0xDF000000u,  // -2^63
        0x4F000000u,  // 2^31
        0x7F7FFFFFu,  // the largest
        0x00000001u,  // the smallest above 0
        0x80000000u,  // minus 0
        0x00000000u,          0x3F800000u /* 1 */, 0x461C4000u /* 10000 */, 0x497423F0u /* 999999 */,
        0xBF800000u /* -1 */, 0x3F000000u /* 0.5 */};
    return real_of<float>(edges);
  }

  double real8() {
    static constexpr std::uint64_t edges[] = {0x7FF8000000000000ull,  // not a number
                                              0xFFF8000000000000ull,  // not a number, negative
                                              0x7FF0000000000001ull,  // not a number, signalling
                                              0x7FF0000000000000ull,  // infinite
                                              0xFFF0000000000000ull,  // minus infinite
                                              0x43E0000000000000ull,  // 2^63
                                              0xC3E0000000000000ull,  // -2^63
                                              0x7FEFFFFFFFFFFFFFull,  // the largest
                                              0x0000000000000001ull,  // the smallest above 0
                                              0x8000000000000000ull,  // minus 0
                                              0x0000000000000000ull,
                                              0x3FF0000000000000ull /* 1 */,
                                              0x412E847FFAE147AEull /* 999999.99 */,
                                              0x412E848000000000ull /* 1000000 */,
                                              0xC0F869FFD70A3D71ull /* -99999.99 */,
                                              0x42D6BCC41E900000ull /* 1e14 */};
    return real_of<double>(edges);
  }

  // A text of `n` characters drawn mostly from what names and codes are made
  // of, with now and then a separator, a control byte or a byte above 127.
  std::string text(std::size_t n) {
    static constexpr char usual[] = "ABCDEZabcz0123456789 .:\\/-";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
      if (chance(12)) out += static_cast<char>(byte());
      else if (chance(20)) out += "..";
      else out += usual[below(sizeof usual - 1)];
    }
    return out;
  }

  std::uint32_t word32() { return static_cast<std::uint32_t>(gen_()); }
  std::uint64_t word64() {
    const std::uint64_t high = word32();
    return high << 32 | word32();
  }

 private:
  // One of the edges, or now and then any bits at all.
  template <typename Real, typename Bits, std::size_t N>
  Real real_of(const Bits (&edges)[N]) {
    Bits bits;
    if (chance(4)) {
      if constexpr (sizeof(Bits) == 4) bits = word32();
      else bits = word64();
    } else {
      bits = edges[below(N)];
    }
    return std::bit_cast<Real>(bits);
  }

  std::mt19937 gen_;
};

}  // namespace testing_support
