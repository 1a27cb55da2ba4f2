// Keys typed ahead of the programs, as a paste, a scanner or a slow link
// delivers them, through the two probe programs in a real terminal: none is
// lost or doubled across a hand-over or a child program, and a key whose
// bytes are split by a hand-over is still read as one key.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/keys.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/system_session.hpp"

namespace {

using testing_support::slurp;
using testing_support::TempDir;
using testing_support::TmuxSession;

// What the probes write for a key.
std::string line(const pc::Key& k) { return (k.extended ? "e " : "c ") + std::to_string(k.code); }

// Bytes to type, and the lines the probes must write for them.
struct Burst {
  std::string bytes;
  std::vector<std::string> lines;
  void add(const std::string& typed, std::initializer_list<pc::Key> keys) {
    bytes += typed;
    for (const pc::Key& k : keys) lines.push_back(line(k));
  }
  void child() { lines.push_back("child"); }
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The kernel lets a program put bytes back into its terminal's input.
bool input_can_be_put_back() {
  std::ifstream f("/proc/sys/dev/tty/legacy_tiocsti");
  char c = '1';
  return !(f >> c) || c != '0';
}

class TypeAhead : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  }
  TmuxSession::Env env() const {
    return {{"COMPRAS_DATA", dir.path().string()},
            {"COMPRAS_BIN", PROBE_DIR},
            {"PROBE_KEYS", (dir.path() / "keys").string()},
            // The supplies maintenance stands for any child: it takes three bytes.
            {"COMPRAS_GOMEXI4", "timeout --foreground 5 dd bs=1 count=3 2>/dev/null >> child"}};
  }
  // Runs probe A with `bytes` typed in one burst once it shows its mark.
  void run(const std::string& bytes, TmuxSession::Env more = {}) {
    auto e = env();
    for (auto& [k, v] : more) e[k] = v;
    TmuxSession t(PROBE_DIR "/probea", e, dir.path());
    ASSERT_TRUE(t.wait_for("TECLAS A")) << t.screen_text();
    t.send_text(bytes);
    ASSERT_TRUE(t.wait_exit().has_value()) << t.screen_text();
  }
  std::vector<std::string> keys() const { return lines_of(slurp(dir.path() / "keys")); }
  std::string child() const { return slurp(dir.path() / "child"); }
  TempDir dir;
};

// More than 4 KiB in one burst, hand-overs all along it: letters, Spanish
// letters, characters without a cell, function keys of two families, Esc
// followed by a letter, Enter. After each "!" the probe polls once before it
// hands over, so the key after it may be half read at the hand-over.
TEST_F(TypeAhead, ABurstOfMoreThanFourKilobytesCrossesEveryHandOverWhole) {
  using pc::Key;
  struct Unit {
    std::string typed;
    std::vector<Key> keys;
  };
  const Unit units[] = {
      {"a", {Key::ch('a')}},
      {"7", {Key::ch('7')}},
      {"ñ", {Key::ch(164)}},
      {"É", {Key::ch(144)}},
      {"€", {Key::ext(pc::scan::Unmapped)}},
      {"\x1b[15~", {Key::ext(pc::scan::F5)}},
      {"\x1bOA", {Key::ext(pc::scan::Up)}},
      {"\x1bx", {Key::ch(27), Key::ch('x')}},
      {"\r", {Key::ch(13)}},
  };
  std::mt19937 random(20);
  Burst burst;
  for (int n = 0; burst.bytes.size() < 4200; ++n) {
    if (n % 37 == 36) burst.add("!", {Key::ch('!')});
    const Unit& u = units[random() % std::size(units)];
    burst.bytes += u.typed;
    for (const Key& k : u.keys) burst.lines.push_back(line(k));
  }
  burst.add(".", {Key::ch('.')});
  // A probe slow to start may find only the first bytes of a function key
  // at its first look; the long Esc wait keeps them one key, not Esc and
  // letters.
  run(burst.bytes, {{"COMPRAS_ESC_MS", "2000"}});
  EXPECT_EQ(keys(), burst.lines);
}

// The first bytes of F5 come before a hand-over and the rest after it: the
// next program reads F5, not its last two bytes as keys of their own.
TEST_F(TypeAhead, AKeySplitByAHandOverIsReadWhole) {
  auto e = env();
  e["COMPRAS_ESC_MS"] = "2000";  // time to see the next probe start
  TmuxSession t(PROBE_DIR "/probea", e, dir.path());
  ASSERT_TRUE(t.wait_for("TECLAS A")) << t.screen_text();
  t.send_text("ab!\x1b[1");
  ASSERT_TRUE(t.wait_for("TECLAS B")) << t.screen_text();
  t.send_text("5~.");
  ASSERT_TRUE(t.wait_exit().has_value()) << t.screen_text();
  const std::vector<std::string> expected = {"c 97", "c 98", "c 33", "e 63", "c 46"};
  EXPECT_EQ(keys(), expected);
}

// The child reads the bytes typed ahead of it; what it leaves comes back to
// the program after it.
TEST_F(TypeAhead, AChildGetsTheKeysTypedAheadAndLeavesTheRest) {
  Burst burst;
  burst.add("x&", {pc::Key::ch('x'), pc::Key::ch('&')});
  burst.child();
  burst.bytes += "abc";
  burst.add("yz.", {pc::Key::ch('y'), pc::Key::ch('z'), pc::Key::ch('.')});
  run(burst.bytes);
  EXPECT_EQ(child(), "abc");
  EXPECT_EQ(keys(), burst.lines);
}

// Esc is told from a function key by the byte after it, which the program
// has then read: before the child starts it goes back to the terminal, in
// front of the rest.
TEST_F(TypeAhead, TheByteReadAfterAnEscGoesToTheChild) {
  if (!input_can_be_put_back()) GTEST_SKIP() << "this kernel lets no program put input back";
  Burst burst;
  burst.add("\x1b", {pc::Key::ch(27)});
  burst.child();
  burst.bytes += "Qab";
  burst.add("z.", {pc::Key::ch('z'), pc::Key::ch('.')});
  run(burst.bytes, {{"PROBE_ESC_CHILD", "1"}});
  EXPECT_EQ(child(), "Qab");
  EXPECT_EQ(keys(), burst.lines);
}

}  // namespace
