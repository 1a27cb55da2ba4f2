// The query list window on the headless console: a small list program
// composed of the window, with lines that fill column 80 (and some that do
// not), paged, scrolled, cancelled and ended.
#include "kits/lists/list_window.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "tests/support/harness.hpp"

namespace {

using namespace pc::literals;
using testing_support::Outcome;
using testing_support::TestRig;

// Gives four characters, so 7 becomes "L007". It needs k from 0 to 999: with a fourth digit the
// unsigned subtraction would wrap to a huge count.
std::string label(int k) {
  const std::string digits = std::to_string(k);
  return "L" + std::string(3 - digits.size(), '0') + digits;
}

// Line k: "│", its label, blanks and "│" at column 80; a short line (no
// bars, 20 columns) where asked.
struct FakeList {
  explicit FakeList(TestRig& rig, const kits::EndOfList& end = kits::query_end_of_list)
      : r(rig.platform), list(r, end) {}
  common::CommonRoutines r;
  kits::ListWindow list;
  std::vector<int> waited_before;
  int written = 0;
  bool short_even_lines = false;

  // Works in code page bytes, one per column, so that resize(79) pads to exactly 79 columns and
  // the closing bar lands on column 80. A short line is the 4-character label and 16 dots.
  void write_line(int k) {
    r.set_color_14_0();
    std::string text;
    if (short_even_lines && k % 2 == 0) {
      text = label(k) + std::string(16, '.');
    } else {
      text = std::string("│"_cp) + label(k);
      text.resize(79, ' ');
      text += "│"_cp;
    }
    r.print_text(text);
    r.print_line_end();
    r.set_color_7_0();
    r.set_color(15);
  }

