// The print line and its column counter: each case builds one line and
// checks the bytes the printer receives, whole, and where the counter stood
// before the line end.
#include "common/print_line.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "tests/support/harness.hpp"

namespace {

using namespace pc::literals;
using common::PrintLine;
namespace mode = common::print_mode;

TEST(PrintLine, ColumnCounterTable) {
  struct Case {
    const char* name;
    std::function<void(PrintLine&)> build;
    std::string bytes;  // sent before the line end
    int column;         // the counter before the line end
  };
  const std::vector<Case> cases = {
      {"empty line", [](PrintLine&) {}, "", 1},
      {"text from column 2", [](PrintLine& l) { l.text_at(2, "FECHA: "); }, " FECHA: ", 9},
      {"text at column 1 adds no blank", [](PrintLine& l) { l.text_at(1, "A"); }, "A", 2},
      {"the ! of a mode code counts, the mode byte 8 does not",
       [](PrintLine& l) { l.mode(mode::emphasized).text(" "); }, "\x1b!\x08 ", 3},
      {"the ( of ESC ! 40 counts too", [](PrintLine& l) { l.mode(mode::double_width_emphasized).text_at(11, "T"); },
       "\x1b!(" + std::string(8, ' ') + "T", 12},
      {"a code after a text", [](PrintLine& l) { l.text("A").mode(mode::condensed).text_at(5, "B"); }, "A\x1b!\x04  B",
       6},
      {"condensed double-strike", [](PrintLine& l) { l.mode(mode::condensed_double_strike).text_at(3, "X"); },
       "\x1b!\x14 X", 4},
      {"counter at the column adds no blank", [](PrintLine& l) { l.text_at(3, "AB").text_at(5, "C"); }, "  ABC", 6},
      {"counter past the column adds none, the text follows",
       [](PrintLine& l) { l.text_at(5, "ABCDEF").text_at(8, "X"); }, "    ABCDEFX", 12},
      {"masked number at a column", [](PrintLine& l) { l.text_at(69, "HOJA: ").number("###", 7); },
       std::string(68, ' ') + "HOJA:   7", 78},
      {"masked number with its literal text", [](PrintLine& l) { l.number_at(4, "TOTAL: #### INSUMOS", 12); },
       "   TOTAL:   12 INSUMOS", 23},
      {"a figure too wide for its mask is cut to its cell, the next column kept",
       [](PrintLine& l) { l.number_at(3, "#,###,###.##", 1800937701.09).number_at(16, "#,###,###.##", 1050916.55); },
       "  %1,800,937,7 1,050,916.55", 28},
      {"a negative figure a place too wide keeps its mark and sign",
       [](PrintLine& l) { l.number_at(1, "###", -999).number("###", 5).text_at(7, "|"); }, "%-9  5|", 8},
      {"a too wide figure in a mask with text keeps the text",
       [](PrintLine& l) { l.number_at(2, "TOTAL: #### INSUMOS", 123456); }, " TOTAL: %123 INSUMOS", 21},
      {"a figure printed whole runs on", [](PrintLine& l) { l.whole_number_at(3, "###", 123456).text_at(6, "|"); },
       "  %123456|", 11},
      {"CP437 letters count one column each", [](PrintLine& l) { l.text("AÑO"_cp).text_at(6, "|"); }, "A\xA5O  |", 7},
      {"a control byte does not count",
       [](PrintLine& l) {
         l.text(
              "\x0e"
              "A")
             .text_at(3, "B");
       },
       "\x0e"
       "A B",
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestRig rig;
    common::CommonRoutines r{rig.platform};
    PrintLine line{r};
    c.build(line);
    EXPECT_EQ(line.bytes(), c.bytes);
    EXPECT_EQ(line.column(), c.column);
    EXPECT_EQ(rig.printer.bytes(), "");  // nothing goes before the line end
    line.end();
    EXPECT_EQ(rig.printer.bytes(), c.bytes + "\r\n");
    EXPECT_EQ(line.column(), 1);
    EXPECT_EQ(line.bytes(), "");
  }
}

// Lines follow one another, each with one line end and its own counter.
TEST(PrintLine, EachLineStartsAtColumnOne) {
  testing_support::TestRig rig;
  common::CommonRoutines r{rig.platform};
  PrintLine line{r};
  line.mode(mode::emphasized).text(" ").end();
  line.text_at(3, "X").end();
  line.end();
  EXPECT_EQ(rig.printer.bytes(), "\x1b!\x08 \r\n  X\r\n\r\n");
}

// A line end sends the line with its CR LF, and the next line starts at
// column 1. A tally counts every end but the one of a line counted ahead.
TEST(PrintLine, LineEndsAndTheTally) {
  testing_support::TestRig rig;
  common::CommonRoutines r{rig.platform};
  int lines = 0;
  common::LineTally tally{lines};
  PrintLine line{r, tally};
  line.mode(mode::condensed).text_at(3, "A").end();
  EXPECT_EQ(rig.printer.bytes(), "\x1b!\x04 A\r\n");
  EXPECT_EQ(lines, 1);
  tally.counted_ahead = true;
  line.text_at(2, "B").end();
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(tally.counted_ahead);
  line.end();
  EXPECT_EQ(rig.printer.bytes(), "\x1b!\x04 A\r\n B\r\n\r\n");
  EXPECT_EQ(lines, 2);
}

}  // namespace
