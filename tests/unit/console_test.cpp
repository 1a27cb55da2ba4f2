#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/headless.hpp"

using namespace pc::literals;

namespace {

struct ConsoleFixture : ::testing::Test {
  // Declared ahead of the console, which is built on it: members are destroyed in reverse order,
  // so the backend outlives its user.
  pc::HeadlessBackend backend;
  pc::Console console{backend};
};

// From column 79, "a" and "b" fill the row and "c" lands in row 2, column 1, with the cursor after
// it. Row 25 has no next row and no window is set, so the wrap goes back to column 1 of the same
// row and "x" stays in place.
TEST_F(ConsoleFixture, WriteWrapsAfterColumn80AndNeverScrolls) {
  console.locate(1, 79);
  console.write("abc");
  EXPECT_EQ(pc::row_text(console.screen(), 1, 79, 2), "ab");
  EXPECT_EQ(pc::row_text(console.screen(), 2, 1, 1), "c");
  EXPECT_EQ(console.row(), 2);
  EXPECT_EQ(console.col(), 2);

  console.locate(25, 80);
  console.write("xy");
  EXPECT_EQ(pc::row_text(console.screen(), 25, 80, 1), "x");
  EXPECT_EQ(pc::row_text(console.screen(), 25, 1, 1), "y");
  EXPECT_EQ(console.row(), 25);
  console.line_end();
  EXPECT_EQ(console.row(), 25);
  EXPECT_EQ(console.col(), 1);
}

// Rows 1 to 25 marked A to Y in column 1 and 80; after the steps of a case
// the marks of the 25 rows read top to bottom, "." for a blank row.
TEST(ConsoleTextWindow, LineEndOnTheBottomRowScrollsOnlyTheWindow) {
  struct Case {
    const char* name;
    std::function<void(pc::Console&)> steps;
    const char* marks;
    int row, col;  // the cursor afterwards
  };
  const std::vector<Case> cases = {
      {"no window: row 25 stays",
       [](pc::Console& c) {
         c.locate(25, 3);
         c.line_end();
       },
       "ABCDEFGHIJKLMNOPQRSTUVWXY", 25, 1},
      {"window 6-21, bottom row",
       [](pc::Console& c) {
         c.set_text_window(6, 21);
         c.locate(21, 5);
         c.line_end();
       },
       "ABCDEGHIJKLMNOPQRSTU.VWXY", 21, 1},
      {"window 6-21, twice",
       [](pc::Console& c) {
         c.set_text_window(6, 21);
         c.locate(21, 5);
         c.line_end();
         c.line_end();
       },
       "ABCDEHIJKLMNOPQRSTU..VWXY", 21, 1},
      {"window 6-21, a row above the bottom",
       [](pc::Console& c) {
         c.set_text_window(6, 21);
         c.locate(10, 5);
         c.line_end();
       },
       "ABCDEFGHIJKLMNOPQRSTUVWXY", 11, 1},
      {"window 6-21, below it",
       [](pc::Console& c) {
         c.set_text_window(6, 21);
         c.locate(22, 5);
         c.line_end();
       },
       "ABCDEFGHIJKLMNOPQRSTUVWXY", 23, 1},
      {"window 6-21, wrap after column 80",
       [](pc::Console& c) {
         c.set_text_window(6, 21);
         c.locate(21, 80);
         c.write("+y");
       },
       "ABCDEGHIJKLMNOPQRSTU"
       "y"
       "VWXY",
       21, 2},
      {"a row filled to column 80 and ended moves down one row",
       [](pc::Console& c) {
         c.locate(10, 1);
         c.write(std::string(80, '='));
         c.line_end();
         c.write("n");
       },
       "ABCDEFGHI=nLMNOPQRSTUVWXY", 11, 2},
      {"window 6-21: the bottom row filled and ended scrolls once",
       [](pc::Console& c) {
         c.set_text_window(6, 21);
         c.locate(21, 1);
         c.write(std::string(80, '='));
         c.line_end();
         c.write("n");
       },
       "ABCDEGHIJKLMNOPQRST="
       "n"
       "VWXY",
       21, 2},
      {"a second line end after the wrap is an empty row",
       [](pc::Console& c) {
         c.locate(10, 41);
         c.write(std::string(40, '='));
         c.line_end();
         c.line_end();
         c.write("n");
       },
       "ABCDEFGHIJKnMNOPQRSTUVWXY", 12, 2},
      {"a move after the wrap: the line end counts again",
       [](pc::Console& c) {
         c.locate(10, 80);
         c.write("=");
         c.locate(11, 5);
         c.line_end();
         c.write("n");
       },
       "ABCDEFGHIJKnMNOPQRSTUVWXY", 12, 2},
      {"one-row window",
       [](pc::Console& c) {
         c.set_text_window(3, 3);
         c.locate(3, 1);
         c.line_end();
       },
       "AB.DEFGHIJKLMNOPQRSTUVWXY", 3, 1},
      {"reset: no scroll",
       [](pc::Console& c) {
         c.set_text_window(6, 21);
         c.reset_text_window();
         c.locate(21, 1);
         c.line_end();
       },
       "ABCDEFGHIJKLMNOPQRSTUVWXY", 22, 1},
      {"a bad range keeps the window",
       [](pc::Console& c) {
         c.set_text_window(6, 21);
         c.set_text_window(22, 21);
         c.set_text_window(0, 5);
         c.set_text_window(20, 26);
         c.locate(21, 1);
         c.line_end();
       },
       "ABCDEGHIJKLMNOPQRSTU.VWXY", 21, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    pc::HeadlessBackend backend;
    pc::Console console{backend};
    console.set_color(7, 0);
    for (int r = 1; r <= 25; ++r) {
      console.locate(r, 1);
      console.write_char(static_cast<std::uint8_t>('A' + r - 1));
      console.locate(r, 80);
      if (r < 25) console.write_char(static_cast<std::uint8_t>('A' + r - 1));
    }
    console.set_color(14, 4);
    k.steps(console);
    std::string marks;
    for (int r = 1; r <= 25; ++r) {
      const auto ch = console.screen().char_at(r, 1);
      marks += ch == ' ' ? '.' : static_cast<char>(ch);
    }
    EXPECT_EQ(marks, k.marks);
    EXPECT_EQ(console.row(), k.row);
    EXPECT_EQ(console.col(), k.col);
  }
}

// The row scrolled in is blank in the colour in force; the rows moved keep
// their characters and colours whole, the last column too.
TEST(ConsoleTextWindow, ScrolledRowsKeepTheirCellsAndTheNewRowIsBlank) {
  pc::HeadlessBackend backend;
  pc::Console console{backend};
  console.set_color(15, 1);
  console.locate(7, 1);
  console.write(std::string(80, 'z'));
  console.set_text_window(6, 21);
  console.set_color(14, 4);
  console.locate(21, 1);
  console.line_end();
  EXPECT_EQ(pc::row_text(console.screen(), 6), std::string(80, 'z'));
  EXPECT_EQ(console.screen().attr_at(6, 80), pc::attribute_of(15, 1));
  EXPECT_EQ(pc::row_text(console.screen(), 7), std::string(80, ' '));
  EXPECT_EQ(pc::row_text(console.screen(), 21), std::string(80, ' '));
  EXPECT_EQ(console.screen().attr_at(21, 1), pc::attribute_of(14, 4));
  EXPECT_EQ(console.screen().attr_at(21, 80), pc::attribute_of(14, 4));
  EXPECT_EQ(console.screen().attr_at(22, 1), pc::attribute_of(7, 0));  // below the window, untouched
}

TEST_F(ConsoleFixture, BellIsCountedAndNotStored) {
  console.locate(3, 5);
  console.write(
      "a\x07"
      "b");
  EXPECT_EQ(pc::row_text(console.screen(), 3, 5, 2), "ab");
  EXPECT_EQ(backend.bells(), 1);
  EXPECT_EQ(console.col(), 7);
}

TEST_F(ConsoleFixture, AttributesFollowTheColourInForce) {
  struct Case {
    int fg, bg;
    std::uint8_t attr;
  };
  const Case cases[] = {{7, 0, 0x07}, {14, 4, 0x4E}, {30, 4, 0xCE}, {1, 7, 0x71}, {15, 1, 0x1F}, {0, 7, 0x70}};
  for (const auto& c : cases) {
    console.set_color(c.fg, c.bg);
    console.locate(10, 10);
    console.write("x");
    EXPECT_EQ(console.screen().attr_at(10, 10), c.attr) << c.fg << "," << c.bg;
  }
}

TEST_F(ConsoleFixture, ClearUsesTheBackgroundInForceAndHomesTheCursor) {
  console.set_color(15, 1);
  console.locate(12, 40);
  console.clear();
  EXPECT_EQ(console.screen().attr_at(25, 80) >> 4, 1);
  EXPECT_EQ(console.screen().char_at(12, 40), ' ');
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.col(), 1);
}

TEST_F(ConsoleFixture, SaveAndRestoreGiveBackEveryCellAndLeaveCursorAndColour) {
  for (int r = 1; r <= 25; ++r) {
    console.set_color(r % 32, r % 8);
    console.locate(r, 1);
    // Codes run from 7 in the first cell to 25 * 7 + 79 = 254 in the last, so none overflows a
    // byte, and the colour differs from row to row.
    for (int c = 0; c < 80; ++c) console.write_char(static_cast<std::uint8_t>(r * 7 + c));
  }
  pc::ScreenBuffer saved;
  console.save(saved);
  // Copied from the screen and not from saved, so the comparison covers the save as well as the
  // restore.
  const auto before = console.screen().cells;
  console.set_color(14, 4);
  console.clear();
  console.locate(7, 9);
  console.restore(saved);
  EXPECT_EQ(console.screen().cells, before);
  EXPECT_EQ(console.row(), 7);
  EXPECT_EQ(console.col(), 9);
  EXPECT_EQ(console.foreground(), 14);
  EXPECT_EQ(console.background(), 4);
}

TEST(Cp437, LiteralsBecomeCodePageBytesAtCompileTime) {
  constexpr auto menu = "Menú ñÑ ┌─┐ ░█"_cp;
  // One byte per character, although the UTF-8 source text is longer; a wrong length stops the
  // build.
  static_assert(menu.size() == 14);
  const std::string bytes = menu;
  EXPECT_EQ(bytes, std::string("Men\xA3 \xA4\xA5 \xDA\xC4\xBF \xB0\xDB"));
  EXPECT_EQ(pc::cp437_to_utf8(bytes), "Menú ñÑ ┌─┐ ░█");
  // The euro sign has no place in code page 437 and becomes "?".
  EXPECT_EQ(pc::utf8_to_cp437("é€"), "\x82?");
}

TEST(KeyScript, ParsesNamesLiteralsAndAccentedLetters) {
  // Gives seven items. "{{" is one literal brace, so "{{{Idle}" reads as a brace followed by the
  // idle mark, and {#3} is the character with code 3.
  const auto items = pc::parse_key_script("ñ1{Enter}{F8}{#3}{{{Idle}");
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[0].key, pc::Key::ch(0xA4));
  EXPECT_EQ(items[1].key, pc::Key::ch('1'));
  EXPECT_EQ(items[2].key, pc::Key::ch(13));
  EXPECT_EQ(items[3].key, pc::Key::ext(66));
  EXPECT_EQ(items[4].key, pc::Key::ch(3));
  EXPECT_EQ(items[5].key, pc::Key::ch('{'));
  EXPECT_TRUE(items[6].idle);
  EXPECT_THROW(pc::parse_key_script("{Nope}"), std::invalid_argument);
}

}  // namespace
