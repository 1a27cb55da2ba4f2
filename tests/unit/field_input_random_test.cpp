// Seeded random keys for the field editor, the way in of everything typed:
// whatever keys come (characters as the terminal decodes them, control
// codes, extended keys), the editor ends, stores only characters of its
// type within its width, shows exactly what it stores, and rings the bell
// on every key it cannot take.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/terminal.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/random_bytes.hpp"

namespace {

using pc::Key;
using Random = testing_support::RandomBytes;

// A character typed at the terminal, as the terminal's decoder gives it.
std::vector<Key> typed(char32_t cp) {
  std::string bytes;
  pc::append_utf8(bytes, cp);
  pc::KeyDecoder d;
  d.feed(bytes);
  d.expire();
  std::vector<Key> out;
  while (auto k = d.next()) out.push_back(*k);
  return out;
}

// One key that does not end the field (F8 to F10, Enter, Esc and the codes
// 1 to 3 do): characters of every kind, Backspace, extended keys.
Key random_key(Random& g) {
  static const int scans[] = {pc::scan::F1,   pc::scan::F7,  pc::scan::Up,  pc::scan::Down, pc::scan::Left,
                              pc::scan::Home, pc::scan::End, pc::scan::Ins, pc::scan::Del,  pc::scan::Unmapped};
  static const std::string numeric = "0123456789-.";
  for (;;) {
    Key k;
    switch (g.below(8)) {
      case 0:
        k = Key::ch(static_cast<int>(g.below(256)));
        break;
      case 1:
        k = Key::ext(scans[g.below(std::size(scans))]);
        break;
      case 2:
        k = Key::ch(pc::ascii::Backspace);
        break;
      case 3:
      case 4:
        k = Key::ch(numeric[g.below(numeric.size())]);
        break;
      case 5:
        k = Key::ch(static_cast<int>(0x20 + g.below(0x5F)));
        break;
      default: {
        const char32_t cp =
            g.below(2) ? pc::cp437_table[0x80 + g.below(0x80)] : static_cast<char32_t>(0x80 + g.below(0x1FF80));
        const auto keys = typed(cp);
        if (keys.size() != 1) continue;
        k = keys[0];
      }
    }
    const bool ends =
        !k.extended && (k.code == pc::ascii::Enter || k.code == pc::ascii::Esc || (k.code >= 1 && k.code <= 3));
    if (!ends) return k;
  }
}

bool stored_kind(int type, unsigned char c) {
  const bool digit = c >= '0' && c <= '9';
  if (type == 2) return digit || c == '-' || c == '.';
  if (type == 3) return (c >= 0x20 && c < 0x7F) || c >= 0x80;
  return digit || c == '-';
}

TEST(FieldInputRandom, AnyKeysLeaveOnlyWhatTheFieldTakesShownAsStored) {
  testing_support::TestRig rig;
  common::CommonRoutines r{rig.platform};
  const double types[] = {1, 2, 3, 2.6, 0, 7};
  for (unsigned seed = 1; seed <= 1500; ++seed) {
    Random g(seed);
    const int width = static_cast<int>(g.below(13));
    const double type = types[g.below(std::size(types))];
    const bool auto_exit = g.below(2) == 0;
    std::vector<Key> keys(g.below(40));
    for (Key& k : keys) k = random_key(g);
    keys.push_back(g.below(4) ? Key::ch(pc::ascii::Enter) : Key::ext(pc::scan::F9));

    rig.console.set_color(7, 0);
    rig.console.locate(5, 10);
    rig.console.write(std::string(20, ' '));
    for (const Key& k : keys) rig.keys.push_key(k);
    const int bells_before = rig.keys.bells();
    r.cursor_row = 5;
    r.cursor_col = 10;
    r.field_width = width;
    r.field_type = type;
    const auto out = rig.run([&] { auto_exit ? r.input_field_auto() : r.input_field(); });
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_EQ(out.kind, testing_support::Outcome::Kind::Returned);

    ASSERT_EQ(r.field_len, static_cast<int>(r.field_text.size()));
    EXPECT_LE(r.field_len, width);
    const int rounded = static_cast<int>(std::lround(type));
    for (unsigned char c : r.field_text) EXPECT_TRUE(stored_kind(rounded, c)) << "stored " << int(c);
    std::string cells;
    for (int i = 0; i < 20; ++i) cells += static_cast<char>(rig.console.screen().char_at(5, 10 + i));
    EXPECT_EQ(cells, (r.field_text + std::string(20, ' ')).substr(0, 20));

    // Every extended key read, the letters without a cell among them, rang.
    const std::size_t read = keys.size() - rig.keys.keys_left();
    int extended = 0;
    for (std::size_t i = 0; i < read; ++i)
      if (keys[i].extended && keys[i].code != pc::scan::F9) ++extended;
    EXPECT_GE(rig.keys.bells() - bells_before, extended);
    while (rig.keys.keys_left() > 0) (void)rig.console.wait_key();
  }
}

}  // namespace