  // The calling order a list program follows: start, a pause check before each line, then the wait
  // at the end, then end_list. A cancelled list skips the final wait, but end_list runs on both
  // paths.
  void run(int lines) {
    list.start_list();
    for (int k = 1; k <= lines; ++k) {
      list.pause_list_page();
      // The reply is a single blank when the call did not stop for a key, so another value marks a
      // real pause.
      if (list.page_reply != " ") waited_before.push_back(k);
      if (list.list_cancelled()) break;
      write_line(k);
      ++written;
    }
    if (!list.list_cancelled()) list.wait_end_of_list();
    list.end_list();
  }
};

constexpr const char* list_prompt = " <CR> para continuar   <C> para cancelar";

TEST(ListWindow, PagingTable) {
  struct Case {
    const char* name;
    int lines;
    const char* keys;
    std::vector<int> waited_before;
    int written;
  };
  const std::vector<Case> cases = {
      {"14 lines show without a wait", 14, "C", {}, 14},
      {"the 15th line comes after a key", 15, "{Enter}C", {15}, 15},
      {"40 lines wait before lines 15 and 30", 40, "x{F1}C", {15, 30}, 40},
      {"a small c at a pause goes on",
       40,
       "cc"
       "C",
       {15, 30},
       40},
      {"a capital C at a pause ends the list at once", 40, "xC", {15, 30}, 29},
      {"a capital C at the first pause", 20, "C", {15}, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    FakeList fake{rig};
    const auto outcome = rig.run([&] { fake.run(c.lines); }, c.keys);
    EXPECT_EQ(outcome.kind, Outcome::Kind::Returned);
    EXPECT_EQ(fake.waited_before, c.waited_before);
    EXPECT_EQ(fake.written, c.written);
    EXPECT_EQ(rig.keys.bells(), 0);
  }
}

// Rows 1 to 5 and 22 to 25 carry marks; the list scrolls between them.
TEST(ListWindow, ScrollingKeepsTheRowsAroundTheWindow) {
  struct Case {
    const char* name;
    int lines;
    bool short_even_lines;
    const char* keys;
    int first_shown;  // the label on row 6
    int last_shown;   // the last label, one row above the first blank row
  };
  const std::vector<Case> cases = {
      {"the first line on row 6, one row per line", 3, false, "C", 1, 3},
      {"short and full lines alike take one row", 5, true, "C", 1, 5},
      {"40 lines: the last 15 above a blank bottom row", 40, false, "xyC", 26, 40},
      {"16 lines fill the window and scroll it once", 16, true, "xC", 2, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    FakeList fake{rig};
    fake.short_even_lines = c.short_even_lines;
    common::CommonRoutines& r = fake.r;
    // Row 23 gets no marks because the prompt is written there. Row 25 gets 79, one short of the
    // full row, and is not compared afterwards.
    for (int row : {1, 2, 3, 4, 5, 22, 24, 25}) r.print_at(row, 1, std::string(row == 25 ? 79 : 80, '#'));
    ASSERT_EQ(rig.run([&] { fake.run(c.lines); }, c.keys).kind, Outcome::Kind::Returned);
    for (int row : {1, 2, 3, 4, 5, 22, 24}) EXPECT_EQ(rig.row(row), std::string(80, '#')) << "row " << row;
    EXPECT_EQ(rig.row(23, 1, 41), " " + std::string(list_prompt));
    const int shown = c.last_shown - c.first_shown + 1;
    for (int i = 0; i < shown; ++i) {
      const int k = c.first_shown + i;
      const int row = 6 + i;
      const bool full = !(c.short_even_lines && k % 2 == 0);
      // A full line has its bar in column 1 and the label from column 2; a short line starts with
      // the label.
      EXPECT_EQ(rig.row(row, full ? 2 : 1, 4), label(k)) << "row " << row;
      if (full) {
        EXPECT_EQ(rig.row(row, 80, 1), "│");
      }
    }
    for (int row = 6 + shown; row <= 21; ++row) EXPECT_EQ(rig.row(row), std::string(80, ' ')) << "row " << row;

    // Back at rows 1 to 24: a line end on row 21 no longer scrolls.
    const std::string row_6 = rig.row(6);
    // If the scrolling window were still in force, this line end on its bottom row would move row
    // 7 up into row 6.
    r.locate(21, 1);
    r.print_line_end();
    EXPECT_EQ(rig.row(6), row_6);
  }
}

TEST(ListWindow, EndOfListWaitsForACapitalC) {
  struct Case {
    const char* name;
    const char* keys;
    Outcome::Kind ends;
    std::string row_23;  // from column 2
    int bells;
  };
  const std::string end_text = " Fin de archivo...   <C> para cancelar. ";
  // Three lines never reach a page pause, so the whole script goes to the end wait. A wrong key
  // costs two: in "cxzyC" the c and z ring the bell, x and y dismiss the message, and C ends the
  // list.
  const std::vector<Case> cases = {
      {"C at once: the list's prompt stays", "C", Outcome::Kind::Returned, list_prompt, 0},
      {"another key: Invalido..., waiting for its own key", "c", Outcome::Kind::KeysExhausted, "Invalido...", 1},
      {"after that key the end text, and the wait again", "c{Enter}", Outcome::Kind::KeysExhausted, end_text, 1},
      {"Enter is not C either", "{Enter}xC", Outcome::Kind::Returned, end_text, 1},
      {"twice wrong, then C", "cxzyC", Outcome::Kind::Returned, end_text, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    FakeList fake{rig};
    EXPECT_EQ(rig.run([&] { fake.run(3); }, c.keys).kind, c.ends);
    // Only as many columns as the expected text has are read, so what stands to its right is not
    // checked.
    EXPECT_EQ(rig.row(23, 2, static_cast<int>(c.row_23.size())), c.row_23);
    EXPECT_EQ(rig.keys.bells(), c.bells);
    if (c.row_23 == end_text) {
      EXPECT_EQ(rig.attr(23, 2), pc::attribute_of(14, 4));
    }
    EXPECT_EQ(fake.written, 3);
  }
}

// The supplies catalogue's end: its own text at once, the bell for a wrong
// key, the row cleared after "C".
TEST(ListWindow, CatalogueEndOfList) {
  struct Case {
    const char* name;
    const char* keys;
    Outcome::Kind ends;
    std::string row_23;
    int bells;
  };
  const std::string end_text = "Fin de archivo...  <C> para continuar ";
  const std::vector<Case> cases = {
      {"the text stands before the first key", "", Outcome::Kind::KeysExhausted, end_text, 0},
      {"a wrong key rings the bell and shows the text again", "c", Outcome::Kind::KeysExhausted, end_text, 1},
      {"C clears the row", "x{Enter}C", Outcome::Kind::Returned, std::string(78, ' '), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    FakeList fake{rig, kits::catalogue_end_of_list};
    EXPECT_EQ(rig.run([&] { fake.run(2); }, c.keys).kind, c.ends);
    EXPECT_EQ(rig.row(23, 2, static_cast<int>(c.row_23.size())), c.row_23);
    EXPECT_EQ(rig.keys.bells(), c.bells);
  }
}

TEST(ListWindow, PromptInYellowOnRed) {
  TestRig rig;
  FakeList fake{rig};
  ASSERT_EQ(rig.run([&] { fake.run(1); }, "C").kind, Outcome::Kind::Returned);
  EXPECT_EQ(rig.attr(23, 2), pc::attribute_of(14, 4));
  // The prompt is 40 characters from column 2, so columns 2 and 41 are its two ends.
  EXPECT_EQ(rig.attr(23, 41), pc::attribute_of(14, 4));
  EXPECT_EQ(rig.attr(6, 1), pc::attribute_of(14, 0));
}

}  // namespace
