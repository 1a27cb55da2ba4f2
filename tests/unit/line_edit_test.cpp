/*
 * Runs the one-line text editor on scripted keys and a headless screen, then checks the edited
 * text, the code it ended with and what it painted. The editor changes the caller's string in
 * place and ends at a closing key or at its automatic exit position. When the script runs out
 * first, the run reports KeysExhausted and the screen stays as it was in mid-edit, which is how
 * the tests see the cursor and colours of an open field.
 */
#include <gtest/gtest.h>

#include "startup/line_edit.hpp"
#include "tests/support/harness.hpp"

using testing_support::Outcome;
using testing_support::TestRig;

namespace {

// The order of the members matters: the routines are built on the rig's platform and the editor on
// the routines, so each must exist before the next.
struct EditorFixture : ::testing::Test {
  TestRig rig;
  common::CommonRoutines routines{rig.platform};
  startup::LineEdit editor{routines};
  std::string text;
  int exit_code = -1;

  // line_edit takes the column before the row, whereas rig.row and rig.attr take the row first.
  Outcome edit(std::string_view keys, int width = 10, int col = 5, int row = 7) {
    return rig.run([&] { editor.line_edit(col, row, width, text, exit_code); }, keys);
  }
};

// An auto_exit_pos of 99 lies far beyond the widths used, which keeps the automatic exit out of
// play. Enter and that exit both give code 13; want_state tells them apart, 2 for Enter and 1 for
// the other endings.
struct EditCase {
  const char* name;
  int field_type;
  int auto_exit_pos;
  int width;
  const char* text;
  const char* keys;
  const char* want_text;
  int want_code;
  int want_state;
};

// The old text is replaced only if the first key that counts is printable: "{Tab}X" on "ABC" gives
// "X", but "{Bksp}X" gives "XABC", since Backspace already counts as an edit. In the overtype row
// "XY" on "ABC" covers A and B and leaves "XYC".
const EditCase edit_cases[] = {
    {"one leading blank and the trailing ones go", 1, 99, 10, "  ABC  ", "{Enter}", " ABC", 13, 2},
    {"type 3 keeps the leading blanks", 3, 99, 10, "  ABC  ", "{Enter}", "  ABC", 13, 2},
    {"blanks only become empty", 1, 99, 10, "    ", "{Enter}", "", 13, 2},
    {"first printable key replaces the old text", 1, 99, 10, "HOLA", "XY{Enter}", "XY", 13, 2},
    {"a move first keeps the text and inserts", 1, 99, 10, "HOLA", "{Right}X{Enter}", "HXOLA", 13, 2},
    {"End then type appends", 1, 99, 10, "HOLA", "{End}!{Enter}", "HOLA!", 13, 2},
    {"Backspace at the start removes nothing but counts as an edit", 1, 99, 10, "ABC", "{Bksp}X{Enter}", "XABC", 13, 2},
    {"Backspace removes the character before the cursor", 1, 99, 10, "ABC", "{End}{Left}{Bksp}{Enter}", "AC", 13, 2},
    {"Del removes the character at the cursor", 1, 99, 10, "ABC", "{Home}{Del}{Enter}", "BC", 13, 2},
    {"Del at the end removes nothing", 1, 99, 10, "ABC", "{End}{Del}{Enter}", "ABC", 13, 2},
    {"Right stops at the end of the text", 1, 99, 10, "AB", "{Right}{Right}{Right}X{Enter}", "ABX", 13, 2},
    {"Left stops at the start", 1, 99, 10, "AB", "{Left}X{Enter}", "XAB", 13, 2},
    {"a full field takes no more in insert mode", 1, 99, 3, "ABC", "{Home}X{Enter}", "ABC", 13, 2},
    {"overtype replaces at the cursor", 1, 99, 3, "ABC", "{Home}{Ins}XY{Enter}", "XYC", 13, 2},
    {"overtype appends at the end of the text", 1, 99, 5, "AB", "{End}{Ins}XY{Enter}", "ABXY", 13, 2},
    {"overtype at pos = width takes nothing", 1, 99, 3, "ABC", "{End}{Ins}Z{Enter}", "ABC", 13, 2},
    {"Ins twice is insert again", 1, 99, 10, "ABC", "{Home}{Ins}{Ins}X{Enter}", "XABC", 13, 2},
    {"a control key is ignored and is no edit", 1, 99, 10, "ABC", "{Tab}X{Enter}", "X", 13, 2},
    {"an unknown extended key is an edit", 1, 99, 10, "ABC", "{PgUp}X{Enter}", "XABC", 13, 2},
    {"Esc keeps the edits", 1, 99, 10, "ABC", "{End}D{Esc}", "ABCD", 27, 1},
    {"Up ends with 72", 1, 99, 10, "ABC", "{Up}", "ABC", 72, 1},
    {"Down ends with 80", 1, 99, 10, "ABC", "{Down}", "ABC", 80, 1},
    {"F1 ends with 59", 1, 99, 10, "ABC", "{F1}", "ABC", 59, 1},
    {"F8 ends with 66", 1, 99, 10, "ABC", "{F8}", "ABC", 66, 1},
    {"F10 ends with 68", 1, 99, 10, "ABC", "{F10}", "ABC", 68, 1},
    {"the sixth character reaches auto_exit_pos 6", 1, 6, 10, "", "ABCDEFG", "ABCDEF", 13, 1},
    {"a move onto auto_exit_pos ends too", 1, 2, 10, "ABCD", "{Right}{Right}", "ABCD", 13, 1},
};

TEST_F(EditorFixture, KeysEditTheTextAndEndWithTheirCode) {
  for (const auto& c : edit_cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own rig and editor rather than the fixture's, so insert mode, leftover
    // keys and screen contents cannot pass from one row to the next.
    TestRig fresh;
    common::CommonRoutines r{fresh.platform};
    startup::LineEdit e{r};
    e.edit_field_type = c.field_type;
    e.auto_exit_pos = c.auto_exit_pos;
    std::string t = c.text;
    int code = -1;
    const Outcome o = fresh.run([&] { e.line_edit(5, 7, c.width, t, code); }, c.keys);
    EXPECT_EQ(o.kind, Outcome::Kind::Returned);
    EXPECT_EQ(t, c.want_text);
    EXPECT_EQ(code, c.want_code);
    EXPECT_EQ(e.edit_key, c.want_code);
    EXPECT_EQ(e.edit_state, c.want_state);
  }
}

TEST_F(EditorFixture, AutoExitLeavesTheFollowingKeysUnread) {
  editor.auto_exit_pos = 6;
  edit("ABCDEFG");
  // Six characters reach position 6 and end the edit, so the "G" is still queued for whoever reads
  // keys next.
  EXPECT_EQ(rig.keys.keys_left(), 1u);
}

TEST_F(EditorFixture, EditsInBlackOnWhiteWithTheCursorAtItsPlace) {
  editor.auto_exit_pos = 99;
  text = "ABC";
  // The script runs out while the editor waits: the screen as the user sees it.
  EXPECT_EQ(edit("{End}{Left}", 6).kind, Outcome::Kind::KeysExhausted);
  const auto& s = rig.console.screen();
  EXPECT_EQ(rig.row(7, 5, 7), "ABC    ");
  for (int c = 5; c <= 10; ++c) EXPECT_EQ(rig.attr(7, c), 0x70) << "column " << c;
  // The field is six wide from column 5, so column 10 is its last and 11 must keep its own colour.
  EXPECT_NE(rig.attr(7, 11), 0x70);
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(s.cursor_row, 7);
  // End puts the cursor behind the three letters, at column 8, and Left moves it back to 7.
  EXPECT_EQ(s.cursor_col, 7);
  EXPECT_EQ(s.cursor_shape, pc::CursorShape::Underline);
}

TEST_F(EditorFixture, OvertypeShowsABlockCursor) {
  editor.auto_exit_pos = 99;
  text = "ABC";
  EXPECT_EQ(edit("{Ins}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.console.screen().cursor_shape, pc::CursorShape::Block);
}

TEST_F(EditorFixture, TheFirstKeyShowsTheFieldEmptied) {
  editor.auto_exit_pos = 99;
  text = "HOLA";
  EXPECT_EQ(edit("X", 6).kind, Outcome::Kind::KeysExhausted);
  // Blanks after the X show that "OLA" was wiped from the screen as well as from the text.
  EXPECT_EQ(rig.row(7, 5, 6), "X     ");
}

TEST_F(EditorFixture, EndsWithTheTextRepaintedInBrightWhiteOnBlack) {
  editor.auto_exit_pos = 99;
  text = "ABCDE";
  // Leave stale characters where the shortened text no longer reaches.
  edit("{End}{Bksp}{Bksp}{Enter}", 6);
  EXPECT_EQ(text, "ABC");
  EXPECT_EQ(rig.row(7, 5, 6), "ABC   ");
  // Columns 8 to 10 no longer hold text but belong to the field, so they must lose the editing
  // colour too.
  for (int c = 5; c <= 10; ++c) EXPECT_EQ(rig.attr(7, c), 0x0F) << "column " << c;
  EXPECT_FALSE(rig.console.screen().cursor_visible);
}

TEST_F(EditorFixture, ATextLongerThanItsFieldIsShownWhole) {
  editor.auto_exit_pos = 99;
  text = "ABCDEFGH";
  edit("{Enter}", 4);
  // Eight letters from column 5 run to column 12, past the field's end at 8; the ninth column read
  // is blank.
  EXPECT_EQ(rig.row(7, 5, 9), "ABCDEFGH ");
  EXPECT_EQ(exit_code, 13);
}

}  // namespace
