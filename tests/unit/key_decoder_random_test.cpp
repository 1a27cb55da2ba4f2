// Seeded random input for the key decoder, the way in of every byte a
// terminal sends: whatever the bytes, however the reads split them and
// wherever a hand-over falls, the keys are the same, the decoder holds only
// a few bytes, and no key typed whole is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/keys.hpp"
#include "platform/terminal.hpp"
#include "tests/support/key_print.hpp"
#include "tests/support/random_bytes.hpp"

namespace {

using pc::Key;
using Random = testing_support::RandomBytes;

std::string utf8(char32_t cp) {
  std::string out;
  pc::append_utf8(out, cp);
  return out;
}

// Bytes of every kind a terminal, a paste or line noise may bring, heavy on
// the pieces of escape sequences (some of them longer than any key) and of
// UTF-8.
std::string random_bytes(Random& g, std::size_t n) {
  static const std::string sequence_parts = "\x1b\x1b\x1b[[[O;;0123456789~$^@ABCDEFHPQRSMpqxyz?> !/";
  static const std::string parameters = "0123456789;?";
  std::string out;
  while (out.size() < n) {
    switch (g.below(11)) {
      case 10:
        out += "\x1b[";
        for (std::size_t k = 20 + g.below(30); k > 0; --k) out += parameters[g.below(parameters.size())];
        break;
      case 0:
      case 1:
      case 2:
      case 3:
        out += sequence_parts[g.below(sequence_parts.size())];
        break;
      case 4:
      case 5:
        out += static_cast<char>(0x20 + g.below(0x5F));
        break;
      case 6:
        out += static_cast<char>(g.below(0x20));
        break;
      case 7:
        out += static_cast<char>(0x80 + g.below(0x80));
        break;
      case 8:
        out += utf8(pc::cp437_table[0x80 + g.below(0x80)]);
        break;
      default:
        out += utf8(static_cast<char32_t>(0x80 + g.below(0x1FF80)));
        break;
    }
  }
  return out;
}

std::vector<Key> drain(pc::KeyDecoder& d) {
  std::vector<Key> out;
  while (auto k = d.next()) out.push_back(*k);
  return out;
}

// The keys of `segments`, a silence after each: in one read per segment, or
// in reads of random lengths with a hand-over to a fresh decoder after some
// of them (the decoder holding a few bytes at most all along).
std::vector<Key> keys_of(const std::vector<std::string>& segments, Random* g) {
  pc::KeyDecoder d;
  std::vector<Key> out;
  const auto take = [&] {
    for (Key k : drain(d)) out.push_back(k);
  };
  for (const std::string& segment : segments) {
    for (std::size_t at = 0; at < segment.size();) {
      const std::size_t n = g ? 1 + g->below(12) : segment.size();
      d.feed(segment.substr(at, n));
      at += n;
      take();
      const pc::TypedAhead held = d.typed_ahead();
      EXPECT_LE(held.bytes.size(), 64u);
      if (g && g->below(4) == 0) {
        d = pc::KeyDecoder{};
        d.hold(held);
      }
    }
    d.expire();
    take();
  }
  EXPECT_FALSE(d.pending());
  return out;
}

TEST(KeyDecoderRandom, AnyBytesGiveTheSameKeysHoweverTheyAreReadAndHandedOver) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    Random g(seed);
    std::vector<std::string> segments(1 + g.below(3));
    for (auto& s : segments) s = random_bytes(g, g.below(160));
    const std::vector<Key> whole = keys_of(segments, nullptr);
    Random reads(seed * 7919);
    ASSERT_EQ(keys_of(segments, &reads), whole) << "seed " << seed;
  }
}

// A key typed whole: its bytes and the keys they give.
struct Typed {
  std::string bytes;
  std::vector<Key> keys;
};

std::vector<Typed> whole_keys() {
  std::vector<Typed> out;
  for (int c = 0x20; c < 0x7F; ++c) out.push_back({std::string(1, static_cast<char>(c)), {Key::ch(c)}});
  out.push_back({"\r", {Key::ch(13)}});
  out.push_back({"\n", {Key::ch(13)}});
  out.push_back({"\x7f", {Key::ch(8)}});
  out.push_back({"\t", {Key::ch(9)}});
  out.push_back({std::string(1, '\0'), {}});
  out.push_back({"\x1bx", {Key::ch(27), Key::ch('x')}});
  out.push_back({"\x1b\x1b[A", {Key::ch(27), Key::ext(pc::scan::Up)}});
  const std::pair<const char*, int> sequences[] = {
      {"\x1bOP", pc::scan::F1},    {"\x1b[11~", pc::scan::F1},  {"\x1b[[A", pc::scan::F1},   {"\x1b[15~", pc::scan::F5},
      {"\x1b[21~", pc::scan::F10}, {"\x1b[1;5A", pc::scan::Up}, {"\x1bOB", pc::scan::Down},  {"\x1b[H", pc::scan::Home},
      {"\x1b[4~", pc::scan::End},  {"\x1b[3$", pc::scan::Del},  {"\x1b[6~", pc::scan::PgDn},
  };
  for (const auto& [bytes, code] : sequences) out.push_back({bytes, {Key::ext(code)}});
  for (int b = 0x80; b < 0x100; ++b) out.push_back({utf8(pc::cp437_table[static_cast<std::size_t>(b)]), {Key::ch(b)}});
  const Key unmapped = Key::ext(pc::scan::Unmapped);
  for (char32_t cp : {U'Á', U'Í', U'Ó', U'Ú', U'€', U'😀', U'中', U'☺', U'\u0080'})
    out.push_back({utf8(cp), {unmapped}});
  return out;
}

TEST(KeyDecoderRandom, KeysTypedWholeAllArriveInOrder) {
  const std::vector<Typed> keys = whole_keys();
  for (unsigned seed = 1; seed <= 300; ++seed) {
    Random g(seed);
    std::string bytes;
    std::vector<Key> expected;
    for (std::size_t n = g.below(300); n > 0; --n) {
      const Typed& t = keys[g.below(keys.size())];
      bytes += t.bytes;
      expected.insert(expected.end(), t.keys.begin(), t.keys.end());
    }
    ASSERT_EQ(keys_of({bytes}, &g), expected) << "seed " << seed;
  }
}

}  // namespace
