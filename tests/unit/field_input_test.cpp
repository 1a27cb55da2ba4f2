#include <gtest/gtest.h>

#include "tests/support/harness.hpp"

namespace {

using testing_support::Outcome;
using testing_support::TestRig;

struct FieldCase {
  const char* name;
  bool auto_exit;
  // A double because the editor rounds it: 2.6 behaves as type 3 and accepts "x", while 7 matches
  // no known type and falls back to type 1, which refuses "x" and ".".
  double type;
  int width;
  const char* keys;
  // Keys are scripted in UTF-8 but stored in CP437, so the two bytes C3 A1 come back as the single
  // byte A0 and count as one in field_len.
  std::string text;  // CP437
  std::string key;
  int bells;
  // Shows where the editor stopped reading: with width 3 and "1234" it ends on the "3", so the "4"
  // is still waiting.
  std::size_t keys_left;
};

TEST(FieldInput, EditsEndsAndRefusesByTypeAndWidth) {
  const FieldCase cases[] = {
      {"enter on empty field", true, 1, 5, "{Enter}", "", "\r", 0, 0},
      {"type 1 refuses point and letters", true, 1, 5, "1.a-3{Enter}", "1-3", "\r", 2, 0},
      {"type 1 refuses accented letters", true, 1, 5,
       "\xC3\xB1"
       "7{Enter}",
       "7", "\r", 1, 0},
      {"type 2 takes minus and points anywhere", true, 2, 8, "--..5{Enter}", "--..5", "\r", 0, 0},
      {"type 3 takes accents", true, 3, 5,
       "\xC3\xA1"
       "b{Enter}",
       "\xA0"
       "b",
       "\r", 0, 0},
      {"type rounds to nearest", true, 2.6, 5, "x{Enter}", "x", "\r", 0, 0},
      {"unknown type acts as type 1", true, 7, 5, "x.4{Enter}", "4", "\r", 2, 0},
      {"auto ends when full", true, 1, 3, "1234", "123", "3", 0, 1},
      {"width 0 takes nothing", true, 3, 0, "a1{Enter}", "", "\r", 2, 0},
      {"esc keeps the text", true, 1, 5, "12{Esc}", "12", "\x1b", 0, 0},
      {"F9 keeps the text", true, 1, 5, "12{F9}", "12", "\x02", 0, 0},
      {"F8", true, 3, 5, "{F8}", "", "\x01", 0, 0},
      {"F10", true, 3, 5, "{F10}", "", "\x03", 0, 0},
      {"code 2 typed ends like F9", true, 3, 5, "a{#2}", "a", "\x02", 0, 0},
      {"backspace erases", true, 1, 5, "12{Bksp}3{Enter}", "13", "\r", 0, 0},
      {"backspace on empty is ignored", true, 3, 1, "{Bksp}{Bksp}z", "z", "z", 0, 0},
      {"extended keys refused", true, 1, 5, "1{Up}{Home}{F1}{Left}{Del}2{Enter}", "12", "\r", 5, 0},
      {"control codes refused", true, 3, 5, "{#0}{#4}{#7}{#9}{#10}{#11}{#12}{#14}{#26}{#28}{#31}{#127}a{Enter}", "a",
       "\r", 12, 0},
      {"full field refuses, backspace still erases", false, 3, 2, "abc{Bksp}d{Enter}", "ad", "\r", 1, 0},
      {"a letter without a cell rings and is not stored", true, 3, 20, "PLASTICOS ÁGUILA{Enter}", "PLASTICOS GUILA",
       "\r", 1, 0},
      {"the euro sign and emoji ring", true, 3, 5, "5€😀Ó{Enter}", "5", "\r", 3, 0},
      {"the letters of the code page are taken", true, 3, 10, "ñÑüÜÉ¿¡áç{Enter}",
       "\xA4\xA5\x81\x9A\x90\xA8\xAD\xA0\x87", "\r", 0, 0},
      {"a letter without a cell is no one-key reply", true, 3, 1, "Úz", "z", "z", 1, 0},
      {"manual editor does not end when full", false, 1, 1, "12{Esc}", "1", "\x1b", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    common::CommonRoutines r{rig.platform};
    r.cursor_row = 5;
    r.cursor_col = 10;
    r.field_width = c.width;
    r.field_type = c.type;
    const Outcome out = rig.run([&] { c.auto_exit ? r.input_field_auto() : r.input_field(); }, c.keys);
    ASSERT_EQ(out.kind, Outcome::Kind::Returned);
    EXPECT_EQ(r.field_text, c.text);
    EXPECT_EQ(r.field_len, static_cast<int>(c.text.size()));
    EXPECT_EQ(r.field_key, c.key);
    EXPECT_EQ(rig.keys.bells(), c.bells);
    EXPECT_EQ(rig.keys.keys_left(), c.keys_left);
    // What is left on the screen is the text and blanks where erased.
    std::string cells;
    for (int i = 0; i < 8; ++i) cells += static_cast<char>(rig.console.screen().char_at(5, 10 + i));
    EXPECT_EQ(cells, (c.text + std::string(8, ' ')).substr(0, 8));
  }
}

TEST(FieldInput, EchoAndErasingBlankTakeTheColourInForce) {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  rig.console.locate(5, 10);
  rig.console.write("xxxx");  // a cell the caller did not paint
  rig.console.set_color(1, 7);
  r.cursor_row = 5;
  r.cursor_col = 10;
  r.field_width = 4;
  r.field_type = 3;
  // "a" lands in column 10, "b" in 11, and the backspace blanks 11 again, so columns 12 and 13
  // keep their "x" and old colour.
  rig.run([&] { r.input_field_auto(); }, "ab{Bksp}{Enter}");
  EXPECT_EQ(rig.row(5, 10, 4), "a xx");
  EXPECT_EQ(rig.attr(5, 10), 0x71);
  EXPECT_EQ(rig.attr(5, 11), 0x71);
  EXPECT_EQ(rig.attr(5, 12), 0x07);
  // Enter in the auto editor writes no line end: the cursor stays in the field.
  EXPECT_EQ(rig.console.row(), 5);
  EXPECT_EQ(rig.console.col(), 11);
}

TEST(FieldInput, BackspaceAtTheFirstColumnWritesNothing) {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  rig.console.locate(8, 20);
  rig.console.write("q");
  r.cursor_row = 8;
  r.cursor_col = 21;
  r.field_width = 3;
  r.field_type = 1;
  // Nothing ends the field here, so running out of keys is the expected outcome. The "q" just left
  // of the field would be lost if backspace stepped back.
  EXPECT_EQ(rig.run([&] { r.input_field_auto(); }, "{Bksp}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.row(8, 20, 2), "q ");
  EXPECT_EQ(rig.console.row(), 8);
  EXPECT_EQ(rig.console.col(), 21);
}

TEST(FieldInput, ManualEditorWritesALineEndOnEnterOnly) {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  r.cursor_row = 5;
  r.cursor_col = 10;
  r.field_width = 4;
  r.field_type = 1;
  rig.run([&] { r.input_field(); }, "1{Enter}");
  EXPECT_EQ(rig.console.row(), 6);
  EXPECT_EQ(rig.console.col(), 1);
  // The second entry starts again from cursor_row and cursor_col, not from where Enter left the
  // console.
  rig.run([&] { r.input_field(); }, "1{Esc}");
  EXPECT_EQ(rig.console.row(), 5);
  EXPECT_EQ(rig.console.col(), 11);
}

TEST(FieldInput, FunctionKeyCodesLastForTheRestOfTheRun) {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  rig.keys.type("{F9}");
  EXPECT_EQ(r.wait_pc_key(), pc::Key::ext(pc::scan::F9));  // not yet assigned
  r.field_width = 1;
  r.field_type = 3;
  // Width 1 makes "a" fill and end the field at once; this entry is what switches the function
  // keys over.
  rig.run([&] { r.input_field_auto(); }, "a");
  rig.keys.type("{F8}{F10}{F7}");
  EXPECT_EQ(r.wait_key_text(), "\x01");
  EXPECT_EQ(r.wait_key_text(), "\x03");
  // F7 keeps its two-byte extended code. The explicit length 2 is needed because the text starts
  // with a zero byte.
  EXPECT_EQ(r.wait_key_text(), std::string("\0A", 2));
}

}  // namespace
