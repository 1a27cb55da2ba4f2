/*
 * Saves the console's cells to a buffer, draws over them, restores them and compares the whole
 * screen. The cells alternate character and attribute bytes. The save has to come before the
 * drawing, and the caller's buffer holds just the latest picture.
 */
#include <gtest/gtest.h>

#include "tests/support/harness.hpp"

namespace {

using testing_support::TestRig;

struct ScreenSave : ::testing::Test {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  int no_retrace = 1;

  // Every cell a different character and attribute from its neighbours.
  void paint_pattern() {
    auto& cells = rig.console.screen().cells;
    for (std::size_t i = 0; i < cells.size(); i += 2) {
      // Characters repeat after 200 cells and attributes after 256, so a shifted or swapped copy
      // would not match.
      cells[i] = static_cast<std::uint8_t>(32 + (i / 2) % 200);
      cells[i + 1] = static_cast<std::uint8_t>((i / 2) % 256);
    }
  }
  void draw_window() {
    rig.console.set_color(1, 7);
    for (int row = 6; row <= 21; ++row) {
      rig.console.locate(row, 1);
      rig.console.write(std::string(80, '#'));
    }
    rig.console.locate(23, 2);
    rig.console.write("Invalido...");
  }
};

TEST_F(ScreenSave, RestoreGivesBackEveryCellAndLeavesCursorAndColour) {
  paint_pattern();
  const pc::ScreenBuffer original = rig.console.screen().cells;
  rig.console.set_color(14, 4);
  rig.console.locate(9, 33);
  r.save_screen(no_retrace, r.screen_buffer);
  EXPECT_EQ(rig.console.row(), 9);
  EXPECT_EQ(rig.console.col(), 33);

  draw_window();
  rig.console.locate(3, 7);
  // Cursor and colour now differ from those at the save, so a restore that brought the old ones
  // back would fail.
  rig.console.set_color(30, 1);
  r.restore_screen(no_retrace, r.screen_buffer);
  EXPECT_TRUE(rig.console.screen().cells == original);
  EXPECT_EQ(rig.console.row(), 3);
  EXPECT_EQ(rig.console.col(), 7);
  EXPECT_EQ(rig.console.foreground(), 30);
  EXPECT_EQ(rig.console.background(), 1);
}

TEST_F(ScreenSave, ASecondSaveReplacesTheFirst) {
  paint_pattern();
  pc::ScreenBuffer buffer{};
  r.save_screen(no_retrace, buffer);
  draw_window();
  const pc::ScreenBuffer second = rig.console.screen().cells;
  r.save_screen(no_retrace, buffer);
  // Wipes the screen, so the picture compared can come only from the buffer.
  rig.console.set_color(7, 0);
  rig.console.clear();
  r.restore_screen(no_retrace, buffer);
  EXPECT_TRUE(rig.console.screen().cells == second);
}

}  // namespace
