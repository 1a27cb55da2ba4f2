#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/keys.hpp"
#include "platform/settings.hpp"
#include "platform/terminal.hpp"
#include "tests/support/key_print.hpp"

namespace {

using pc::Key;
namespace scan = pc::scan;

Key ch(int c) { return Key::ch(c); }
Key ext(int s) { return Key::ext(s); }
const Key esc = Key::ch(27);
const Key unmapped = Key::ext(scan::Unmapped);

// An empty result from next() ends the loop. It means that no key is settled yet; an unfinished
// sequence may still be held inside.
std::vector<Key> drain(pc::KeyDecoder& d) {
  std::vector<Key> out;
  while (auto k = d.next()) out.push_back(*k);
  return out;
}

// The bytes arrive either at once or one at a time (as a slow link gives
// them); then the line falls silent.
std::vector<Key> decode(const std::string& bytes, bool byte_by_byte) {
  pc::KeyDecoder d;
  std::vector<Key> out;
  if (byte_by_byte) {
    for (char c : bytes) {
      // The view covers a loop variable that is gone after this pass, so a split sequence is
      // joined from what the decoder itself keeps.
      d.feed(std::string_view(&c, 1));
      // Taking keys after each byte catches one given out too early: with "\x1b[A", an Esc
      // released after the first byte would stay in the result.
      for (Key k : drain(d)) out.push_back(k);
    }
  } else {
    d.feed(bytes);
    out = drain(d);
  }
  // Silence settles the rest: a held "\x1b" becomes the Esc key, while a held "\x1b[15" yields
  // nothing.
  d.expire();
  for (Key k : drain(d)) out.push_back(k);
  EXPECT_FALSE(d.pending());
  return out;
}

struct BytesCase {
  const char* what;
  std::string bytes;
  std::vector<Key> keys;
};

const std::vector<BytesCase> terminal_families = {
    {"plain text", "aZ 9~", {ch('a'), ch('Z'), ch(' '), ch('9'), ch('~')}},
    {"control keys", "\x03\t\r", {ch(3), ch(9), ch(13)}},
    {"line feed is Enter", "\n", {ch(13)}},
    {"both backspaces", std::string("\x7f\x08"), {ch(8), ch(8)}},
    {"NUL is dropped", std::string("a\0b", 3), {ch('a'), ch('b')}},

    {"xterm F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(scan::F1), ext(scan::F2), ext(scan::F3), ext(scan::F4)}},
    {"xterm F5-F10",
     "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {ext(scan::F5), ext(scan::F6), ext(scan::F7), ext(scan::F8), ext(scan::F9), ext(scan::F10)}},
    {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {ext(scan::Up), ext(scan::Down), ext(scan::Right), ext(scan::Left)}},
    {"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {ext(scan::Up), ext(scan::Down), ext(scan::Right), ext(scan::Left)}},
    {"Home and End, letter forms",
     "\x1b[H\x1b[F\x1bOH\x1bOF",
     {ext(scan::Home), ext(scan::End), ext(scan::Home), ext(scan::End)}},
    {"Home and End, tilde forms",
     "\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
     {ext(scan::Home), ext(scan::End), ext(scan::Home), ext(scan::End)}},
    {"Ins Del PgUp PgDn",
     "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
     {ext(scan::Ins), ext(scan::Del), ext(scan::PgUp), ext(scan::PgDn)}},
    {"modified keys as the plain key",
     "\x1b[1;2P\x1b[1;5A\x1b[15;2~\x1bO2Q",
     {ext(scan::F1), ext(scan::Up), ext(scan::F5), ext(scan::F2)}},
    {"VT220, rxvt and PuTTY F1-F4",
     "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
     {ext(scan::F1), ext(scan::F2), ext(scan::F3), ext(scan::F4)}},
    {"rxvt shifted Del", "\x1b[3$x", {ext(scan::Del), ch('x')}},
    {"Linux console F1-F5",
     "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {ext(scan::F1), ext(scan::F2), ext(scan::F3), ext(scan::F4), ext(scan::F5)}},
    {"keypad Enter", "\x1bOM", {ch(13)}},
    {"keypad digits in application mode", "\x1bOq\x1bOy\x1bOn", {ch('1'), ch('9'), ch('.')}},

    {"Esc then a digit is not a function key",
     "\x1b"
     "1",
     {esc, ch('1')}},
    {"Esc then a letter", "\x1bx", {esc, ch('x')}},
    {"Esc alone", "\x1b", {esc}},
    {"Esc Esc", "\x1b\x1b", {esc, esc}},
    {"text then a lone Esc keeps order", "ab\x1b", {ch('a'), ch('b'), esc}},

    {"unknown CSI sequences are dropped whole", "\x1b[99~a\x1b[24~\x1b[Zb\x1b[?1;2c", {ch('a'), ch('b')}},
    {"unknown SS3 is dropped", "\x1bOzq", {ch('q')}},
    {"unknown Linux console key is dropped", "\x1b[[Zq", {ch('q')}},
    {"bare CSI P is no function key", "\x1b[Pq", {ch('q')}},
    {"broken sequence gives way to the next one", "\x1b[1\x1b[A", {ext(scan::Up)}},
    {"unfinished sequence is dropped when the line falls silent", "\x1b[15", {}},
    {"unfinished SS3 is dropped", "\x1bO", {}},

    {"Spanish letters in UTF-8",
     "áéíóúñÑü¿¡",
     {ch(160), ch(130), ch(161), ch(162), ch(163), ch(164), ch(165), ch(129), ch(168), ch(173)}},
    {"characters outside the code page are a key of their own",
     "a€bÁ😀c",
     {ch('a'), unmapped, ch('b'), unmapped, unmapped, ch('c')}},
    {"control-range glyphs are not typed as control keys", "a☺•b", {ch('a'), unmapped, unmapped, ch('b')}},
    {"broken UTF-8 is dropped",
     "\x80"
     "a\xC3"
     "b\xE2\x82",
     {ch('a'), ch('b')}},
};

TEST(KeyDecoder, DecodesEveryTerminalFamilyWholeAndByteByByte) {
  for (const BytesCase& c : terminal_families) {
    EXPECT_EQ(decode(c.bytes, false), c.keys) << c.what;
    EXPECT_EQ(decode(c.bytes, true), c.keys) << c.what << " (byte by byte)";
  }
}

TEST(KeyDecoder, HoldsALoneEscUntilMoreComesOrItExpires) {
  pc::KeyDecoder d;
  d.feed("\x1b");
  // Nothing comes out although a byte is held, since an Esc may be a key or the start of a
  // sequence; pending() tells this from an empty decoder.
  EXPECT_EQ(d.next(), std::nullopt);
  EXPECT_TRUE(d.pending());
  d.feed("[");
  EXPECT_EQ(d.next(), std::nullopt);  // now the start of a sequence
  d.feed("B");
  EXPECT_EQ(d.next(), ext(scan::Down));
  EXPECT_FALSE(d.pending());

  // Esc Esc: the first is certain at once, the second waits.
  d.feed("\x1b\x1b");
  EXPECT_EQ(d.next(), esc);
  EXPECT_EQ(d.next(), std::nullopt);
  EXPECT_TRUE(d.pending());
  d.expire();
  EXPECT_EQ(d.next(), esc);
  EXPECT_EQ(d.next(), std::nullopt);
  EXPECT_FALSE(d.pending());
}

// The wait after an Esc is the setting's: a function key split by a slow
// link is read whole when its rest comes within the wait, and as Esc and
// the rest's own keys when it comes later.
TEST(KeyDecoder, TheWaitAfterAnEscIsTheSetting) {
  using namespace std::chrono_literals;
  using Clock = pc::KeyDecoder::Clock;
  struct Case {
    const char* esc_ms;  // COMPRAS_ESC_MS
    std::chrono::milliseconds rest_after;
    std::vector<Key> keys;
  };
  // The first two rows place the default wait above 20 ms and at most 40 ms. The pair at 149 and
  // 150 ms fixes the edge: a wait of 150 has run out at exactly 150.
  const Case cases[] = {
      {nullptr, 20ms, {ext(scan::F5)}},
      {nullptr, 40ms, {esc, ch('['), ch('1'), ch('5'), ch('~')}},
      {"150", 40ms, {ext(scan::F5)}},
      {"150", 149ms, {ext(scan::F5)}},
      {"150", 150ms, {esc, ch('['), ch('1'), ch('5'), ch('~')}},
      {"5", 6ms, {esc, ch('['), ch('1'), ch('5'), ch('~')}},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> env;
    if (c.esc_ms) env["COMPRAS_ESC_MS"] = c.esc_ms;
    // The settings are read through a lookup function, so a map can serve as the environment and
    // the process's own is left alone.
    const pc::Settings settings = pc::Settings::load([&](const char* name) -> std::optional<std::string> {
      auto it = env.find(name);
      if (it == env.end()) return std::nullopt;
      return it->second;
    });
    pc::KeyDecoder d(settings.esc_wait_ms);
    const Clock::time_point t0 = Clock::now();
    d.feed("\x1b", t0);
    EXPECT_EQ(d.expiry(), t0 + std::chrono::milliseconds(settings.esc_wait_ms));
    // The reader looks at the clock when the rest comes, or when it is woken
    // at the expiry, whichever is first.
    const Clock::time_point rest = t0 + c.rest_after;
    // With the rest at 149 ms and a wait of 150 this asks at 149 and the Esc stays held; with 6 ms
    // against 5 it asks at 5, and the Esc is settled before the rest is fed.
    d.expire_if_due(std::min(rest, *d.expiry()));
    d.feed("[15~", rest);
    std::vector<Key> keys = drain(d);
    d.expire_if_due(rest + 10s);
    for (Key k : drain(d)) keys.push_back(k);
    EXPECT_EQ(keys, c.keys) << (c.esc_ms ? c.esc_ms : "default") << ", rest after " << c.rest_after.count() << " ms";
  }
}

TEST(KeyDecoder, KeysSettledByExpireComeBeforeLaterBytes) {
  pc::KeyDecoder d;
  d.feed("a\x1b");
  // No key has been taken yet, so "a" and Esc must both stay queued ahead of the "b" that follows.
  d.expire();
  d.feed("b");
  EXPECT_EQ(drain(d), (std::vector<Key>{ch('a'), esc, ch('b')}));
}

// The keys of `bytes` fed in two reads, split after `at` bytes, with the
// line falling silent only at the end.
std::vector<Key> decode_split(const std::string& bytes, std::size_t at) {
  pc::KeyDecoder d;
  d.feed(bytes.substr(0, at));
  std::vector<Key> out = drain(d);
  d.feed(bytes.substr(at));
  for (Key k : drain(d)) out.push_back(k);
  d.expire();
  for (Key k : drain(d)) out.push_back(k);
  return out;
}

// No key takes more than 33 bytes: a longer sequence is dropped up to its
// final byte, wherever the reads split it.
TEST(KeyDecoder, ASequenceTooLongIsDroppedWholeHoweverTheReadsSplitIt) {
  const std::string esc_csi = "\x1b[";
  const BytesCase cases[] = {
      {"33 bytes unfinished, then its rest", esc_csi + std::string(31, '1') + "5~x", {ch('x')}},
      {"33 bytes with its final is a key", esc_csi + std::string(28, '0') + "15~x", {ext(scan::F5), ch('x')}},
      {"34 bytes with its final is none", esc_csi + std::string(29, '0') + "15~x", {ch('x')}},
      {"too long, broken off by Enter",
       esc_csi + std::string(40, ';') +
           "\r"
           "y",
       {ch(13), ch('y')}},
      {"too long, then the next key", esc_csi + std::string(36, '2') + "A\x1b[B", {ext(scan::Down)}},
      {"too long SS3", "\x1bO" + std::string(35, ';') + "Pz", {ch('z')}},
  };
  for (const BytesCase& c : cases) {
    EXPECT_EQ(decode(c.bytes, false), c.keys) << c.what;
    EXPECT_EQ(decode(c.bytes, true), c.keys) << c.what << " (byte by byte)";
    for (std::size_t at = 1; at < c.bytes.size(); ++at)
      EXPECT_EQ(decode_split(c.bytes, at), c.keys) << c.what << " (split after " << at << ")";
  }
}

// What one decoder holds, handed to another as a hand-over hands it: the
// keys are those of one decoder reading everything, at every split.
TEST(KeyDecoder, WhatItHoldsGoesToTheNextDecoderWhole) {
  const BytesCase cases[] = {
      {"F5 split anywhere", "a\x1b[15~b", {ch('a'), ext(scan::F5), ch('b')}},
      {"Esc then a letter", "\x1bxy", {esc, ch('x'), ch('y')}},
      {"a letter split in its UTF-8 bytes", "ñ€", {ch(164), unmapped}},
      {"a sequence too long, mid-way", "\x1b[" + std::string(40, '9') + "~q", {ch('q')}},
      {"Linux console F2", "\x1b[[Bk", {ext(scan::F2), ch('k')}},
  };
  for (const BytesCase& c : cases) {
    for (std::size_t at = 0; at <= c.bytes.size(); ++at) {
      pc::KeyDecoder first;
      first.feed(c.bytes.substr(0, at));
      std::vector<Key> keys = drain(first);
      pc::KeyDecoder next;
      next.hold(first.typed_ahead());
      next.feed(c.bytes.substr(at));
      for (Key k : drain(next)) keys.push_back(k);
      next.expire();
      for (Key k : drain(next)) keys.push_back(k);
      EXPECT_EQ(keys, c.keys) << c.what << " (handed over after " << at << ")";
    }
  }
}

// The wait after an Esc runs on across a hand-over: an Esc whose wait was
// over stays an Esc, one still waiting may begin a function key, and the
// next decoder's wait ends when the first one's would have.
TEST(KeyDecoder, TheWaitAfterAnEscRunsOnAcrossAHandOver) {
  using namespace std::chrono_literals;
  struct Case {
    const char* what;
    bool waited_out;
    std::chrono::milliseconds rest_after;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"waited out", true, 40ms, {esc, ch('['), ch('A')}},
      {"still waiting", false, 20ms, {ext(scan::Up)}},
  };
  const auto t0 = pc::KeyDecoder::Clock::now();
  for (const Case& c : cases) {
    pc::KeyDecoder first(30);
    first.feed("\x1b", t0);
    if (c.waited_out) {
      EXPECT_TRUE(first.expire_if_due(t0 + 30ms)) << c.what;
    }
    pc::KeyDecoder next(30);
    next.hold(first.typed_ahead());
    if (!c.waited_out) {
      EXPECT_EQ(next.expiry(), t0 + 30ms) << c.what;
    }
    next.feed("[A", t0 + c.rest_after);
    EXPECT_EQ(drain(next), c.keys) << c.what;
  }
}

}  // namespace
